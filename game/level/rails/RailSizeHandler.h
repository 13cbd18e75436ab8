#pragma once
// Fits the rail arm to the length stage ("Long"): the rail grows one
// section per stage, the carriage's travel along it is the joint's linear
// limit, and one rail piece per stage shows how far it reaches. A stage
// bought since the last rail arm was built lights the stage-up effect.
//
// The arm builder announces every arm it builds (RunEvents::armBuilt); the
// handler of that arm fits it at once, and the handler's own Start does not
// fit it a second time: a second pass a frame later would find the stage
// already remembered and hide the effect the first one showed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ConfigurableJoint;
class GameObject;
class Transform;
}  // namespace engine

namespace cubedig {

class RailSizeHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ObjectPerLevel;  // piece i shows from stage i + 1
  // When set, the handler's own object (the rail) is stretched along x to
  // one section per stage plus the first; the rail arm sets it to that
  // object.
  engine::Ref<engine::Transform> TransformToScale;
  engine::Ref<engine::ConfigurableJoint> JointToLimit;
  engine::Ref<engine::GameObject> FX;
  // The stage the last rail arm was fitted to; -1 until the first one of
  // the process, which therefore never shows the effect.
  static int lastSize;

  void Awake() override;
  void Start() override;
  void UpdateSize();

  // The carriage's travel along the rail at a length stage.
  static float TravelFor(int stage);

 private:
  bool fitted_ = false;
};

}  // namespace cubedig
