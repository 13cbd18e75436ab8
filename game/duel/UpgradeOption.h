#pragma once
// One card slot of the duel's picker: the card's icon, title and
// description, the video banner of banner cards, and the mark the computer's
// pick leaves on it.

#include "engine/core/Engine.h"
#include "game/duel/DuelUpgrade.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class UpgradeSelectionArea;

class UpgradeOption : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RVBanner;
  engine::Ref<engine::GameObject> SelectedImage;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Label> TitleText;
  engine::Ref<engine::Label> DescriptionText;
  DuelUpgrade upgrade;
  engine::Ref<engine::Button> SelectButton;
  engine::Ref<UpgradeSelectionArea> area;

  void Awake() override;

  void Fill(const DuelUpgrade& card);
  // The computer took this card: it can no longer be tapped.
  void MarkPicked();
  bool pickedByOpponent() const { return picked_; }

 private:
  bool picked_ = false;
};

}  // namespace cubedig
