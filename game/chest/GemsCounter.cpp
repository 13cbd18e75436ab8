/*
 * Keeps the gem label on the menu equal to the saved balance and opens the gem panel on a tap.
 * Start either switches the counter off for good reason of configuration or subscribes to balance
 * changes and draws the first value.
 */
#include "game/chest/GemsCounter.h"

#include "engine/core/Listen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/chest/GemShopView.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/TextExtension.h"
#include "game/inventory/Balances.h"

namespace cubedig {

bool GemsCounter::ShouldShow() {
  // With wall gems on, a multiplier of 0.5 and the city off, the counter stays hidden; a
  // multiplier of 0 shows it with or without the city.
  return Preloader::WallGemsConfig.IsEnabled &&
         (Preloader::WallGemsConfig.GemsValueMultiplier == 0.0f || Preloader::CityBuilderConfig.IsEnabled);
}

void GemsCounter::Start() {
  if (!ShouldShow()) {
    gameObject().SetActive(false);
    return;
  }
  engine::Listen(BalanceEvents::Of(scene()).GemsChanged, *this, [this](int) { UpdateValue(); });
  if (engine::Button* b = openButton.Get()) {
    engine::Ref<GemsCounter> self(this);
    b->onClick.AddListener([self] {
      if (self && self->gemShop) self->gemShop->Show();
    });
  }
  // The event reports only later changes, so the starting balance is drawn here.
  UpdateValue();
}

void GemsCounter::UpdateValue() {
  if (engine::Label* l = text.Get()) TextExtension::SetNumberText(*l, static_cast<float>(Balances::Gems()), false);
}

}  // namespace cubedig
