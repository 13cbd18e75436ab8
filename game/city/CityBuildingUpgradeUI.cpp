/*
 * Keeps one panel in step with the selected building. A selection reaches Setup, which stores the
 * handler and redraws every part; a gem collection or a language change goes through OnCollect,
 * which runs Setup again on the stored handler. A click pays first, then unlocks or levels up, and
 * hands the same building back to the manager's Select. Closing forgets the handler, so later gem
 * and language events find nothing to redraw.
 */
#include "game/city/CityBuildingUpgradeUI.h"

#include "engine/core/Listen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityText.h"
#include "game/localization/Localization.h"

namespace cubedig {

void CityBuildingUpgradeUI::Awake() {
  gameObject().SetActive(false);
  if (CityBuildingManager* m = CityBuildingManager::Instance()) {
    engine::Listen(m->OnElementSelected, *this, [this](CityBuildingElementHandler* h) { Setup(h); });
    engine::Listen(m->OnCollectGems, *this, [this] { OnCollect(); });
  }
  // Its words are set from code: a language chosen meanwhile relabels them.
  engine::Listen(Localization::languageChanged(), *this, [this] { OnCollect(); });
}

int CityBuildingUpgradeUI::PriceOf(CityBuildingElementHandler& handler) {
  return handler.Data->Unlocked() ? handler.Data->UpgradePrice() : handler.Data->UnlockPrice;
}

void CityBuildingUpgradeUI::Setup(CityBuildingElementHandler* handler) {
  // Hidden first for a different building, so a null handler or one without data leaves no stale
  // panel behind. A redraw of the same building stays visible throughout.
  if (handler != _currentHandler.Get()) gameObject().SetActive(false);
  _currentHandler = handler;
  if (!handler || !handler->Data) return;
  CityBuildingManager* m = CityBuildingManager::Instance();
  auto& d = *handler->Data;
  const int gems = m ? m->Gems() : 0;
  // Price 300 with a third of 100: from 100 to 299 gems the cost is red, yet the button works and
  // the offer shows. From 300 the offer goes; below 100 the button is dead.
  auto price = [&](int p) {
    const int third = CityBuildingElementData::ThirdOf(p);
    if (NextCost) {
      NextCost->SetText(std::to_string(p));
      NextCost->SetColor(gems < p ? red : AvailableColor);
    }
    if (UpgradeButton) UpgradeButton->SetInteractable(gems >= third);
    if (RVPrice) RVPrice->SetText(std::to_string(third));
    if (RVDock) RVDock->SetActive(third <= gems && gems < p);
  };
  if (d.Unlocked()) {
    if (Title) Title->SetText(CityText::Get("City_Upgrade"));
    if (LevelText) LevelText->SetText(CityText::Level(d.Level() + 1));
    if (CurrentState) CurrentState->SetActive(true);
    if (CurrentGainText) CurrentGainText->SetText(d.GainPerHoursString());
    if (UpgradeButton) UpgradeButton->gameObject().SetActive(!handler->AtMaxLevel());
    if (!handler->AtMaxLevel()) {
      if (Arrow) Arrow->SetActive(true);
      if (NextState) NextState->SetActive(true);
      price(d.UpgradePrice());
      if (NextGainText) NextGainText->SetText(d.NextLevelGainPerHoursString());
    } else {
      // Replaces the level number written above.
      if (LevelText) LevelText->SetText(CityText::Get("City_Maxed"));
      if (Arrow) Arrow->SetActive(false);
      if (NextState) NextState->SetActive(false);
      if (UpgradeButton) UpgradeButton->SetInteractable(false);
      if (RVDock) RVDock->SetActive(false);
    }
  } else {
    if (UpgradeButton) UpgradeButton->gameObject().SetActive(true);
    if (CurrentState) CurrentState->SetActive(false);
    if (Arrow) Arrow->SetActive(false);
    if (NextState) NextState->SetActive(true);
    price(d.UnlockPrice);
    if (NextGainText) NextGainText->SetText(d.GainPerHoursString());
    if (Title) Title->SetText(CityText::Get("City_Unlock"));
    if (LevelText) LevelText->SetText(CityText::Level(d.Level() + 1));
  }
  gameObject().SetActive(true);
}

void CityBuildingUpgradeUI::OnCollect() {
  if (_currentHandler) Setup(_currentHandler.Get());
}

void CityBuildingUpgradeUI::OnUpgradeClicked() {
  CityBuildingElementHandler* h = _currentHandler.Get();
  CityBuildingManager* m = CityBuildingManager::Instance();
  if (!h || !h->Data || !m) return;
  auto& d = *h->Data;
  const bool unlocked = d.Unlocked();
  if (unlocked && h->AtMaxLevel()) return;
  // Read before Unlock or LevelUp: once unlocked, PriceOf answers with the upgrade price instead.
  const int p = PriceOf(*h);
  const int gems = m->Gems();
  // -1 means not affordable, which keeps 0 a valid payment. The full price is tried first: at
  // price 300, 450 gems leave 150, while 120 gems pay the third, 100, and leave 20.
  int paid = -1;
  if (gems >= p) paid = p;
  else if (gems >= CityBuildingElementData::ThirdOf(p)) paid = CityBuildingElementData::ThirdOf(p);
  if (paid >= 0) {
    m->SetGems(gems - paid);
    unlocked ? h->LevelUp() : h->Unlock();
  }
  m->Select(h);
  if (h->Visual) h->Visual->DoUpgradeAnim();
}

void CityBuildingUpgradeUI::OnCloseClicked() {
  gameObject().SetActive(false);
  // Cleared before the deselection, so whatever that sets off no longer finds a current building
  // here.
  _currentHandler = nullptr;
  if (CityBuildingManager* m = CityBuildingManager::Instance()) m->Select(nullptr);
}

}  // namespace cubedig
