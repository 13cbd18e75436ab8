#pragma once
// Glues two bodies together in the pose they have when the joint is built.

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 public:
  FixedJoint() = default;
  void ApplyLimits(btGeneric6DofSpring2Constraint& c) const override;
};

}  // namespace engine
