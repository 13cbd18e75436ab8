#pragma once
// The badge over a locked building: its price with a gem once the player's
// level allows the unlock (red while the gems do not cover it), otherwise
// the level that allows it with a padlock. A click selects the building.

#include "engine/core/Engine.h"

namespace engine {
class Label;
}

namespace cubedig {

class CityBuildingElementHandler;

class CityBuildingUnlockTooltip : public engine::Component {
 public:
  engine::Ref<engine::Label> Text;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Gem;
  engine::Ref<CityBuildingElementHandler> building;
  engine::Color _defaultColor = engine::Color::White();
  engine::Color red{1.0f, 0.32f, 0.32f, 1.0f};

  void Awake() override;
  void Setup(int unlockLevel, int cost, bool available, bool hasEnoughMoney);
  void Hide();
  void OnClick();
};

}  // namespace cubedig
