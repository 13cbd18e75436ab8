#include "game/flow/transition/TransitionAnimationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/Shop.h"
#include "game/economy/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/transition/SaveKeys.h"
#include "game/flow/transition/TransitionCameraFollow.h"
#include "game/flow/transition/TransitionCoin.h"
#include "game/flow/transition/TransitionMachine.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/Balances.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/level/Cam.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/run/SaveKeys.h"
#include "game/run/UpgradeType.h"
#include "game/ui/Rotate.h"

namespace cubedig {

namespace {

using engine::Vec3;

// The travelling controller; one at a time.
engine::Ref<TransitionAnimationController>& TravellingRef() {
  static engine::Ref<TransitionAnimationController> ref;
  return ref;
}

// Above the new level's own camera until the hand-over is done.
constexpr float kJourneyCameraDepth = 10.0f;
// How far above the arriving head the rig is placed for the drop.
constexpr float kDropHeight = 27.5f;

}  // namespace

TransitionAnimationController* TransitionAnimationController::Travelling() { return TravellingRef().Get(); }

float TransitionAnimationController::PresentedScale(int sizeLevel, int skinSizePercent) {
  return (static_cast<float>(sizeLevel) * 0.05f + 0.35f) * (static_cast<float>(skinSizePercent) / 100.0f + 1.0f);
}

float TransitionAnimationController::ArrivalScale(int skinSizePercent) {
  return (static_cast<float>(skinSizePercent) / 100.0f + 1.0f) * 0.35f;
}

Vec3 TransitionAnimationController::FlyThrough(Vec3 from, Vec3 to, float t) {
  return engine::Vector::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

float TransitionAnimationController::BurstHeight(float cameraHeight, int index, int count) {
  const float f = count > 0 ? static_cast<float>(index) / static_cast<float>(count) : 0.0f;
  return cameraHeight + engine::Mathf::Lerp(1.0f, 2.0f, f);
}

void TransitionAnimationController::Awake() { transitionEndPosition = transform().position(); }

void TransitionAnimationController::Start() {
  // Straight from the finished level (no result screen has paid the run):
  // the journey banks the run's earnings when it leaves the level.
  engine::Listen(RunEvents::Of(*this).transitionRequested, *this, [this] {
    if (travelling_ || Travelling()) return;
    bankEarnings = true;
    if (!StartTransition()) bankEarnings = false;
  });
}

void TransitionAnimationController::Update() {
#ifndef NDEBUG
  // A shortcut while building the set: T starts the journey.
  if (travelling_) return;
  if (auto* input = engine().GetSystem<engine::InputSystem>(); input && input->GetKeyDown('t')) StartTransition();
#endif
}

void TransitionAnimationController::OnDestroy() {
  if (TravellingRef().Get() == this) TravellingRef().Reset();
}

bool TransitionAnimationController::StartTransition() {
  if (TransitionAnimationController* other = Travelling(); other || travelling_) {
    engine::Log::Warning("A journey between levels is already under way; the second start is ignored");
    return false;
  }
  if (!GameManager::Instance()) {
    engine::Log::Error("The journey between levels needs the scene's game manager");
    return false;
  }
  travelling_ = true;
  TravellingRef() = this;
  engine().DontDestroyOnLoad(gameObject());
  StartCoroutine(Sequence());
  return true;
}

void TransitionAnimationController::Haptic() {
  RunEvents::Of(engine().activeScene()).hapticRequested.Invoke(HapticType::Big);
}

void TransitionAnimationController::GiveUp(engine::GameObject* camera) {
  engine::Log::Error("The next level's scene did not come up in time; loading \"GamePlay\" instead");
  PlatformPrefs::SetInt(TransitionKeys::PlayTransition, 0);
  if (camera) engine().Destroy(camera);
  engine().LoadScene(SceneNames::GamePlay);
  engine().Destroy(&gameObject());
}

engine::Routine TransitionAnimationController::Sequence() {
  namespace T = engine::Tweens;
  using engine::Ease;
  using engine::Wait::Frame;
  using engine::Wait::RealMilliseconds;

  GameManager* gm = GameManager::Instance();
  engine::Ref<GameManager> oldGm(gm);
  Cam* camController = RunState::Of(*gm).Cam.Get();
  engine::Camera* cameraComp = camController ? camController->GetComponent<engine::Camera>() : nullptr;
  if (!cameraComp) cameraComp = engine::Camera::main(engine());
  engine::Ref<engine::Camera> mainCam(cameraComp);
  engine::Ref<engine::GameObject> camGo(cameraComp ? &cameraComp->gameObject() : nullptr);
  engine::Ref<Cam> oldCam(camController);

  // 1: the next level loads behind, held back.
  gm->StartLoadIntoTransition();

  // 2
  if (TrailEffect) TrailEffect->SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->HideAllUI();
  StartCoroutine(WatchCoins());

  // 3: the camera leaves its controller and travels with the rig.
  if (oldCam) oldCam->SetEnabled(false);
  if (camGo)
    if (auto* anim = camGo->GetComponent<engine::Animator>()) anim->SetEnabled(false);
  if (mainCam) {
    mainCam->depth = kJourneyCameraDepth;
    mainCam->transform().SetParent(&transform(), true);
  }

  // 4: away from the finished picture.
  if (mainCam && CameraStartPosition)
    T::Move(mainCam->transform(), CameraStartPosition->position(), 1.0f).SetUpdate(true);
  co_await RealMilliseconds(1000);

  // 5: the gate opens; the level-complete canvas.
  if (lockAnim) lockAnim->SetBool("Trigger", true);
  Haptic();
  if (mainCam) T::ShakePosition(mainCam->transform(), 1.0f, 0.75f, 10, 90.0f, false, true).SetUpdate(true);
  if (gameCompleteCanvas) gameCompleteCanvas->SetActive(true);
  co_await RealMilliseconds(1500);

  // 6: in front of the gate.
  if (mainCam && CameraPosition)
    T::Move(mainCam->transform(), CameraPosition->position(), 1.0f).SetEase(Ease::OutSine).SetUpdate(true);
  co_await RealMilliseconds(1000);

  // 7: the player's head, spinning, rises into view.
  const int sizeLevel = PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Size), 0);
  const int skinSize = PlatformPrefs::GetInt(RunKeys::ScinSize, 0);
  const float s = PresentedScale(sizeLevel, skinSize);
  if (headParent) {
    if (InventoryManager* inventory = InventoryManager::Instance())
      if (Item* skin = inventory->CurrentlySelected(ItemType::Skin); skin && skin->HeadObject && skin->HeadObject->build) {
        engine::GameObject& copy = engine().Instantiate(*skin->HeadObject, headParent.Get());
        headVisual = &copy;
        copy.transform().SetLocalPosition(Vec3(0.0f));
        if (auto* anim = copy.GetComponent<engine::Animator>()) anim->SetEnabled(false);
        auto& spin = copy.AddComponent<Rotate>();
        spin.speed = 1.0f;
        spin.eulerAngles = {0.0f, 180.0f, 0.0f};
      }
    if (startPosition) headParent->SetPosition(startPosition->position());
    headParent->SetLocalScale(Vec3(s));
    if (TrailEffect) TrailEffect->SetActive(true);
    const Vec3 to = CameraPosition ? Vec3(CameraPosition->localPosition().x, CameraPosition->localPosition().y,
                                          headParent->localPosition().z)
                                   : headParent->localPosition();
    T::LocalMove(*headParent, to, 1.0f).SetEase(Ease::OutSine).SetUpdate(true);
  }
  co_await RealMilliseconds(1500);

  // 8: through the gate. The clock is unscaled and t stops at 1, so a
  // paused game or a long frame cannot keep it going or overshoot.
  {
    const float e = ArrivalScale(skinSize);
    if (oldCam) oldCam->SetEnabled(false);
    const Vec3 from = CameraPosition ? CameraPosition->position() : Vec3(0.0f);
    const Vec3 to = CameraEndPosition ? CameraEndPosition->position() : from;
    float t = 0.0f;
    while (t < 1.0f) {
      t = std::min(1.0f, t + time().UnscaledDeltaTime());
      if (mainCam) mainCam->transform().SetPosition(FlyThrough(from, to, t));
      if (headParent) headParent->SetLocalScale(Vec3(engine::Mathf::Lerp(s, e, t)));
      co_await Frame();
    }
  }

  // 9: the switch. The upgrades start again in the next level. The run's
  // earnings are banked as they are (no doubling, no prestige points) when
  // no result screen paid them, or the money the machine counted would be
  // lost with the scene.
  if (bankEarnings && oldGm) {
    Balances::AddMoney(oldGm->scene(), static_cast<float>(oldGm->DeltaMoney()));
    bankEarnings = false;
  }
  PlatformPrefs::SetInt(TransitionKeys::PlayTransition, 1);
  if (Shop* shop = Shop::Instance()) shop->ResetAllSells();
  if (oldGm) oldGm->LoadIntoTransition();
  if (gameCompleteCanvas) gameCompleteCanvas->SetActive(false);
  if (oldCam) engine().Destroy(oldCam.Get());
  // The next scene's parts look for the main camera: that is its own.
  if (camGo) camGo->SetTag("Untagged");
  co_await RealMilliseconds(500);

  // 10: the next scene's manager (not the old one's, which may linger a
  // frame) with its head in place; a scene that does not come gives way to
  // the plain game.
  GameManager* next = nullptr;
  Cam* nextCam = nullptr;
  {
    const float deadline = time().UnscaledTime() + newSceneTimeout;
    for (;;) {
      next = GameManager::Instance();
      nextCam = next && next != oldGm.Get() && &next->scene() == &engine().activeScene()
                    ? RunState::Of(*next).Cam.Get()
                    : nullptr;
      if (nextCam && nextCam->_head) break;
      if (time().UnscaledTime() >= deadline) {
        GiveUp(camGo.Get());
        co_return;
      }
      co_await Frame();
    }
    // The new level's interface waits for the landing.
    if (UIManager* ui = UIManager::Instance()) ui->HideAllUI();
    co_await Frame();
  }
  engine::Ref<Cam> arrival(nextCam);
  engine::Ref<engine::Transform> headTarget(arrival ? arrival->_head.Get() : nullptr);
  if (!arrival || !headTarget) {
    GiveUp(camGo.Get());
    co_return;
  }

  // 11: the drop from above into the new level.
  PlatformPrefs::SetInt(TransitionKeys::PlayTransition, 0);
  transform().SetPosition(headTarget->position() + Vec3(0.0f, kDropHeight, 0.0f));
  if (tubeObject) tubeObject->gameObject().SetActive(true);
  if (mainCam && headParent) mainCam->transform().SetParent(headParent.Get(), true);
  if (headParent) {
    engine::Ref<engine::GameObject> trail(TrailEffect);
    engine::Ref<engine::Camera> cam(mainCam);
    engine::Ref<TransitionAnimationController> self(this);
    T::Move(*headParent, headTarget->position(), 1.0f)
        .SetEase(Ease::InSine)
        .SetUpdate(true)
        .OnComplete([trail, cam, self] {
          if (trail) trail->SetActive(false);
          if (cam) T::ShakePosition(cam->transform(), 1.0f, 0.75f, 10, 90.0f, false, true).SetUpdate(true);
          if (self) self->Haptic();
        });
  }
  co_await RealMilliseconds(1500);
  co_await RealMilliseconds(500);

  // 12: the old camera glides into the new one and goes; the tube leaves.
  if (mainCam) {
    mainCam->transform().SetParent(nullptr, true);
    auto& follow = mainCam->gameObject().AddComponent<TransitionCameraFollow>();
    follow.target = arrival ? arrival->GetComponent<engine::Camera>() : nullptr;
  }
  if (tubeObject) T::LocalMoveY(*tubeObject, tubeObject->localPosition().y + 10.0f, 2.0f).SetUpdate(true);
  co_await RealMilliseconds(1500);

  // 13: the arm's own head and the interface come back.
  if (headTarget) headTarget->gameObject().SetActive(true);
  if (arrival) RunEvents::Of(*arrival).skinReapplyRequested.Invoke();
  if (UIManager* ui = UIManager::Instance())
    if (ui->AllUI) ui->AllUI->SetAlpha(1.0f);
  travelling_ = false;
  TravellingRef().Reset();
  engine().Destroy(&gameObject());
}

engine::Routine TransitionAnimationController::WatchCoins() {
  // The machine stays in the finished level's scene: once that is gone the
  // watcher has nothing to look at and ends.
  engine::Ref<TransitionMachine> machine(Machine);
  while (machine && machine->CoinCount() > 0) {
    co_await engine::Wait::Frame();
    if (!machine) co_return;
    const float cameraHeight = CameraPosition ? CameraPosition->position().y : 0.0f;
    auto& coins = machine->SpawnedCoins;
    for (size_t i = 0; i < coins.size(); ++i) {
      TransitionCoin* coin = coins[i].Get();
      if (!coin) continue;
      const Vec3 at = coin->transform().position();
      if (at.y >= BurstHeight(cameraHeight, static_cast<int>(i), static_cast<int>(coins.size()))) continue;
      if (CoinExplosionEffect && CoinExplosionEffect->build)
        engine().Instantiate(*CoinExplosionEffect, at + Vec3(0.0f, 0.0f, -6.0f), engine::Quat(1, 0, 0, 0),
                             &transform());
      engine().Destroy(&coin->gameObject());
      coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace cubedig
