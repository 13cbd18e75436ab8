#pragma once
// A side board: a loose cube ("Player") that enters its volume has fallen
// outside the selling zone; it is taken out of play and earns nothing.
// Moved down and back out of the wall's plane too, as sold cubes are, so
// that nothing finds it where it vanished.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace cubedig {

class Boards : public engine::Component {
 public:
  // How a swallowed cube is moved, in its parent's space.
  static constexpr float kDropY = -2.0f;
  static constexpr float kDropZ = 1.0f;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace cubedig
