#pragma once
// The city's pieces of the gameplay scene: its tab in the shop row (with
// the badge of the first building) and the after-level step that takes a
// player who finished a level to the city when it is switched on.

#include "engine/core/Engine.h"

namespace cubedig {

class CityBuilderButton;
struct ShopMenu;

struct GamePlayCity {
  CityBuilderButton* button = nullptr;
};

GamePlayCity BuildGamePlayCity(engine::Scene& scene, ShopMenu& shop);

}  // namespace cubedig
