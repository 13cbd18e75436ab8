#pragma once
// A joint whose six degrees of freedom (three along, three about the joint
// axes) are each locked, limited or free.
//
// Limited linear axes share `linearLimit` (distance from the anchor along
// each limited axis); angular X is limited between low and high, Y and Z
// symmetrically. Angles in degrees.

#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct SoftJointLimit {
  float limit = 0.0f;
  float bounciness = 0.0f;
  // Kept for content compatibility; Bullet's limits have no contact margin.
  float contactDistance = 0.0f;
};

class ConfigurableJoint : public Joint {
 public:
  ConfigurableJoint() = default;

  ConfigurableJointMotion xMotion() const { return motion_[0]; }
  ConfigurableJointMotion yMotion() const { return motion_[1]; }
  ConfigurableJointMotion zMotion() const { return motion_[2]; }
  ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
  ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
  ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
  void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
  void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
  void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
  void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
  void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
  void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

  const SoftJointLimit& linearLimit() const { return linearLimit_; }
  void SetLinearLimit(const SoftJointLimit& l);
  const SoftJointLimit& lowAngularXLimit() const { return lowAngularX_; }
  void SetLowAngularXLimit(const SoftJointLimit& l);
  const SoftJointLimit& highAngularXLimit() const { return highAngularX_; }
  void SetHighAngularXLimit(const SoftJointLimit& l);
  const SoftJointLimit& angularYLimit() const { return angularY_; }
  void SetAngularYLimit(const SoftJointLimit& l);
  const SoftJointLimit& angularZLimit() const { return angularZ_; }
  void SetAngularZLimit(const SoftJointLimit& l);

  void ApplyLimits(btGeneric6DofSpring2Constraint& c) const override;

 private:
  void SetMotion(int axis, ConfigurableJointMotion m);
  ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
  SoftJointLimit linearLimit_;
  SoftJointLimit lowAngularX_;
  SoftJointLimit highAngularX_;
  SoftJointLimit angularY_;
  SoftJointLimit angularZ_;
};

}  // namespace engine
