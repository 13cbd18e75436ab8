#include "game/economy/ShopButtonGroup.h"

#include "engine/ui/UiSystem.h"
#include "game/economy/EconomyFind.h"
#include "game/economy/IncrementalContainer.h"
#include "game/economy/UpgradesContainer.h"
#include "game/economy/UIManager.h"
#include "game/run/MessageCenter.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void ShopButtonGroup::Start() {
  eventSystem = &engine::UiSystem::Of(engine());
  if (MessageCenter* hub = MessageCenter::Instance()) {
    hub->OnSettingsShow.Subscribe([this] { OnSettingsShow(); }, this);
    hub_ = hub;
  }
  ShopButton* tabs[2] = {SkinButton.Get(), UpgradesButton.Get()};
  for (int i = 0; i < 2; ++i) {
    ShopButton* tab = tabs[i];
    if (!tab) continue;
    if (i == 0)
      tab->OnClicked.Subscribe([this] { OnSkinClicked(); }, this);
    else
      tab->OnClicked.Subscribe([this] { OnUpgradesClicked(); }, this);
    tab->AnimationStarted.Subscribe([this, i] { SetAnimating(i, true); }, this);
    tab->AnimationComplete.Subscribe([this, i] { SetAnimating(i, false); }, this);
    subscribedTabs_[i] = tab;
  }
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { OnGameStart(); });
}

void ShopButtonGroup::OnDestroySpecific() {
  if (auto* hub = static_cast<MessageCenter*>(hub_.Get())) hub->OnSettingsShow.UnsubscribeOwner(this);
  for (auto& tab : subscribedTabs_) {
    if (!tab) continue;
    tab->OnClicked.UnsubscribeOwner(this);
    tab->AnimationStarted.UnsubscribeOwner(this);
    tab->AnimationComplete.UnsubscribeOwner(this);
  }
  // Never leave the interface deaf because a tab died mid-animation.
  if (AnyAnimating() && eventSystem) eventSystem->SetDispatcherEnabled(true);
}

void ShopButtonGroup::SetAnimating(int tab, bool on) {
  animating_[tab] = on;
  if (eventSystem) eventSystem->SetDispatcherEnabled(!AnyAnimating());
}

void ShopButtonGroup::HideMenuButtons() {
  if (UIManager* ui = UIManager::Instance()) ui->HideLeftBtns();
  menuButtonsHidden_ = true;
}

void ShopButtonGroup::RestoreMenuButtons() {
  if (!menuButtonsHidden_) return;
  menuButtonsHidden_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->ShowLeftBtns();
}

// A tab opens onto its list: the list brings its own way back. Where the
// scene has no such list, the click leaves the shop exactly as it was,
// for the menu would otherwise be left with no button at all.
void ShopButtonGroup::OnSkinClicked() {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->skinShop) {
    if (SkinButton) SkinButton->SwitchState(ShopButtonState::Hidden);
    return;
  }
  if (UpgradesButton) UpgradesButton->SwitchState(ShopButtonState::Hidden);
  if (auto* list = FindEvenInactive<UpgradesContainer>(engine())) list->Hide();
  if (auto* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Hide();
  HideMenuButtons();
}

void ShopButtonGroup::OnUpgradesClicked() {
  if (!FindEvenInactive<UpgradesContainer>(engine())) {
    if (UpgradesButton) UpgradesButton->SwitchState(ShopButtonState::Hidden);
    return;
  }
  if (SkinButton) SkinButton->SwitchState(ShopButtonState::Hidden);
  HideSkinList.Invoke();
  if (auto* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Hide();
  HideMenuButtons();
}

// Closing the lists from outside (the settings, a run starting) gives the
// menu's buttons back too: the list that would have done it is gone.
void ShopButtonGroup::CloseAll(bool gameStarting) {
  if (SkinButton) SkinButton->SwitchState(ShopButtonState::Hidden);
  if (UpgradesButton) UpgradesButton->SwitchState(ShopButtonState::Hidden);
  if (auto* list = FindEvenInactive<UpgradesContainer>(engine())) list->Hide();
  HideSkinList.Invoke();
  if (auto* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Show();
  const bool restored = menuButtonsHidden_;
  RestoreMenuButtons();
  // The run keeps play and prestige away until it ends; the fuel gauge it needs.
  if (restored && gameStarting)
    if (UIManager* ui = UIManager::Instance()) ui->HideRightBtns();
}

void ShopButtonGroup::OnSettingsShow() { CloseAll(false); }
void ShopButtonGroup::OnGameStart() { CloseAll(true); }

// The close buttons close their list as well: the widgets come back in the
// list's place, and the two must never be shown over each other.
void ShopButtonGroup::HideUpgrades() {
  if (UpgradesButton) UpgradesButton->SwitchState(ShopButtonState::Hidden);
  if (auto* list = FindEvenInactive<UpgradesContainer>(engine())) list->Hide();
  if (auto* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Show();
  menuButtonsHidden_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->ShowLeftBtns();
}

void ShopButtonGroup::HideSkins() {
  if (SkinButton) SkinButton->SwitchState(ShopButtonState::Hidden);
  HideSkinList.Invoke();
  if (auto* widgets = FindEvenInactive<IncrementalContainer>(engine())) widgets->Show();
  menuButtonsHidden_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->ShowLeftBtns();
}

}  // namespace cubedig
