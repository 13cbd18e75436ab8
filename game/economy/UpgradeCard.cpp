/*
 * Turns the shop's levels into the card's texts and answers purchases of the card's own upgrade.
 * Start subscribes to the shop's check and purchase events; each check leads to Refresh, which
 * reads the levels and rewrites both labels, and a matching purchase leads to ShowPurchase. The
 * text helpers are static and depend only on their arguments, the saved skin bonuses and the
 * scaling setting.
 */
#include "game/economy/UpgradeCard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/economy/Shop.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/SaveKeys.h"
#include "game/ui/ParticleBurst.h"
#include "game/ui/UiFeedback.h"

namespace cubedig {

int UpgradeCard::ValueAt(UpgradeType type, int level) {
  level = std::max(0, level);
  const bool better = Preloader::BetterUpgradeScaling.IsEnabled;
  switch (type) {
    // Reach clamps the stage itself, so the figure stops growing after the longest arm.
    case UpgradeType::Long: return static_cast<int>(std::lround(ArmTemplates::Reach(level)));
    // A damaged save may hold any stage: the fuel saturates instead of wrapping.
    case UpgradeType::Oil:
      // The sum is made in 64 bits before the cap is applied; level 3 gives 5 * 3 + 60 = 75.
      return static_cast<int>(std::min<long long>(std::numeric_limits<int>::max(), 5LL * level + 60));
    case UpgradeType::Power: return Upgrade::HeadPower(level, PlatformPrefs::GetInt(RunKeys::ScinPower, 0), better);
    case UpgradeType::Size: break;
  }
  // Size leaves the switch and is computed here, so a scale of 1.25 reads as 125.
  return static_cast<int>(
      std::lround(100.0f * Upgrade::HeadScale(level, PlatformPrefs::GetInt(RunKeys::ScinSize, 0), better)));
}

std::string UpgradeCard::StageText(int level, int levels) {
  levels = std::max(0, levels);
  // The stage is held within the range, so level 12 of 9 shows "9/9" and a shop without levels
  // shows "0/0".
  return std::to_string(std::clamp(level, 0, levels)) + "/" + std::to_string(levels);
}

std::string UpgradeCard::NextText(UpgradeType type, int level, int levels) {
  level = std::max(0, level);
  const std::string now = std::to_string(ValueAt(type, level));
  if (level >= levels) return now;
  return now + " \xE2\x86\x92 " + std::to_string(ValueAt(type, level + 1));
}

void UpgradeCard::Start() {
  if (!shop) shop = Shop::Instance();
  Shop::OnChecked.Subscribe([this] { Refresh(); }, this);
  // The shop has to be known by now, because purchases are subscribed to only here.
  if (Shop* s = shop.Get())
    engine::Listen(s->OnPurchased, *this, [this](UpgradeType bought, int spent) {
      if (bought == type) ShowPurchase(spent);
    });
  if (engine::CanvasGroup* b = spentBadge.Get()) b->gameObject().SetActive(false);
  else if (engine::Label* l = spentText.Get()) l->gameObject().SetActive(false);
  Refresh();
}

// OnChecked is static and can outlive the card, and its handler captures this, so it has to go
// with the card.
void UpgradeCard::OnDestroy() { Shop::OnChecked.UnsubscribeOwner(this); }

void UpgradeCard::Refresh() {
  const Shop* s = shop.Get();
  if (!s) return;
  const int level = s->CurrentLevel(type), levels = s->LevelCount(type);
  if (engine::Label* l = stageText.Get()) l->SetText(StageText(level, levels));
  if (engine::Label* l = nextText.Get()) l->SetText(NextText(type, level, levels));
}

void UpgradeCard::ShowPurchase(int spent) {
  UiFeedback::Punch(transform(), 0.12f, 0.32f);
  engine::CanvasGroup* badge = spentBadge.Get();
  if (engine::Label* l = spentText.Get()) {
    // A purchase that took nothing shows no amount, but the card still punches and may sparkle.
    if (spent <= 0) {
      (badge ? badge->gameObject() : l->gameObject()).SetActive(false);
    } else if (badge) {
      l->SetText(SpentText(spent));
      UiFeedback::RiseAndFade(*badge, spentStart, 80.0f * riseScale, 1.0f);
    } else {
      UiFeedback::RiseAndFade(*l, SpentText(spent), spentStart, 80.0f * riseScale, 1.0f);
    }
  }
  if (ParticleBurst* burst = sparkles.Get(); burst && EffectsDrawn(engine())) burst->Burst(ParticleBurst::Sparkles());
}

}  // namespace cubedig
