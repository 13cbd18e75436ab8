#pragma once
// The welcome shown on the first visit to the city, until it is closed
// once. Until then only the building of the player's current level shows
// its unlock badge, so the first choice is an easy one.

#include "engine/core/Engine.h"
#include "game/city/SaveKeys.h"

namespace cubedig {

class CityBuildingFirstTimePopup : public engine::Component {
 public:
  static constexpr const char* FIRST_DONE = CityKeys::FirstTimeDone;

  bool ShowInEditor = false;
  engine::Ref<engine::GameObject> Root;

  static bool HasBeenShown();
  static void SetHasBeenShown(bool shown);

  void Start() override;
  void Hide();
};

}  // namespace cubedig
