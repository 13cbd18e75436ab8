/*
 * Handles the pickup of a chest-room key, from the touch to the count and the effects.
 * OnTriggerEnter filters out whatever is not part of a head, and Collect does the rest in one go,
 * ending with the destruction of the key object. The _collected flag is shared by both so that one
 * key counts once.
 */
#include "game/chest/KeyCollectable.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "game/audio/UIAudio.h"
#include "game/chest/ChestRoomKeysManager.h"
#include "game/excavator/Head.h"
#include "game/chest/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/SaveKeys.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void KeyCollectable::Start() {
  SetShown(particleGlow.Get(), true);
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play(_idleAnimation);
}

void KeyCollectable::OnDisable() { SetShown(particleGetKey.Get(), false); }

void KeyCollectable::OnTriggerEnter(engine::Collider& other) {
  // A head can have several colliders, and each of them may touch the key.
  if (_collected) return;
  // The head's trigger, one of its extra saws, or the head's own body.
  if (!other.gameObject().GetComponentInParent<Head>()) return;
  Collect();
}

void KeyCollectable::Collect() {
  // Tested again because Collect is public and can be called without a touch.
  if (_collected) return;
  RunEvents& run = RunEvents::Of(*this);
  run.hapticRequested.Invoke(HapticType::Small);
  SetShown(particleGlow.Get(), false);
  SetShown(particleGetKey.Get(), true);
  if (engine::Collider* c = keyCollider.Get()) c->SetEnabled(false);
  // The trigger is set only if the animator has a parameter of that name.
  if (auto* anim = GetComponent<engine::Animator>(); anim && anim->HasParameter(_collectTrigger))
    anim->SetTrigger(_collectTrigger);

  // The manager is given the current level with the pickup; without one, the saved total is raised
  // by one directly.
  if (ChestRoomKeysManager* keys = ChestRoomKeysManager::Instance())
    keys->ComputeKeyCollected(PlatformPrefs::GetInt(LevelKeys::Level));
  else
    PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey) + 1);

  // Within the player's sound switch, as the interface's own sounds are.
  UIAudio* ui = RunState::Of(*this).UIAudio.Get();
  // Without a UIAudio there is no switch to ask, and the sound plays.
  if (collectSound && (!ui || ui->canPlay))
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(collectSound);
  _collected = true;
  // Created at the key's position but not as its child, so the burst outlasts the object destroyed
  // next.
  if (particleEffect.build) engine().Instantiate(particleEffect, transform().position(), engine::Rotation::Identity());
  engine().Destroy(&gameObject());
}

}  // namespace cubedig
