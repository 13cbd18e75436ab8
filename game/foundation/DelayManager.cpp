/*
 * Makes a timer object that stays pending until Begin().
 */
#include "game/foundation/DelayManager.h"

#include "engine/core/Engine.h"

namespace cubedig {

DelayAction& DelayManager::CreateDelayer(engine::Engine& engine, std::function<void()> action,
                                         float seconds) {
  DelayAction* timer = nullptr;
  // The callback fills `timer`, which is dereferenced below, so it has to run before BuildTree
  // returns.
  engine.BuildTree([&] {
    engine::GameObject& go = engine.CreateGameObject("Delayer : Pending");
    timer = &go.AddComponent<DelayAction>();
    timer->action = std::move(action);
    timer->SetDelay(seconds);
  });
  return *timer;
}

}  // namespace cubedig
