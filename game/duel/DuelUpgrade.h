#pragma once
// One upgrade card of a duel: which level it raises, by how much, and what
// the card shows. `RV` only dresses the card with the video banner; picking
// such a card applies it at once like any other.

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/run/DuelUpgradeTypes.h"

namespace cubedig {

struct DuelUpgrade {
  DuelUpgradeTypes UpgradeType = DuelUpgradeTypes::Length;
  int Value = 1;
  bool RV = false;
  std::shared_ptr<engine::Sprite> Icon;
  // Translation keys of the card's texts; `Value` fills their {0}.
  std::string Title;
  std::string Description;
};

}  // namespace cubedig
