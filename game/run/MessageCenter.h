#pragma once
// The message hub: carries notifications between screens that do not know
// each other (settings shown, shop shown, permanent upgrade, currency
// changed, end screen requested).

#include <functional>

#include "engine/core/Engine.h"
#include "game/run/EndScreenMode.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class MessageCenter : public SingletonMB<MessageCenter> {
 public:
  engine::Event<> OnSettingsShow;
  engine::Event<> OnShopShow;
  engine::Event<> OnPermanentUpgrade;
  engine::Event<> OnCurrencyChanged;
  engine::Event<EndScreenMode, std::function<void()>, std::function<void()>> ShowEndScreen;
};

}  // namespace cubedig
