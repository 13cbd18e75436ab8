#pragma once
// The arm materials of a skin: the beams ("cylinders"), the outer ring of
// each joint and the joint's centre, as the skin applicator hands them to
// the arm's renderers.

#include <memory>

#include "engine/render/Material.h"
#include "game/inventory/Item.h"

namespace cubedig {

struct ArmPaint {
  std::shared_ptr<engine::Material> CylindarMaterial;
  std::shared_ptr<engine::Material> JointOuter;
  std::shared_ptr<engine::Material> JointCenter;
};

// Fresh lit materials in the skin's arm colours.
ArmPaint SkinArmPaint(const Item& skin);

}  // namespace cubedig
