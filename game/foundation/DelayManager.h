#pragma once
// Creates delayed calls: a helper object "Delayer : Pending" carrying a
// DelayAction. The caller configures the returned timer and calls Begin().

#include <functional>

#include "game/foundation/DelayAction.h"

namespace engine {
class Engine;
}

namespace cubedig {

class DelayManager {
 public:
  static DelayAction& CreateDelayer(engine::Engine& engine, std::function<void()> action, float seconds);
};

// The same call written on the action: ExtendedAction::Delay(engine, fn, 2).
struct ExtendedAction {
  static DelayAction& Delay(engine::Engine& engine, std::function<void()> action, float seconds) {
    return DelayManager::CreateDelayer(engine, std::move(action), seconds);
  }
};

}  // namespace cubedig
