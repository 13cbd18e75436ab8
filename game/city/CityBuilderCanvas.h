#pragma once
// The city's counters (cash, gems, the player's level) and its way back
// to the game.

#include "engine/core/Engine.h"

namespace engine {
class Label;
}

namespace cubedig {

class CityBuildingFirstTimePopup;
class CityBuildingUpgradeUI;

class CityBuilderCanvas : public engine::Component {
 public:
  engine::Ref<engine::Label> CoinCount, GemCount, LevelCount;
  // A controller's Back closes what is open (the welcome, then the panel)
  // and otherwise leaves the city; its Action closes the welcome.
  engine::Ref<CityBuildingUpgradeUI> panel;
  engine::Ref<CityBuildingFirstTimePopup> welcome;

  void Update() override;
  // Back to "GamePlay" when the game was booted (the boot scene's
  // configuration registry is alive), to the boot scene otherwise.
  void OnBackClicked();
  static const char* BackScene();
};

}  // namespace cubedig
