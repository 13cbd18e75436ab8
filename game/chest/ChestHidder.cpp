/*
 * Fills in the picture and amount at once, then leaves a coroutine to fire the animation trigger.
 * The animator is looked up after the wait, so one destroyed meanwhile is skipped.
 */
#include "game/chest/ChestHidder.h"

#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace cubedig {

void ChestHidder::Show(const RewardInfo& reward) {
  if (engine::Image* i = image.Get()) {
    i->SetSprite(reward.sprite);
    i->SetColor(engine::Color::White());
  }
  if (engine::Label* t = text.Get()) t->SetText(std::to_string(reward.amount));
  StartCoroutine(Play());
}

engine::Routine ChestHidder::Play() {
  co_await engine::Wait::Seconds(delay);
  if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace cubedig
