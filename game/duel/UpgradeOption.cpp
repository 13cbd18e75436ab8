/*
 * Shows one card and passes taps on to its selection area. Fill copies the card and resets what an
 * earlier offer left, so a slot can be used again. A tap hands the slot itself to PlayerTapped,
 * which reads the stored card and decides whether the tap counts.
 */
#include "game/duel/UpgradeOption.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/duel/UpgradeSelectionArea.h"
#include "game/localization/Localization.h"

namespace cubedig {

namespace {

// Replaces the first {0} only: "Length +{0}" with 2 becomes "Length +2". A text without the mark
// stays as it is, and an empty translation falls back to the key.
std::string WithValue(const std::string& key, int value) {
  std::string text = Localization::GetTranslation(key);
  if (text.empty()) text = key;
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

void UpgradeOption::Awake() {
  if (!SelectButton) return;
  engine::Ref<UpgradeOption> self(this);
  SelectButton->onClick.AddListener([self] {
    if (self && self->area) self->area->PlayerTapped(*self);
  });
}

void UpgradeOption::Fill(const DuelUpgrade& card) {
  upgrade = card;
  picked_ = false;
  if (SelectButton) SelectButton->SetInteractable(true);
  if (RVBanner) RVBanner->SetActive(card.RV);
  if (SelectedImage) SelectedImage->SetActive(false);
  if (Icon) Icon->SetSprite(card.Icon);
  if (TitleText) TitleText->SetText(WithValue(card.Title, card.Value));
  if (DescriptionText) DescriptionText->SetText(WithValue(card.Description, card.Value));
}

void UpgradeOption::MarkPicked() {
  picked_ = true;
  if (SelectButton) SelectButton->SetInteractable(false);
  if (SelectedImage) SelectedImage->SetActive(true);
}

}  // namespace cubedig
