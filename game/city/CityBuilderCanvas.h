#pragma once
// The city's counters (cash, gems, the player's level) and its way back
// to the game.

#include "engine/core/Engine.h"

namespace engine {
class Label;
}

namespace cubedig {

class CityBuilderCanvas : public engine::Component {
 public:
  engine::Ref<engine::Label> CoinCount, GemCount, LevelCount;

  void Update() override;
  // Back to "GamePlay" when the game was booted (the boot scene's
  // configuration registry is alive), to the boot scene otherwise.
  void OnBackClicked();
  static const char* BackScene();
};

}  // namespace cubedig
