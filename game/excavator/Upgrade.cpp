/*
 * Builds the arms and sets the head's scale, power and collider radius from saved stages, or from
 * the stages in RunModes during a duel. A change of length replaces the whole arm, so size and
 * power must be applied again afterwards; UpdateLong leads into UpdateSize, which leads into
 * UpdatePower. Each new player head is also registered with the control, the camera and the
 * headChanged listeners. Boosts and bonus levels override the saved stages without changing them.
 */
#include "game/excavator/Upgrade.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/MultipleSawsUpgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/excavator/Oil.h"
#include "game/level/Cam.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/level/SaveKeys.h"
#include "game/run/SaveKeys.h"

namespace cubedig {

namespace {

// Saved stages are kept within what the game can build: a negative or
// absurd value (a damaged save) must not index past the templates or grow
// the head without bound.
constexpr int kMaxStage = 30;
int SavedStage(const char* key) { return std::clamp(PlatformPrefs::GetInt(key, 0), 0, kMaxStage); }

// Stages past the end reuse the last template: with 5 templates, stage 12 gives index 4. An empty
// list gives null, and callers then build no arm.
const engine::Prefab* Template(const std::vector<engine::Prefab>& list, int stage) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(std::clamp(stage, 0, static_cast<int>(list.size()) - 1))];
}

// Needs n above 0. The remainder of a negative level is negative in C++, so n is added back: with
// n = 3, level 7 gives 1 and level -1 gives 2.
size_t Wrap(int level, size_t n) {
  long long m = static_cast<long long>(n), r = level % m;
  return static_cast<size_t>(r < 0 ? r + m : r);
}

}  // namespace

float Upgrade::HeadScale(int size, int skinSizePercent, bool betterScaling) {
  const float bonus = 1.0f + static_cast<float>(skinSizePercent) / 100.0f;
  if (betterScaling) return (0.025f * static_cast<float>(size) + 0.6f) * bonus;
  return (0.05f * static_cast<float>(size) + 0.35f) * bonus;
}

// Power 6 with a 100 percent skin makes K 2: the plain rule gives 2 * 6 * 2 = 24, the better
// scaling 9 * 2 + 8 = 26, both before the clamp to Head::kMaxAmount.
int Upgrade::HeadPower(int power, int skinPowerPercent, bool betterScaling) {
  // In 64 bits: a damaged save may hold any stage or skin bonus, and the
  // result is clamped anyway.
  const long long K = skinPowerPercent / 100 + 1;
  long long amount;
  if (betterScaling) amount = static_cast<long long>(1.5 * static_cast<double>(power)) * K + 8;
  else amount = 2LL * power * K;
  return static_cast<int>(std::clamp<long long>(amount, 0, Head::kMaxAmount));
}

// Falls as the stage rises: stage 0 gives 0.7, stage 3 gives 0.49, and from stage 6 on the floor
// of 0.3 holds.
float Upgrade::HeadRadius(int size) { return std::max(0.7f - 0.07f * static_cast<float>(size), 0.3f); }

// Gives null for a missing arm, one with fewer than two children or a child without a Head, so
// users of the result check for null.
Head* Upgrade::HeadOf(engine::GameObject* arm) {
  if (!arm || arm->transform().childCount() < 2) return nullptr;
  return arm->transform().GetChild(1)->gameObject().GetComponent<Head>();
}

bool Upgrade::Duel() const { return RunModes::Of(*this).duel; }

// Outside a duel both outputs are left untouched, so callers that ignore the result go on with a
// default-built DuelArmStages.
bool Upgrade::DuelStages(DuelArmStages& player, DuelArmStages& opponent) const {
  const RunModes& modes = RunModes::Of(*this);
  if (!modes.duel) return false;
  player = modes.playerStages;
  opponent = modes.opponentStages;
  return true;
}

bool Upgrade::Boosted() const {
  const RunModes& modes = RunModes::Of(*this);
  const bool machine = modes.bonusLevelActive && Preloader::BonusLevelConfig.UpgradedMachine;
  return machine || modes.drillBoost;
}

// Overwrites _stickLevels with the set for the current level, wrapping round when levels outnumber
// sets: level count 7 with 3 sets picks index 1.
void Upgrade::ApplyCustomTemplates() {
  if (_customStickLevels.empty()) return;
  _stickLevels = _customStickLevels[Wrap(PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel), _customStickLevels.size())]._stickLevels;
}

void Upgrade::Awake() {
  if (Preloader::Transition.IsEnabled || Preloader::EnhancedIncremental.IsEnabled) ApplyCustomTemplates();
  // The level's side places the arm's base, possibly before the arm is alive.
  auto mount = [this] {
    if (const auto& m = RunState::Of(*this).armMount) {
      _stickPosition = m->position;
      _stickRotation = m->rotation;
    }
  };
  // Covers a mount that was set before this component woke; the listener covers later ones. The
  // listener also rebuilds, because position and rotation are only used when an arm is built.
  mount();
  engine::Listen(RunEvents::Of(*this).armMounted, *this, [this, mount] {
    mount();
    UpdateLong();
  });
}

engine::GameObject* Upgrade::BuildArm(const engine::Prefab& prefab, engine::Vec3 position, engine::Quat rotation) {
  if (!prefab.build) return nullptr;
  engine::GameObject& arm = engine().Instantiate(prefab, position, rotation);
  // Parts of the arm that adapt to the saved stages do it now, in the frame
  // the arm appears.
  RunEvents::Of(*this).armBuilt.Invoke(arm);
  return &arm;
}

// Takes the reference itself so that the member is cleared too; a later HeadOf on it then finds no
// head instead of the old one.
void Upgrade::DestroyArm(engine::Ref<engine::GameObject>& arm) {
  if (!arm) return;
  // Out of the world at once: the old head must not dig or be found again
  // before the end of the frame removes it.
  arm->SetActive(false);
  engine().Destroy(arm.Get());
  arm = nullptr;
}

// Skips inactive heads, which includes those of an arm that DestroyArm has just switched off.
void Upgrade::FreeEveryHead() {
  for (Head* head : engine().FindObjectsOfType<Head>())
    if (head->gameObject().activeInHierarchy()) head->SetKinematic(false);
}

// Must follow each rebuild of the player's arm, or the control and camera would still be set to
// the destroyed head. The references in RunState are preferred; the scene is searched only when
// they are unset.
void Upgrade::RegisterHead(Head* head) {
  if (!head) return;
  RunState& run = RunState::Of(*this);
  Control* control = run.Control ? run.Control.Get() : engine().FindObjectOfType<Control>();
  if (control) control->SetHead(head->GetComponent<engine::Rigidbody>());
  cubedig::Cam* cam = run.Cam ? run.Cam.Get() : engine().FindObjectOfType<cubedig::Cam>();
  if (cam) cam->SetHead(&head->transform());
  RunEvents::Of(*this).headChanged.Invoke(&head->transform());
}

void Upgrade::ScaleHead(Head* head, float s) {
  if (head) head->transform().SetLocalScale({s, s, 0.4f});
}

void Upgrade::UpdateAllStage() {
  if (!Duel()) {
    UpdateLong();
    UpdateSize(false);
    UpdatePower(false);
    UpdateOil();
    return;
  }
  UpdatePlayerLength();
  UpdatePlayerSize(false);
  RefreshOpponentStick();
  // The opponent's arm is built at once and then rebuilt one frame later, so its head object
  // changes between the two.
  StartCoroutine(RefreshOpponentNextFrame());
}

engine::Routine Upgrade::RefreshOpponentNextFrame() {
  co_await engine::Wait::Frame();
  RefreshOpponentStick();
}

void Upgrade::UpdateLong() {
  // The level may have advanced since Awake, so the set is chosen again before building.
  if (Preloader::Transition.IsEnabled && !_customStickLevels.empty()) ApplyCustomTemplates();
  const bool boosted = Boosted();
  DestroyArm(_currentStick);
  const bool bonus = RunModes::Of(*this).bonusLevelActive;
  // The rails arm is used only in ordinary levels with rail digging on; duels and bonus levels
  // take a length template.
  if (Duel() || bonus || !Preloader::RailDigging.IsEnabled) {
    // A boost uses template 4 whatever the saved length, or the last one if the list is shorter.
    if (const engine::Prefab* p = Template(_stickLevels, boosted ? 4 : SavedStage("Long")))
      _currentStick = BuildArm(*p, _stickPosition, _stickRotation);
  } else {
    _currentStick = BuildArm(_railsStick, _stickPosition, _stickRotation);
  }
  // The fresh arm knows nothing of the saved stages; this registers its head, scales it and sets
  // its power.
  UpdateSize(false);
}

void Upgrade::UpdateSize(bool max) {
  Head* head = PlayerHead();
  float s;
  DuelArmStages player, opponent;
  // A boost or max wins over everything. In a duel the skin bonus and better scaling are ignored:
  // size stage 5 gives 0.25 + 0.35 = 0.6.
  if (Boosted() || max) s = 0.85f;
  else if (Duel() && DuelStages(player, opponent)) s = 0.05f * static_cast<float>(player.Size) + 0.35f;
  else s = HeadScale(SavedStage("Size"), PlatformPrefs::GetInt(RunKeys::ScinSize, 0), Preloader::BetterUpgradeScaling.IsEnabled);
  RegisterHead(head);
  ScaleHead(head, s);
  UpdatePower(max);
}

void Upgrade::UpdatePower(bool max) {
  PowerHead(PlayerHead(), max, false);
  if (Duel()) PowerHead(OpponentHead(), max, true);
}

// Picks amount and radius in three tiers: the drill boost alone, full power (max or the upgraded
// bonus machine, or any boost in a duel), and the ordinary stages. A duel then replaces the amount
// with the side's size stage.
void Upgrade::PowerHead(Head* head, bool max, bool opponentSide) {
  if (!head) return;
  const bool duel = Duel();
  const RunModes& modes = RunModes::Of(*this);
  const bool machine = modes.bonusLevelActive && Preloader::BonusLevelConfig.UpgradedMachine;
  const bool drill = modes.drillBoost;
  DuelArmStages player, opponent;
  const bool haveStages = duel && DuelStages(player, opponent);
  const int sideSize = opponentSide ? opponent.Size : player.Size;
  // The shop's highest size stage; the saved stage where no shop is in the scene.
  const int published = RunState::Of(*this).shopSizeStages;
  const int highestSize = published > 0 ? published : SavedStage("Size");
  auto* saws = head->GetComponent<MultipleSawsUpgrade>();
  float radius;
  if (drill && !max && !machine && !duel) {
    // The drill boost alone uses fixed values and ignores the saved power, size and skin.
    head->amount = 17;
    radius = 0.4f;
  } else if (machine || max || drill) {
    head->amount = Head::kMaxAmount;
    radius = 0.3f;
    if (duel) {
      // Even at full power a duel head gets its own side's size stage, held between 0 and
      // Head::kMaxAmount.
      head->amount = haveStages ? std::clamp(sideSize, 0, Head::kMaxAmount) : head->amount;
      radius = HeadRadius(highestSize);
      if (saws) saws->SetRadius(radius);
    }
  } else {
    head->amount = HeadPower(SavedStage("Power"), PlatformPrefs::GetInt(RunKeys::ScinPower, 0),
                             Preloader::BetterUpgradeScaling.IsEnabled);
    radius = HeadRadius(SavedStage("Size"));
    if (duel) {
      if (haveStages) head->amount = std::clamp(sideSize, 0, Head::kMaxAmount);
      // Both duel heads share this radius, as it comes from the highest size stage and not from
      // either side's own; 4 stages give 0.42.
      radius = HeadRadius(highestSize);
    }
  }
  if (auto* capsule = head->GetComponent<engine::CapsuleCollider>()) capsule->SetRadius(radius);
  head->UpdateRotationSpeed();
}

void Upgrade::UpdateOil() {
  if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->UpdateValues();
}

void Upgrade::UpdatePlayerLength() {
  if (Preloader::Transition.IsEnabled) ApplyCustomTemplates();
  DuelArmStages player, opponent;
  DuelStages(player, opponent);
  // The length starts at -1, so the first call builds; later calls rebuild only for a new length
  // or when the arm is gone.
  if (player.Length == _lastPlayerLength && _currentStick) return;
  _lastPlayerLength = player.Length;
  DestroyArm(_currentStick);
  if (Preloader::RailDigging.IsEnabled) {
    // Duel arms stand at fixed places, the player's at x 0.58 and the opponent's at x 7.3; the
    // mount's position is not used here, though its rotation is.
    _currentStick = BuildArm(_railsStick, {0.58f, 0.0f, 0.0f}, _stickRotation);
  } else if (const engine::Prefab* p = Template(_stickLevels, player.Length)) {
    _currentStick = BuildArm(*p, {0.58f, 0.0f, 0.0f}, _stickRotation);
  }
  RegisterHead(PlayerHead());
  FreeEveryHead();
}

void Upgrade::UpdatePlayerSize(bool max) {
  DuelArmStages player, opponent;
  DuelStages(player, opponent);
  const float s = max ? 0.85f : 0.05f * static_cast<float>(player.Size) + 0.35f;
  RegisterHead(PlayerHead());
  ScaleHead(PlayerHead(), s);
  UpdatePower(max);
}

// Rebuilds without comparing lengths, unlike UpdateOpponentLength, and sets size and power itself.
void Upgrade::RefreshOpponentStick() {
  DuelArmStages player, opponent;
  DuelStages(player, opponent);
  _lastOpponentLength = opponent.Length;
  DestroyArm(_opponentStick);
  if (const engine::Prefab* p = Template(_opponentStickTemplates, opponent.Length))
    _opponentStick = BuildArm(*p, {7.3f, 0.0f, 0.0f}, engine::Rotation::Identity());
  // Marked before UpdateOpponentSize announces the head, so opponentHeadBuilt listeners already
  // see whose it is.
  if (Head* head = OpponentHead()) head->isOpponent = true;
  FreeEveryHead();
  UpdateOpponentSize(false);
}

void Upgrade::UpdateOpponentLength() {
  DuelArmStages player, opponent;
  DuelStages(player, opponent);
  if (opponent.Length == _lastOpponentLength && _opponentStick) return;
  _lastOpponentLength = opponent.Length;
  DestroyArm(_opponentStick);
  if (const engine::Prefab* p = Template(_opponentStickTemplates, opponent.Length))
    _opponentStick = BuildArm(*p, {7.3f, 0.0f, 0.0f}, engine::Rotation::Identity());
  if (Head* head = OpponentHead()) head->isOpponent = true;
  FreeEveryHead();
}

void Upgrade::UpdateOpponentSize(bool max) {
  if (Duel()) {
    DuelArmStages player, opponent;
    DuelStages(player, opponent);
    Head* head = OpponentHead();
    ScaleHead(head, 0.05f * static_cast<float>(opponent.Size) + 0.35f);
    if (head) RunEvents::Of(*this).opponentHeadBuilt.Invoke(head->GetComponent<engine::Rigidbody>());
    const RunModes& modes = RunModes::Of(*this);
    // The camera is redirected only until the duel starts; later size upgrades leave it alone.
    if (!modes.duelStarted && modes.duelCameraPosition) {
      RunState& run = RunState::Of(*this);
      cubedig::Cam* cam = run.Cam ? run.Cam.Get() : engine().FindObjectOfType<cubedig::Cam>();
      if (cam) {
        cam->custom = modes.duelCameraPosition.Get();
        cam->customFOV = 90.0f;
      }
    }
  }
  UpdatePower(max);
}

void Upgrade::PlayerUpgraded() {
  // Length goes first because it may replace the arm, and the size step must then act on the new
  // head.
  UpdatePlayerLength();
  UpdatePlayerSize(false);
}

void Upgrade::OpponentUpgraded() {
  UpdateOpponentLength();
  UpdateOpponentSize(false);
}

}  // namespace cubedig
