/*
 * Breaks cubes loose while the drill touches them and credits the result. DroneHandler switches
 * the drill on and sets amount; each trigger contact then renews the glow timer and draws for a
 * break. A break goes through the player's Head and is counted in Progress, while Update runs the
 * glow down.
 */
#include "game/boosters/DroneHead.h"

#include "engine/physics/Collider.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/boosters/BonusFX.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/inventory/Balances.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"

namespace cubedig {

void DroneHead::Start() {
  if (!progress) progress = Progress::Instance();
  RunState& run = RunState::Of(*this);
  if (!gameplayAudio) gameplayAudio = run.GameplayAudio;
  if (!gameplayHaptic) gameplayHaptic = run.GameplayHaptic;
  if (!generator) generator = engine().FindObjectOfType<MapCreatorEditor>();
  // A contact may have lit the drill before Start, so a running glow is left alone.
  if (DrillFX && _drillEnableTimer <= 0.0f) DrillFX->SetActive(false);
}

bool DroneHead::OnBonusLevel() const {
  const MapCreatorEditor* g = generator.Get();
  return RunModes::Of(*this).bonusLevelActive || (g && g->IsBonusLevel);
}

// Switching on lights nothing by itself; the first contact does that.
void DroneHead::SetDrillEnabled(bool on) {
  enabled_ = on;
  if (!on) {
    _drillEnableTimer = 0.0f;
    if (DrillFX) DrillFX->SetActive(false);
  }
}

void DroneHead::OnTriggerStay(engine::Collider& other) {
  if (!enabled_) return;
  engine::GameObject& cube = other.gameObject();
  // DroneHandler aims only at Finish cubes, so gems are drilled in passing.
  if (!cube.CompareTag("Finish") && !cube.CompareTag("Gem")) return;
  _drillEnableTimer = 1.0f;
  // An amount of 10 gives a bound of 21, a draw from 1 to 20 and so a 1 in 20 chance per contact
  // step; a bonus level gives 1 in 9. From 29 up the bound is 2 or less, and the cube breaks
  // without a draw, as the range would hold one value or none.
  const int bound = DrawBound(amount, OnBonusLevel());
  const int draw = bound <= 2 ? 1 : random().Range(1, bound);
  Progress* p = progress.Get();
  // Only a cube that broke pays, counts and sounds.
  if (draw != 1 || !p) return;
  Head* head = nullptr;
  if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) head = u->PlayerHead();
  if (!head) head = engine().FindObjectOfType<Head>();
  if (!head) return;
  head->AddPhysics(other);
  ++freed_;
  if (OnBonusLevel()) {
    Balances::AddMoney(scene(), 1.0f);
    if (BonusFX* fx = BonusFX::Instance()) fx->MoveAndPlay(cube.transform().position() + engine::Vec3(0, 0, -0.5f));
  }
  p->KillBlock();
  if (GameplayAudio* audio = gameplayAudio.Get()) audio->PlaySound(GameplaySoundType::DigSound);
  if (GameplayHaptic* haptic = gameplayHaptic.Get()) haptic->PlayHaptic(HapticType::Dig);
}

void DroneHead::Update() {
  if (_drillEnableTimer <= 0.0f) return;
  if (DrillFX && !DrillFX->activeSelf()) DrillFX->SetActive(true);
  // Unscaled time keeps the glow at one real second even when the game's time is slowed.
  _drillEnableTimer -= time().UnscaledDeltaTime();
  if (_drillEnableTimer <= 0.0f) {
    _drillEnableTimer = 0.0f;
    if (DrillFX) DrillFX->SetActive(false);
  }
}

}  // namespace cubedig
