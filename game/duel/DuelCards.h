#pragma once
// The card pools a duel draws its offers from: banner cards (the opening
// offer), rare cards (the opening offer and one offer in ten, in the banner
// slots) and normal cards.

#include <vector>

#include "game/duel/DuelUpgrade.h"

namespace cubedig::DuelCards {

std::vector<DuelUpgrade> RVUpgrades();
std::vector<DuelUpgrade> RareUpgrades();
std::vector<DuelUpgrade> NormalUpgrades();

}  // namespace cubedig::DuelCards
