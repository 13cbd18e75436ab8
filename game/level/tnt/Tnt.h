#pragma once
// An explosive charge. For two seconds after it starts, every intact cube
// ("Finish") in its trigger volume is knocked loose on each physics step:
// a light body free to fall in the plane of loose cubes, the tag "Player",
// one step of the progress bar. Unlike the head it gives no push, and it
// leaves gem cubes in the wall.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace cubedig {

class Progress;

class Tnt : public engine::Component {
 public:
  static constexpr float kLife = 2.0f;

  engine::Ref<Progress> _progress;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  // Cubes this charge has knocked loose.
  int Freed() const { return freed_; }

 private:
  void Free(engine::Collider& cube);
  int freed_ = 0;
};

}  // namespace cubedig
