/*
 * Gives the city's buildings one place for balances, boost state and selection, and tells them of
 * changes through events. Balances and the level are read from their stores on each call, while
 * the boost start is cached. Awake notes whether a boost is running, Start announces it, and
 * Update announces its end and then handles taps. A tap finds a building by a ray from the camera
 * and goes through that building's Select, which comes back here to raise OnElementSelected.
 */
#include "game/city/CityBuildingManager.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/ISwichSound.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityTime.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/level/SaveKeys.h"
#include "game/localization/Localization.h"
#include "engine/core/Listen.h"
#include "game/run/RunState.h"

namespace cubedig {
namespace {

using namespace std::chrono_literals;
constexpr auto kBoostFallback = std::chrono::hours(24 * 10);
constexpr auto kBoostLength = std::chrono::minutes(5);

}  // namespace

int CityBuildingManager::Money() const { return Balances::WholeMoney(); }
void CityBuildingManager::SetMoney(int money) { Balances::SetMoney(scene(), static_cast<float>(money)); }
int CityBuildingManager::Gems() const { return Balances::Gems(); }

void CityBuildingManager::SetGems(int gems) {
  // The balance is set by adding the difference: going from 80 to 50 adds -30. The subtraction is
  // done in long long so that it cannot overflow int.
  Balances::AddGems(scene(), static_cast<long long>(gems) - Balances::Gems());
  OnCollectGems.Invoke();
}

void CityBuildingManager::AddGems(long long amount) {
  Balances::AddGems(scene(), amount);
  OnCollectGems.Invoke();
}

void CityBuildingManager::AddMoney(long long amount) { Balances::AddMoney(scene(), static_cast<float>(amount)); }

int CityBuildingManager::CurrentLevel() const { return PlatformPrefs::GetInt(LevelKeys::Level, 0); }
void CityBuildingManager::SetCurrentLevel(int level) { PlatformPrefs::SetInt(LevelKeys::Level, level); }
bool CityBuildingManager::SoundEnable() const { return PlatformPrefs::GetInt("Sound", 1) == 1; }

CityBuildingManager::TimePoint CityBuildingManager::Now() const { return engine().wallClock().Now(); }

CityBuildingManager::TimePoint CityBuildingManager::LastX2CollectPref() {
  const TimePoint now = Now();
  if (!boostStart_) boostStart_ = CityTime::Read(engine().wallClock(), X2_RVTAKENDATE, kBoostFallback);
  // A start later than now (the clock went back) would show a boost
  // running for as long as the clock was ahead.
  if (*boostStart_ > now) SetLastX2CollectPref(now);
  return *boostStart_;
}

void CityBuildingManager::SetLastX2CollectPref(TimePoint t) {
  boostStart_ = t;
  CityTime::Write(engine().wallClock(), X2_RVTAKENDATE, t);
}

void CityBuildingManager::Awake() {
  // Only noted here; the announcement waits for Start, when handlers have had their Awake to
  // subscribe.
  _rvX2Enable = IsX2Enable();
  // The badges' words ("Level 5") follow a language chosen meanwhile.
  engine::Listen(Localization::languageChanged(), *this, [this] { Refresh(); });
}

void CityBuildingManager::Start() {
  if (_rvX2Enable) OnRVX2.Invoke(true);
  const bool on = SoundEnable();
  for (const auto& go : Sounds) {
    if (!go) continue;
    // The sound switch is an interface, so each component is tested for it with a cast. Only
    // components on the listed object itself are reached, not those on its children.
    for (const auto& part : go->components())
      if (auto* s = dynamic_cast<ISwichSound*>(part.get())) on ? s->SoundOn() : s->SoundOff();
  }
}

void CityBuildingManager::Update() {
  // The flag remembers what was last announced, so the end of a boost is raised once and not every
  // frame.
  if (_rvX2Enable && !IsX2Enable()) {
    _rvX2Enable = false;
    OnRVX2.Invoke(false);
  }
  Taps();
}

bool CityBuildingManager::IsX2Enable() { return Now() - LastX2CollectPref() <= kBoostLength; }

void CityBuildingManager::OnX2GenerationClicked() {
  // A new boost restarts the five minutes and does not add to them: with three minutes left, the
  // player has five again, not eight.
  SetLastX2CollectPref(Now());
  _rvX2Enable = true;
  OnRVX2.Invoke(true);
}

void CityBuildingManager::Select(CityBuildingElementHandler* handler) { OnElementSelected.Invoke(handler); }

void CityBuildingManager::Refresh() {
  for (CityBuildingElementHandler* h : engine().FindObjectsOfType<CityBuildingElementHandler>()) h->Refresh();
}

void CityBuildingManager::DoHaptic() {
  if (GameManager* gm = GameManager::Instance())
    if (GameplayHaptic* haptic = gm->state().GameplayHaptic.Get()) haptic->PlayHaptic(HapticType::Big);
}

void CityBuildingManager::DoLightHaptic() {
  if (GameManager* gm = GameManager::Instance())
    if (GameplayHaptic* haptic = gm->state().GameplayHaptic.Get()) haptic->PlayHaptic(HapticType::Small);
}

void CityBuildingManager::GiveMoney() {
  SetMoney(Money() + 100);
  Refresh();
}

// No Refresh is needed here, because SetGems raises OnCollectGems and the handlers redraw on it.
void CityBuildingManager::GiveGems() { SetGems(Balances::SaturatedAdd(Gems(), 10)); }

void CityBuildingManager::AddLevel() {
  SetCurrentLevel(CurrentLevel() + 1);
  Refresh();
}

// Resets the player's level and balances only; each building's saved state is reset by its
// handler's own DoReset.
void CityBuildingManager::DoReset() {
  SetCurrentLevel(0);
  SetMoney(0);
  SetGems(0);
  Refresh();
}

CityBuildingElementHandler* CityBuildingManager::HandlerAt(engine::Vec2 screenPoint) const {
  engine::Camera* cam = engine::Camera::main(engine());
  if (!cam) return nullptr;
  const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
  auto& world = scene().Service<engine::PhysicsWorld>();
  // Brings the colliders up to date with objects moved since the last physics step, so the ray
  // meets them where they stand now.
  world.SyncTransforms();
  engine::RaycastHit hit;
  if (!world.Raycast(ray.origin, ray.direction, &hit, kRayLength, LayerMask)) return nullptr;
  if (!hit.collider) return nullptr;
  // The collider may sit on a child of the building, so the handler is looked for up the
  // hierarchy.
  return hit.collider->gameObject().GetComponentInParent<CityBuildingElementHandler>();
}

void CityBuildingManager::Taps() {
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  const bool down = input->GetMouseButtonDown(0), up = input->GetMouseButtonUp(0);
  if (!down && !up) return;
  // Neither a press nor a release over the UI counts, so a click on a badge does not also tap the
  // building behind it.
  if (engine::UiSystem::Of(engine()).IsPointerOverUi()) return;
  const engine::Vec2 p = input->pointerPositionBottomLeft();
  if (down) {
    _screenStart = p;
    // A press on open ground forgets the building of an earlier press, so a
    // later release over that building is not taken for a tap on it.
    _currentClickedHandler = HandlerAt(p);
  }
  // Not an else: a quick tap can report press and release in the same frame, and both must be
  // handled.
  if (up) {
    // An eighth of the screen's width separates a tap from a drag: 240 pixels on a screen 1920
    // wide.
    const float limit = static_cast<float>(engine().screen().width() / 8);
    CityBuildingElementHandler* pressed = _currentClickedHandler.Get();
    _currentClickedHandler = nullptr;
    if (engine::Vector::Distance(p, _screenStart) > limit || !pressed) return;
    // A second ray at the release point makes sure the pointer is still over the building that was
    // pressed.
    if (HandlerAt(p) == pressed) pressed->Select();
  }
}

}  // namespace cubedig
