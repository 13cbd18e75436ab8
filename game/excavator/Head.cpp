/*
 * Collects the wall cubes that the head touches and knocks them loose at random. Trigger callbacks
 * fill _colliders, and FixedUpdate drops stale entries and draws for each remaining cube. A hit
 * goes through Knocked, which frees the cube, counts it for the right side, raises the event and
 * plays sound and vibration. The odds come from _randomRoll, which is worked out again when the
 * game starts or an item is bought.
 */
#include "game/excavator/Head.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "game/excavator/MultipleSawsUpgrade.h"
#include "game/excavator/TapControl.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/foundation/SingletonMB.h"
#include "game/inventory/InventoryManager.h"
#include "game/level/LooseCube.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {
// The tag marks a cube as still part of the wall. AddPhysics passes LooseCube::Free a different
// tag for each freed cube.
bool IsIntact(const engine::GameObject& go) { return go.CompareTag("Finish") || go.CompareTag("Gem"); }

std::string FloatText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// A lower roll means faster digging. With a multiplier of 1, power 0 gives 31 and power 29 gives
// 2; with 1.5, power 10 gives 31.5, rounded up to 32. The floor of 1 covers powers of 31 and
// above.
int Head::RandomRoll(float m, int power) {
  const int roll = static_cast<int>(std::ceil(m * static_cast<float>(31 - power)));
  return std::max(1, roll);
}

void Head::Start() {
  progress = SingletonMB<Progress>::Instance();
  _mapGenerator = engine().FindObjectOfType<MapCreatorEditor>();
  RunState& run = RunState::Of(*this);
  gameplayAudio = run.GameplayAudio;
  gameplayHaptic = run.GameplayHaptic;
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { UpdateDifficulty(); });
  if (InventoryManager* inventory = InventoryManager::Instance())
    engine::Listen(inventory->OnItemPurchased, *this, [this] { UpdateDifficulty(); });
  if (auto* tap = engine().FindObjectOfType<TapControl>()) tap->_headPos = &transform();
  // The menu shows the arm at rest; an arm built while a run is on (a new
  // stage, a booster, a duel card) digs at once.
  SetKinematic(!run.canMove);
  // Runs a tenth of a second later, so it uses the amount as it stands then.
  Invoke("UpdateRotationSpeed", [this] { UpdateRotationSpeed(); }, 0.1f);
}

// Besides switching the bodies, this sets parked_, which stops FixedUpdate from digging. Empty
// entries in _rigs are skipped.
void Head::SetKinematic(bool kinematic) {
  parked_ = kinematic;
  for (const auto& rb : _rigs) {
    if (!rb) continue;
    rb->SetIsKinematic(kinematic);
    // A parked arm is freed at rest, whatever its bodies did while parked.
    if (!kinematic) {
      rb->SetVelocity(engine::Vec3(0.0f));
      rb->SetAngularVelocity(engine::Vec3(0.0f));
    }
  }
}

void Head::UpdateDifficulty() {
  float m = 1.0f;
  // Without a map or a current level the multiplier stays at 1.
  if (_mapGenerator && _mapGenerator->CurrentLevel) m = _mapGenerator->CurrentLevel->difficultyMultiplier;
  _randomRoll = RandomRoll(m, amount);
  engine::Log::Message("Level Difficulty Modifier: " + FloatText(m));
  engine::Log::Message("Level Difficulty : " + std::to_string(_randomRoll));
}

void Head::UpdateRotationSpeed() {
  // Amount 0 gives 0.9 and amount 1 gives 1.0; the cap of 1.5 is reached at amount 6.
  rotationSpeed = std::min(0.1f * static_cast<float>(amount) + 0.9f, 1.5f);
  if (auto* saws = GetComponent<MultipleSawsUpgrade>())
    if (gameObject().activeInHierarchy() && saws->SawsCount() > 0) saws->SpeedUpSaws(rotationSpeed);
  // Only the first direct child with an Animator gets the speed.
  for (engine::Transform* child : transform().children())
    if (auto* anim = child->gameObject().GetComponent<engine::Animator>()) {
      anim->SetFloat("speed", rotationSpeed);
      break;
    }
}

void Head::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (IsIntact(go)) {
    _colliders.emplace_back(&other);
  } else if (go.CompareTag("Booster")) {
    RunEvents::Of(*this).boosterTouched.Invoke(go);
  }
}

void Head::OnTriggerExit(engine::Collider& other) {
  // A cube whose tag has changed since it entered is left in the list here; FixedUpdate removes it
  // on its next unparked step.
  if (!IsIntact(other.gameObject())) return;
  for (auto it = _colliders.begin(); it != _colliders.end(); ++it)
    if (it->Get() == &other) {
      _colliders.erase(it);
      return;
    }
}

void Head::FixedUpdate() {
  // The menu shows the whole wall, and a run starts from it.
  if (parked_) return;
  // Erasing moves the next cube into slot i, so the index advances only when a cube stays.
  size_t i = 0;
  while (i < _colliders.size()) {
    engine::Collider* cube = _colliders[i].Get();
    // A cube knocked loose by something else (a missile, the other head)
    // or hidden by a new picture is no longer this head's to count.
    if (!cube || !cube->gameObject().activeInHierarchy() || !IsIntact(cube->gameObject())) {
      _colliders.erase(_colliders.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The upper bound is exclusive, so a roll of 31 gives one chance in 30 per physics step. Rolls
    // of 1 and 2 skip the draw and always succeed, which also avoids an empty range.
    const int draw = _randomRoll <= 2 ? 1 : engine().random().Range(1, _randomRoll);
    if (draw != 1) {
      ++i;
      continue;
    }
    // Index i must still point at this cube afterwards, so nothing called from Knocked may change
    // _colliders.
    Knocked(*cube);
    _colliders.erase(_colliders.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Head::Knocked(engine::Collider& cube) {
  AddPhysics(cube);
  // Falls back to the singleton when the reference taken in Start is empty.
  if (Progress* p = progress ? progress.Get() : SingletonMB<Progress>::Instance()) {
    if (isOpponent) p->KillBlockOpponent();
    else p->KillBlock();
  }
  RunEvents::Of(*this).cubeKnocked.Invoke(cube.transform().position(), !isOpponent);
  if (GameplayAudio* audio = gameplayAudio.Get()) audio->PlaySound(GameplaySoundType::DigSound);
  if (GameplayHaptic* haptic = gameplayHaptic.Get()) haptic->PlayHaptic(HapticType::Dig);
}

void Head::AddPhysics(engine::Collider& cube) {
  engine::GameObject& go = cube.gameObject();
  engine::Rigidbody* body = &LooseCube::Free(go, go.CompareTag("Gem") ? "GemCollected" : "Player");
  engine::Random& rng = engine().random();
  const float u = rng.Range(-1.0f, 1.0f);
  // The range leans downwards: four fifths of it lies below zero.
  const float v = rng.Range(-2.0f, 0.5f);
  // Spread over one physics step: a light cube pops out gently.
  body->AddForce({u, v, 0.0f}, engine::ForceMode::Force);
}

}  // namespace cubedig
