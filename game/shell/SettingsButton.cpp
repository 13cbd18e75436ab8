/*
 * Shows and hides one settings screen object, and also hides it when the hub announces the shop,
 * from Start until OnDestroy.
 */
#include "game/shell/SettingsButton.h"

#include "game/run/MessageCenter.h"

namespace cubedig {

void SettingsButton::Start() {
  if (MessageCenter* hub = MessageCenter::Instance()) {
    hub_ = hub;
    token_ = hub->OnShopShow.Subscribe([this] { OnHideClick(); }, this);
  }
}

void SettingsButton::OnDestroy() {
  // Unsubscribes from the hub remembered in Start, since the token belongs to that one.
  if (auto* hub = static_cast<MessageCenter*>(hub_.Get())) hub->OnShopShow.Unsubscribe(token_);
}

void SettingsButton::OnShowClick() {
  if (!gameObject().activeInHierarchy()) return;
  if (SettingsScreen) SettingsScreen->SetActive(true);
  if (MessageCenter* hub = MessageCenter::Instance()) hub->OnSettingsShow.Invoke();
}

void SettingsButton::OnHideClick() {
  if (SettingsScreen) SettingsScreen->SetActive(false);
}

}  // namespace cubedig
