#pragma once
// The gate the camera flies through: two wings on vertical hinges and a
// padlock with the bar that holds the machine's coins. Opening it swells
// the burst, swings both wings away and takes the padlock and the bar away,
// so the coins above fall past the camera. It opens when its animator's
// "Trigger" is set, or through Unlock.

#include "engine/core/Engine.h"

namespace cubedig {

class TransitionLock : public engine::Component {
 public:
  engine::Ref<engine::Transform> LeftGate;
  engine::Ref<engine::Transform> RightGate;
  engine::Ref<engine::GameObject> UnlockEffect;
  engine::Ref<engine::GameObject> UnlockVisual;

  void Update() override;
  void Unlock();
  bool unlocking() const { return unlocking_; }

 private:
  engine::Routine UnlockRoutine();
  bool unlocking_ = false;
};

}  // namespace cubedig
