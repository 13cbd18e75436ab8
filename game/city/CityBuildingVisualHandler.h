#pragma once
// A building's model: one object per level under an animated root. A new
// level pops in (the root grows from nothing with a slight overshoot); a
// running boost makes the root pulse.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace cubedig {

class CityBuildingVisualHandler : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.4f;
  static constexpr float kPulseSeconds = 0.4f;
  static constexpr float kPulseScale = 1.1f;

  std::vector<engine::Ref<engine::GameObject>> Levels;
  engine::Ref<engine::Transform> Anim;

  void Awake() override;
  void OnDestroy() override;

  // The level object at `level` (the last one past the end) and no other.
  void SetLevel(int level);
  void Upgrade();
  void DoUpgradeAnim();
  void OnRvx2(bool enable);
  void ResetLevel0();
  // Finds the child "Anim" and takes its children as the levels.
  void Reset();

  // The index of the level object shown, or -1.
  int ShownLevel() const;
  bool Pulsing() const { return _currentTween.IsActive(); }

 private:
  void FillFromAnim();
  engine::Tween _currentTween;
};

}  // namespace cubedig
