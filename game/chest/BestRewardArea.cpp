/*
 * Shows a reward's picture, with any earlier tint reset to white, and its amount, skipping
 * whichever widget is not set.
 */
#include "game/chest/BestRewardArea.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace cubedig {

void BestRewardArea::Show(const RewardInfo& reward) {
  if (engine::Image* i = image.Get()) {
    i->SetSprite(reward.sprite);
    i->SetColor(engine::Color::White());
  }
  if (engine::Label* l = amount.Get()) l->SetText(std::to_string(reward.amount));
}

}  // namespace cubedig
