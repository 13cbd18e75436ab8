/*
 * Connects one building's saved data with its model, badges and effects. Awake finds the data and
 * subscribes to the manager, Update keeps the collect badge current, and Refresh redraws
 * everything that depends on the lock and the level. The player's actions change the data first
 * and then call Refresh, so the scene follows the data. A handler without Data ignores those
 * actions.
 */
#include "game/city/CityBuildingElementHandler.h"

#include <algorithm>

#include "engine/core/Listen.h"
#include "engine/render/Camera.h"
#include "game/audio/UIAudio.h"
#include "game/city/CityBuildingCollectTooltip.h"
#include "game/city/CityBuildingFirstTimePopup.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingUnlockTooltip.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityRewardBurst.h"
#include "game/city/ElementsDataHolder.h"

namespace cubedig {
namespace {

using namespace std::chrono_literals;

}  // namespace

void CityBuildingElementHandler::Awake() {
  // A record found for BuildId replaces the Data already set on the component; if none is found,
  // that Data stays.
  if (ElementsDataHolder)
    if (auto d = ElementsDataHolder->ElementData(BuildId)) Data = std::move(d);
  if (!LockedBricks.empty()) {
    const int level = Data ? Data->Level() : 0;
    const int count = static_cast<int>(LockedBricks.size());
    // Wraps any level into a valid index, as % keeps the sign in C++: with 3 entries, level 5
    // gives 2 and level -1 also gives 2.
    const int shown = ((level % count) + count) % count;
    for (int i = 0; i < count; ++i)
      if (LockedBricks[i]) LockedBricks[i]->SetActive(i == shown);
  }
  if (SelectionVisual) SelectionVisual->SetActive(false);
  if (CityBuildingManager* m = CityBuildingManager::Instance()) {
    // Subscribing has to happen in Awake, because the manager announces a boost that is still
    // running from its Start.
    engine::Listen(m->OnElementSelected, *this, [this](CityBuildingElementHandler* h) { OnElementSelected(h); });
    engine::Listen(m->OnRVX2, *this, [this](bool on) { OnRvx2(on); });
    engine::Listen(m->OnCollectGems, *this, [this] { Refresh(); });
  }
  if (Data) Data->Initialize();
}

void CityBuildingElementHandler::Start() {
  CityBuildingManager* m = CityBuildingManager::Instance();
  if (CollectToolTip && m && Data) CollectToolTip->Setup(Data->GiveGems ? m->GemSprite : m->CashSprite);
  Refresh();
}

void CityBuildingElementHandler::Update() {
  if (!Data) return;
  const int amount = Data->Unlocked() ? std::max(0, Data->MoneyToCollect()) : 0;
  // The badge is touched only when the amount changes. shownAmount_ starts at -1, which no real
  // amount equals, so the first pass sets the badge even for 0 and thereby hides it.
  if (amount != shownAmount_ && CollectToolTip) CollectToolTip->SetMoney(amount);
  shownAmount_ = amount;
}

int CityBuildingElementHandler::MaxLevel() const {
  return Visual ? std::max(0, static_cast<int>(Visual->Levels.size()) - 1) : 0;
}

bool CityBuildingElementHandler::AtMaxLevel() const { return Data && Data->Level() >= MaxLevel(); }

void CityBuildingElementHandler::Refresh() {
  if (!Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  const bool unlocked = Data->Unlocked();
  if (unlocked) {
    if (UnlockToolTip) UnlockToolTip->Hide();
    if (Visual) {
      Visual->SetLevel(Data->Level());
      Visual->gameObject().SetActive(true);
    }
  } else {
    if (Visual) Visual->gameObject().SetActive(false);
    const int current = m ? m->CurrentLevel() : 0;
    // Only the next level is previewed: at level 3 a building for level 4 shows its badge with the
    // padlock, while one for level 5 shows none.
    const bool tooFar = current + 1 < Data->UnlockLevel;
    const bool hiddenBeforeWelcome = !CityBuildingFirstTimePopup::HasBeenShown() && Data->UnlockLevel != current;
    if (UnlockToolTip) {
      if (tooFar || hiddenBeforeWelcome) UnlockToolTip->Hide();
      else
        UnlockToolTip->Setup(Data->UnlockLevel, Data->UnlockPrice, current >= Data->UnlockLevel,
                             (m ? m->Gems() : 0) >= Data->UnlockPrice);
    }
  }
  if (LockedDock) LockedDock->SetActive(!unlocked);
}

void CityBuildingElementHandler::Select() {
  if (!Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  // One tap can both collect and select, with the collection done first.
  if (Data->Unlocked() && Data->MoneyToCollect() > 0) DoCollect();
  // An unlocked building stays selectable even if the player's level is below its UnlockLevel.
  if ((m && m->CurrentLevel() >= Data->UnlockLevel) || Data->Unlocked()) {
    if (m) {
      m->Select(this);
      m->DoLightHaptic();
    }
  }
}

void CityBuildingElementHandler::DoCollect() {
  if (!Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  // The amount must be read before SetLastCollect below restarts the build-up, or it would be 0.
  const int a = std::max(0, Data->MoneyToCollect());
  int icons = 0;
  engine::RectTransform* destination = nullptr;
  if (m) {
    if (Data->GiveGems) {
      m->AddGems(a);
      icons = std::min(30, a);
      destination = m->gemDestination.Get();
    } else {
      m->AddMoney(a);
      // One icon stands for ten cash, up to 40: 250 cash sends 25 icons, and less than 10 sends
      // none. Gems fly one icon each, up to 30.
      icons = std::min(40, a / 10);
      destination = m->cashDestination.Get();
    }
    if (CityRewardBurst* burst = m->rewardAnimator.Get()) {
      engine::Vec2 origin{0.0f};
      if (CollectToolTip) origin = CollectToolTip->ScreenPoint();
      burst->SetDefaultOriginPosition(origin);
      burst->AnimateCurrency(a, icons, destination, {100, 100}, 200.0f,
                             Data->GiveGems ? m->GemSprite : m->CashSprite);
    }
  }
  Data->SetLastCollect(Data->Now());
  Refresh();
}

void CityBuildingElementHandler::ReplayUnlockFx() {
  if (!UnlockFX) return;
  // Switching the object off first lets the effect start over if it is still active from an
  // earlier use.
  UnlockFX->SetActive(false);
  UnlockFX->SetActive(true);
}

void CityBuildingElementHandler::Unlock() {
  if (!Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  Data->SetUnlocked(true);
  // Dating the collection back by the five-minute wait lets a new building show its first yield
  // almost at once.
  Data->SetLastCollect(Data->Now() - 5min);
  Refresh();
  ReplayUnlockFx();
  if (m) {
    m->DoHaptic();
    if (UIAudio* audio = m->uiAudio.Get()) audio->PlaySound(UISoundType::BuildingUpgrade);
  }
}

// Takes no payment and does not check AtMaxLevel; both are up to the caller.
void CityBuildingElementHandler::LevelUp() {
  if (!Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  Data->SetLevel(Data->Level() + 1);
  const auto now = Data->Now();
  // Only a recent collection is moved back; an older one keeps its time, so waiting yield is not
  // lost. That yield is then counted at the new rate: 30 minutes at 2 per minute rise from 60 to
  // 120 when level 0 becomes 1.
  if (now - Data->LastCollect() < 5min) Data->SetLastCollect(now - 5min);
  ReplayUnlockFx();
  Refresh();
  if (m) {
    m->DoHaptic();
    if (UIAudio* audio = m->uiAudio.Get()) audio->PlaySound(UISoundType::BuildingUpgrade);
  }
}

void CityBuildingElementHandler::OnRvx2(bool enable) {
  if (Visual) Visual->OnRvx2(enable);
  if (X2FX) X2FX->SetActive(enable && Data && Data->Unlocked());
}

void CityBuildingElementHandler::OnElementSelected(CityBuildingElementHandler* handler) {
  // Each subscribed handler hears every selection, so the building selected before switches its
  // own marker off.
  if (SelectionVisual) SelectionVisual->SetActive(handler == this);
}

void CityBuildingElementHandler::DoReset() {
  if (!Data) return;
  Data->SetLastCollect(Data->Now());
  Data->SetLevel(0);
  Data->SetUnlocked(false);
  Refresh();
}

}  // namespace cubedig
