/*
 * Locks all six axes by giving Bullet equal limits of zero.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

void FixedJoint::ApplyLimits(btGeneric6DofSpring2Constraint& c) const {
  for (int i = 0; i < 6; ++i) c.setLimit(i, 0, 0);
}

}  // namespace engine
