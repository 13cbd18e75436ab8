#pragma once
// A coin dropped by the money machine: a planar body that falls once it is
// dropped, with its value written on it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class WorldLabel;
}  // namespace engine

namespace cubedig {

class TransitionCoin : public engine::Component {
 public:
  engine::Ref<engine::WorldLabel> _cointext;
  engine::Ref<engine::Rigidbody2D> _connectRigid;

  void SetText(const std::string& text);
  // Hands the coin to the physics world.
  void Drop();
};

}  // namespace cubedig
