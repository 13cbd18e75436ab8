#include "game/flow/transition/TransitionLock.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"

namespace cubedig {

void TransitionLock::Update() {
  if (unlocking_) return;
  if (auto* anim = GetComponent<engine::Animator>(); anim && anim->GetBool("Trigger")) {
    Unlock();
    return;
  }
#ifndef NDEBUG
  // A shortcut while building the set: U opens the gate.
  if (auto* input = engine().GetSystem<engine::InputSystem>(); input && input->GetKeyDown('u')) Unlock();
#endif
}

void TransitionLock::Unlock() {
  if (unlocking_) return;
  unlocking_ = true;
  StartCoroutine(UnlockRoutine());
}

engine::Routine TransitionLock::UnlockRoutine() {
  // The journey runs on the unscaled clock: a paused game still opens it.
  if (engine::GameObject* fx = UnlockEffect.Get())
    engine::Tweens::Scale(fx->transform(), engine::Vec3(2.0f), 1.5f).SetUpdate(true);
  co_await engine::Wait::RealMilliseconds(1500);
  if (engine::Transform* left = LeftGate.Get())
    engine::Tweens::LocalRotate(*left, {-90.0f, 0.0f, 0.0f}, 0.25f).SetUpdate(true);
  if (engine::Transform* right = RightGate.Get())
    engine::Tweens::LocalRotate(*right, {90.0f, 0.0f, 0.0f}, 0.25f).SetUpdate(true);
  if (engine::GameObject* visual = UnlockVisual.Get()) visual->SetActive(false);
  if (engine::GameObject* fx = UnlockEffect.Get()) fx->SetActive(true);
}

}  // namespace cubedig
