#pragma once
// The in-run booster button. On some runs, once a threshold share of the
// picture is cleared, a button offers a missile strike, a threefold selling
// multiplier or 60 units of fuel; a click grants it at once. It also keeps
// the solar panel that stands beside the machine during a renewable-energy
// run and folds away when the free fuel is used up.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace cubedig {

enum class BoostButtonType { Missile = 0, Multiplier = 1, ExtraOil = 2 };

// How the button looks while it offers one booster.
struct BoostButtonSettings {
  BoostButtonType ButtonType = BoostButtonType::Missile;
  std::string ButtonText;
  std::shared_ptr<engine::Sprite> sprite;
  engine::Color color = engine::Color::White();
};

class ExcavatorBoosterController : public SingletonMB<ExcavatorBoosterController> {
 public:
  static constexpr int kExtraOil = 60;
  static constexpr int kSellMultiplier = 3;

  std::vector<BoostButtonSettings> ButtonSettings;
  engine::Ref<engine::GameObject> Launcher;
  engine::Ref<engine::GameObject> BoostButton;
  engine::Ref<engine::GameObject> VideoImage;
  engine::Ref<engine::Label> BoostDescription;
  engine::Ref<engine::Image> icon;
  BoostButtonType CurrentBoost = BoostButtonType::Missile;
  engine::Ref<engine::GameObject> _solarPanel;

  // True until the button has been used once ("First_Time_RV_Boost" 0).
  bool FirstUse() const;
  void SetFirstUse(bool value);

  void Awake() override;

  void SetBooster(BoostButtonType type);
  void OnClick();
  void AwardBooster();

  // The runs on which the button may appear: past the fifth, every other one.
  static bool OffersOnReturnCount(int returnCount) { return returnCount > 5 && returnCount % 2 == 0; }
  // The booster for a uniform draw r in [0, 1]: thirds of multiplier,
  // fuel, missile.
  static BoostButtonType OfferFor(float r);
  // The progress threshold drawn for a run, 20..39 %.
  int threshold() const { return threshold_; }

 private:
  void OnGameStart();
  void OnGameEnd();
  void StopRoutines();
  engine::Routine CheckForButton();
  engine::Routine CheckEco();
  engine::RoutineHandle check_, eco_;
  int threshold_ = -1;
};

}  // namespace cubedig
