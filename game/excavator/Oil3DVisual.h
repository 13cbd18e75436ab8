#pragma once
// The fuel tank on the machine, growing with the tank machines owned.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

class Oil3DVisual : public engine::Component {
 public:
  engine::Ref<engine::Transform> Visuals;
  engine::Vec3 MinSize{1.0f};
  engine::Vec3 MaxSize{1.0f};
  ItemRef upgradeItem;

  void Start() override;
  void OnDestroy() override;

  // The tank's scale for the owned tank machines.
  engine::Vec3 TargetScale() const;

 private:
  void Grow();
  engine::Ref<engine::Component> hub_;
};

}  // namespace cubedig
