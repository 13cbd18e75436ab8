/*
 * Builds the fixed pools of duel upgrade cards. Each pool lists type, value and banner flag, and
 * Card derives the rest from the type: the icon from the shop art, the title and description as
 * key strings. The lists are made anew on each call and returned by value, so a caller may reorder
 * or trim its own.
 */
#include "game/duel/DuelCards.h"

#include "game/economy/ShopArt.h"

namespace cubedig::DuelCards {

namespace {

const char* IconName(DuelUpgradeTypes t) {
  switch (t) {
    case DuelUpgradeTypes::Length: return "Long";
    case DuelUpgradeTypes::Strength: return "Power";
    case DuelUpgradeTypes::Size: return "Size";
    case DuelUpgradeTypes::Multiplier: return "MULTIPLIER";
    case DuelUpgradeTypes::Treadmill: return "TREADMILL";
  }
  // Reached only by a value outside the listed types. With no default case in the switch, a
  // compiler can warn when a new type is left out.
  return "Long";
}

const char* TitleKey(DuelUpgradeTypes t) {
  switch (t) {
    case DuelUpgradeTypes::Length: return "Duel_Card_Length";
    case DuelUpgradeTypes::Strength: return "Duel_Card_Strength";
    case DuelUpgradeTypes::Size: return "Duel_Card_Size";
    case DuelUpgradeTypes::Multiplier: return "Duel_Card_Multiplier";
    case DuelUpgradeTypes::Treadmill: return "Duel_Card_Treadmill";
  }
  return "Duel_Card_Length";
}

DuelUpgrade Card(DuelUpgradeTypes t, int value, bool rv) {
  DuelUpgrade c;
  c.UpgradeType = t;
  c.Value = value;
  c.RV = rv;
  c.Icon = ShopArt::Icon(IconName(t));
  c.Title = TitleKey(t);
  // Multiplier is the one type with the Times text; the others share Plus.
  c.Description = t == DuelUpgradeTypes::Multiplier ? "Duel_Card_Times" : "Duel_Card_Plus";
  return c;
}

}  // namespace

// The banner cards are the big ones: they are only ever offered at the
// opening, where they shape the whole match.
std::vector<DuelUpgrade> RVUpgrades() {
  using T = DuelUpgradeTypes;
  // The same five types as the rare pool at higher values, for example Treadmill 10 against 6.
  return {Card(T::Length, 3, true), Card(T::Size, 3, true), Card(T::Multiplier, 2, true),
          Card(T::Treadmill, 10, true), Card(T::Strength, 4, true)};
}

std::vector<DuelUpgrade> RareUpgrades() {
  using T = DuelUpgradeTypes;
  return {Card(T::Length, 2, false), Card(T::Size, 2, false), Card(T::Multiplier, 1, false),
          Card(T::Treadmill, 6, false), Card(T::Strength, 3, false)};
}

std::vector<DuelUpgrade> NormalUpgrades() {
  using T = DuelUpgradeTypes;
  // Multiplier is absent here, while Strength and Treadmill each appear with two values and so
  // fill four of the six places.
  return {Card(T::Length, 1, false), Card(T::Size, 1, false), Card(T::Treadmill, 3, false),
          Card(T::Strength, 1, false), Card(T::Strength, 2, false), Card(T::Treadmill, 2, false)};
}

}  // namespace cubedig::DuelCards
