/*
 * Switches one badge between its price and level forms on each Setup and forwards clicks to the
 * building's Select.
 */
#include "game/city/CityBuildingUnlockTooltip.h"

#include "engine/ui/Label.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityText.h"

namespace cubedig {

void CityBuildingUnlockTooltip::Awake() {
  // Remembers the label's own colour before Setup can turn it red, so that a later Setup can
  // restore it.
  if (Text) _defaultColor = Text->color();
}

void CityBuildingUnlockTooltip::Setup(int unlockLevel, int cost, bool available, bool hasEnoughMoney) {
  if (Text) {
    Text->SetText(available ? std::to_string(cost) : CityText::Level(unlockLevel + 1));
    Text->SetColor(available && !hasEnoughMoney ? red : _defaultColor);
  }
  if (Lock) Lock->SetActive(!available);
  if (Gem) Gem->SetActive(available);
  gameObject().SetActive(true);
}

void CityBuildingUnlockTooltip::Hide() { gameObject().SetActive(false); }

void CityBuildingUnlockTooltip::OnClick() {
  if (building) building->Select();
}

}  // namespace cubedig
