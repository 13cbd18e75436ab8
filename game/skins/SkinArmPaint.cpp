/*
 * Makes three new lit materials on each call, named after the skin's ID and its arm parts.
 */
#include "game/skins/SkinArmPaint.h"

namespace cubedig {

// Filled by position, so the order must follow ArmPaint's fields.
ArmPaint SkinArmPaint(const Item& skin) {
  return {engine::Material::Lit(skin.CylindarColor, skin.ID + " arm"),
          engine::Material::Lit(skin.JointOuterColor, skin.ID + " joint"),
          engine::Material::Lit(skin.JointCenterColor, skin.ID + " joint centre")};
}

}  // namespace cubedig
