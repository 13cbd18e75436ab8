#pragma once
// Extra saws on the head: the two- or three-saw head shown for the saws
// machine the player owns.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"

namespace cubedig {

class MultipleSawsUpgrade : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> _heads;
  engine::Ref<engine::CapsuleCollider> _mainCollider;
  engine::Ref<engine::GameObject> _2x;
  engine::Ref<engine::GameObject> _3x;
  // The saws machine's item id in the inventory.
  std::string SawsItem = "MULTIPLESAWS";

  void Start() override;

  // Shows the saw heads for the owned saws items.
  void Refresh();
  // Every saw head takes this collider radius.
  void SetRadius(float radius);
  // The saw heads' animators take this speed 0.1 s later.
  void SpeedUpSaws(float speed);

  int SawsCount() const;

 private:
};

}  // namespace cubedig
