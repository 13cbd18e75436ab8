#pragma once
// A delay that runs an action when it completes (or is skipped).

#include <functional>

#include "game/foundation/Delay.h"

namespace cubedig {

class DelayAction : public Delay {
 public:
  engine::Event<> OnActionStart;
  engine::Event<> OnActionCompleted;
  std::function<void()> action;

 protected:
  void OnTimeOut() override;
};

}  // namespace cubedig
