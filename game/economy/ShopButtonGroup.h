#pragma once
// The shop row's two tabs (skins and machines) working as one: opening one
// closes the other and hands the space of the upgrade widgets to its list;
// while a tab animates, the interface takes no input at all, so a second
// press cannot catch a list half open.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/economy/ShopButton.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class UiSystem;
}

namespace cubedig {

class ShopButtonGroup : public SingletonMB<ShopButtonGroup> {
 public:
  engine::Ref<ShopButton> SkinButton;
  engine::Ref<ShopButton> UpgradesButton;
  engine::Ref<engine::Button> CityBuilderButton;
  // The skin list hides itself on this (its tab was closed or the other tab
  // opened); with no skin list in the scene nobody listens.
  engine::Event<> HideSkinList;
  engine::UiSystem* eventSystem = nullptr;

  void Start() override;
  void OnDestroySpecific() override;

  // For the lists' close buttons.
  void HideUpgrades();
  void HideSkins();

  // Handlers.
  void OnSkinClicked();
  void OnUpgradesClicked();
  void OnSettingsShow();
  void OnGameStart();

  bool AnyAnimating() const { return animating_[0] || animating_[1]; }

 private:
  void SetAnimating(int tab, bool on);
  void CloseAll(bool gameStarting);
  // A tab that opened its list took the menu's buttons away; whatever
  // closes the list must give them back.
  void HideMenuButtons();
  void RestoreMenuButtons();
  bool menuButtonsHidden_ = false;
  engine::Ref<engine::Component> hub_;
  engine::Ref<ShopButton> subscribedTabs_[2];
  bool animating_[2] = {false, false};
};

}  // namespace cubedig
