/*
 * Sells one palette for money and applies it to the colour row. Ownership lives in the prefs under
 * the palette id, while isRV is a flag of this object alone that lets an unbought palette be
 * shown. A purchase is announced through the colour controller's event, to which each offer
 * listens, so the others can compare their price with the new balance.
 */
#include "game/drawing/PaletteSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "engine/ui/Button.h"
#include "game/drawing/PreSetColorController.h"
#include "game/drawing/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"

namespace cubedig {

bool PaletteSelectButton::IsBought() const { return PlatformPrefs::GetInt(DrawingKeys::PaletteUnlock(PaletteID)) > 0; }

void PaletteSelectButton::Start() {
  if (!colorController) colorController = engine().FindObjectOfType<PreSetColorController>();
  if (colorController)
    engine::Listen(colorController->OnPalettePurchased, *this, [this](bool withRV) { OnPalettePurchased(withRV); });
  // The palette's own face shows it once bought; the price tag buys it.
  engine::Ref<PaletteSelectButton> self(this);
  // Both buttons run the same handler, so the state of the offer, not the button pressed, decides
  // between showing and buying.
  for (engine::Button* b : {PurchaseBtn.Get(), GetComponent<engine::Button>()})
    if (b)
      b->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
      });
  if (IsBought()) {
    if (PurchaseBtn) PurchaseBtn->gameObject().SetActive(false);
  } else if (Balances::Money() >= static_cast<float>(price)) {
    if (PurchaseBtn) PurchaseBtn->gameObject().SetActive(true);
  } else {
    ShowVideoOffer();
  }
}

void PaletteSelectButton::ShowVideoOffer() {
  isRV = true;
  if (RVIcon) RVIcon->SetActive(true);
  if (PurchaseBtn) PurchaseBtn->gameObject().SetActive(false);
}

void PaletteSelectButton::OnButtonClicked() {
  if (IsBought() || isRV) {
    if (colorController && palette) colorController->SetPalette(palette->colors);
    return;
  }
  if (Balances::Money() >= static_cast<float>(price)) {
    // The money is taken and the unlock stored before the event goes out, since the listeners read
    // both. With 1500 in hand and a price of 1000, 500 is left, and another unbought offer at 1000
    // turns into a video offer.
    Balances::SpendMoney(scene(), static_cast<float>(price));
    PlatformPrefs::SetInt(DrawingKeys::PaletteUnlock(PaletteID), 1);
    if (colorController) colorController->OnPalettePurchasedEvent(false);
    if (PurchaseBtn) PurchaseBtn->gameObject().SetActive(false);
  }
}

void PaletteSelectButton::OnPalettePurchased(bool withRV) {
  if (!withRV) {
    if (!IsBought() && Balances::Money() < static_cast<float>(price)) ShowVideoOffer();
    return;
  }
  isRV = false;
  if (RVIcon) RVIcon->SetActive(false);
  if (!IsBought())
    if (auto* b = GetComponent<engine::Button>()) b->SetInteractable(false);
}

}  // namespace cubedig
