#pragma once
// The panel of the selected building: its level and yield now, and for a
// building not yet at its top level the next yield and its price, with the
// discounted offer (a third of the price) while the gems reach that but not
// the full price. It follows the selection and the gem balance.

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class CityBuildingElementHandler;

class CityBuildingUpgradeUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CurrentState;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> NextState;
  engine::Ref<engine::Label> CurrentGainText, NextGainText, NextCost;
  engine::Ref<engine::Button> UpgradeButton;
  engine::Ref<engine::Label> Title, LevelText;
  engine::Color AvailableColor = engine::Color::White();
  engine::Color red{1.0f, 0.32f, 0.32f, 1.0f};
  engine::Ref<engine::Label> RVPrice;
  engine::Ref<engine::GameObject> RVDock;
  engine::Ref<CityBuildingElementHandler> _currentHandler;

  void Awake() override;

  void Setup(CityBuildingElementHandler* handler);
  void OnCollect();
  void OnUpgradeClicked();
  void OnCloseClicked();

  // The price of the next step of the building shown: unlock or level up.
  static int PriceOf(CityBuildingElementHandler& handler);
};

}  // namespace cubedig
