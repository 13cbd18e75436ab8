#pragma once
// Subscriptions that end with their owner. A component that listens to an
// event outliving it (a scene service's, another object's) would otherwise
// need a hand-written unsubscribe in OnDestroy, and one forgotten is a
// handler running on a freed object. Listen keeps a weak handle to the
// owner: once the owner is gone the handler is never called again and the
// entry removes itself at the next dispatch.
//
//   Listen(RunEvents::Of(*this).levelCompleted, *this, [this] { FinishLevel(); });
//
// The owner key is the owner's address, so `event.UnsubscribeOwner(this)`
// still ends the subscription early (components that stop listening on
// disable do exactly that).

#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args, class F>
EventToken Listen(Event<Args...>& event, const Object& owner, F handler) {
  auto token = std::make_shared<EventToken>(0);
  std::weak_ptr<LifeBlock> life = owner.Life();
  *token = event.Subscribe(
      [&event, life, token, handler = std::move(handler)](Args... args) {
        const auto block = life.lock();
        if (!block || !block->object) {
          event.Unsubscribe(*token);
          return;
        }
        handler(args...);
      },
      &owner);
  return *token;
}

}  // namespace engine
