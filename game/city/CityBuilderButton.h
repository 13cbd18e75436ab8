#pragma once
// The city's tab in the game's shop row: shown from the second level on
// when the city is switched on, with a badge once the first building has
// had yield building up for half an hour. A click goes to the city.

#include <memory>

#include "game/city/CityBuildingElementData.h"
#include "game/economy/ShopButton.h"

namespace cubedig {

class CityBuilderButton : public ShopButton {
 public:
  std::shared_ptr<CityBuildingElementData> FirstBuildingData;

  void Awake() override;
  void Start() override;

  void TryToShow();
  void RefreshNotif();
  void OnCLick() override;
};

}  // namespace cubedig
