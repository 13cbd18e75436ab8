/*
 * Scales the tank model between MinSize and MaxSize by the share of tank machines owned. Start
 * sets the size at once and subscribes to permanent upgrades, each of which makes Grow animate to
 * the new size; OnDestroy removes the subscription.
 */
#include "game/excavator/Oil3DVisual.h"

#include "engine/tween/Tweens.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/MessageCenter.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

engine::Vec3 Oil3DVisual::TargetScale() const {
  const int max = upgradeItem ? upgradeItem->Max : 0;
  // Owning 3 of 10 gives a share of 0.3, so sizes of 1 and 2 yield a scale of 1.3; with no item or
  // no maximum the share is 0.
  const float share =
      max > 0 ? static_cast<float>(InventoryManager::CountOf(upgradeItem.get())) / static_cast<float>(max) : 0.0f;
  return engine::Vector::Lerp(MinSize, MaxSize, share);
}

void Oil3DVisual::Start() {
  if (engine::Transform* parent = transform().parent())
    parent->gameObject().SetActive(Preloader::ShopConfig.UpgradeShop);
  if (MessageCenter* hub = MessageCenter::Instance()) {
    // Remembered for OnDestroy, because the subscribed callback holds a bare this and must not
    // outlive the component.
    hub_ = hub;
    hub->OnPermanentUpgrade.Subscribe([this] { Grow(); }, this);
  }
  if (engine::Transform* visuals = Visuals.Get()) visuals->SetLocalScale(TargetScale());
}

void Oil3DVisual::Grow() {
  if (engine::Transform* visuals = Visuals.Get()) {
    // Stops a growth still under way, so a second purchase continues from the current size.
    engine::Tweens::Kill(*visuals);
    engine::Tweens::Scale(*visuals, TargetScale(), 0.5f);
  }
}

void Oil3DVisual::OnDestroy() {
  if (auto* hub = static_cast<MessageCenter*>(hub_.Get())) hub->OnPermanentUpgrade.UnsubscribeOwner(this);
}

}  // namespace cubedig
