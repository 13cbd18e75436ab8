/*
 * Stores a motion mode per axis and the limits, and writes both into a Bullet constraint in
 * ApplyLimits. Indices 0 to 2 are the linear axes and 3 to 5 the angular ones, the order Bullet
 * uses as well. Setters call LimitsChanged, which asks for an update only while the joint is
 * registered.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion m) {
  motion_[axis] = m;
  LimitsChanged();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& l) {
  linearLimit_ = l;
  // A negative distance would put the lower limit above the upper, which Bullet reads as free.
  linearLimit_.limit = std::max(0.0f, l.limit);
  LimitsChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& l) {
  lowAngularX_ = l;
  LimitsChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& l) {
  highAngularX_ = l;
  LimitsChanged();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& l) {
  angularY_ = l;
  LimitsChanged();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& l) {
  angularZ_ = l;
  LimitsChanged();
}

void ConfigurableJoint::ApplyLimits(btGeneric6DofSpring2Constraint& c) const {
  using M = ConfigurableJointMotion;
  const float d2r = 3.14159265358979f / 180.0f;
  for (int i = 0; i < 3; ++i) {
    switch (motion_[i]) {
      case M::Locked: c.setLimit(i, 0, 0); break;
      case M::Limited: c.setLimit(i, -linearLimit_.limit, linearLimit_.limit); break;
      case M::Free: c.setLimit(i, 1, -1); break;  // lower above upper: free
    }
    c.setBounce(i, linearLimit_.bounciness);
  }
  // Y beyond +-90 degrees is outside what an x-y-z decomposition can limit.
  const float lo[3] = {lowAngularX_.limit, -std::min(std::abs(angularY_.limit), 89.0f), -std::abs(angularZ_.limit)};
  const float hi[3] = {highAngularX_.limit, std::min(std::abs(angularY_.limit), 89.0f), std::abs(angularZ_.limit)};
  // Bullet has one bounce per axis, so the X pair shares the larger of its two.
  const float bounce[3] = {std::max(lowAngularX_.bounciness, highAngularX_.bounciness), angularY_.bounciness,
                           angularZ_.bounciness};
  for (int i = 0; i < 3; ++i) {
    switch (motion_[3 + i]) {
      case M::Locked: c.setLimit(3 + i, 0, 0); break;
      // Ordering the ends keeps swapped X limits from freeing the axis: low 45 and high -20 become
      // -20 to 45, in radians -0.349 to 0.785.
      case M::Limited: c.setLimit(3 + i, std::min(lo[i], hi[i]) * d2r, std::max(lo[i], hi[i]) * d2r); break;
      case M::Free: c.setLimit(3 + i, 1, -1); break;
    }
    c.setBounce(3 + i, bounce[i]);
  }
}

}  // namespace engine
