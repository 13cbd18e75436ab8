#pragma once
// The fuel gauge: holds the run's fuel, drains it by how hard the player
// steers, and opens the out-of-fuel screen when it is empty. The tank stage
// bought in the shop sets the amount; tank machines make the gauge taller
// and its maximum larger.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace cubedig {

class MoveDirection;

class Oil : public engine::Component {
 public:
  // Seconds of real time between two drain ticks.
  static constexpr float kTick = 0.3f;
  // Frames longer than this are a stall or a background pause, not play.
  static constexpr float kMaxCountedFrame = 3.0f;
  static constexpr float kLowOil = 15.0f;
  // The gauge frame's size with every tank machine, for the authored frame.
  static constexpr float kFullFrameX = 36.77f;
  static constexpr float kFullFrameY = 158.33f;

  int _currentLevel = 0;
  int CurrentOilLevel = 0;
  float CurrentOilValue = 0.0f;
  float CurrentBonusOilValue = 0.0f;
  float MaxOil = 0.0f;
  float step = 1.0f;
  bool _spendingOil = false;
  float _spendTimer = 0.0f;
  int lastUpgradeLevel = -1;
  engine::Ref<MoveDirection> joystick;
  ItemRef MaxOilUpgrade;
  engine::Ref<engine::Component> _bubbleBonusManager;
  engine::Ref<engine::Image> _fillImage;
  engine::Ref<engine::Image> _bonusFillImage;
  engine::Ref<engine::GameObject> _lowOil;
  engine::Ref<engine::RectTransform> _gaugeParent;
  engine::Ref<engine::RectTransform> _sliderImage;
  engine::Vec2 Smallest{0.0f};
  engine::Vec2 Biggest{0.0f};
  engine::Ref<engine::GameObject> EcoParent;
  engine::Ref<engine::GameObject> EcoVisual;
  engine::Ref<engine::Image> EcoBar;

  void Start() override;
  void Update() override;

  void UpdateValues();
  void StartSpendingOil();
  void StopSpend();
  void AddOil(int value);
  void RefillAfterMiniGame();
  void AnimateOil();
  float OilValue() const { return CurrentOilValue; }

  // The tank stages of the scene's shop table; before the shop has its
  // tables, of the configured table, else the authored one.
  int ShopMaxOilLevel() const;
  // Tank machines owned.
  int TankItems() const;
  // The full value with every tank stage bought: 5 per tank machine and
  // per stage, plus 60.
  float FullValue(int tankItems) const;

 private:
  void CaptureFrameSize();
  bool frameSizeKnown_ = false;
  engine::Routine DrainRoutine();
  // One drain tick; `deviceStrength` is the input strength of a device
  // direction, `mainFactor` scales what the main fuel loses.
  void SpendTick(float deviceStrength, float mainFactor);
  float InputStrength(float deviceStrength) const;
  void RefreshBars();
  void RefreshLowOil();
  void SetMainBar(float fill);
  void SetBonusBar(float fill);
  void FuelLost();

  engine::RoutineHandle drain_;
  float resizeStart_ = 0.0f;
};

}  // namespace cubedig
