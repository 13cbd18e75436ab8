// The journey between levels in the assembled scenes, with its switch on:
// "GamePlay_Transition" carries the machine, the gate and the rig wired to
// the game manager's parts; a finished level flies into the next one and
// leaves one camera, the interface back, the key at 0, the upgrades reset
// and the run's earnings banked once; the plain "GamePlay" cuts to the journey's scene.
// With CUBEDIG_SCENE_SHOTS under a display the journey is photographed at
// 1280 x 720 and 1920 x 1080 (cubedig_journey_*.png in the temp directory).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/economy/UIManager.h"
#include "game/excavator/Sell.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/flow/transition/TransitionAnimationController.h"
#include "game/flow/transition/TransitionLock.h"
#include "game/flow/transition/TransitionMachine.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/Cam.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GamePlayTransition.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

class GamePlayTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::Transition.IsEnabled = true;
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
  }
  void Start(const char* scene, int width = 1280, int height = 720, bool window = false) {
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.width = width;
    ro.height = height;
    ro.vSyncCount = 0;
    ro.resizable = false;
    if (window) ro.backend = engine::RenderBackendKind::OpenGL;
    renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    RegisterGamePlayTransitionScene(e, content);
    e.LoadSceneImmediate(scene);
    Frames(5);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  int Cameras() const { return static_cast<int>(e.FindObjectsOfType<engine::Camera>().size()); }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{5};
  engine::Renderer* renderer = nullptr;
};

// Wiring the journey needs: without one of these a finished level would
// fly nowhere or the machine would never count.
TEST_F(GamePlayTransitionTest, ThePartsAreInPlace) {
  PlatformPrefs::SetInt("Play_Transition", 1);
  Start(SceneNames::GamePlay_Transition);
  EXPECT_EQ(PlatformPrefs::GetInt("Play_Transition", -1), 0) << "a journey cut short must not hide the head";
  auto* machine = e.FindObjectOfType<TransitionMachine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->ProgressParts.size(), 8u);
  for (const auto& lamp : machine->ProgressParts) {
    ASSERT_TRUE(lamp);
    EXPECT_FALSE(lamp->activeSelf()) << "the gauge starts dark";
  }
  EXPECT_TRUE(machine->_coinTemplate && machine->_coinTemplate->build);
  EXPECT_TRUE(machine->_spawnPoint);
  Sell* sell = Sell::PlayerSell(e);
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(sell->_transitionMachine.Get(), machine) << "the selling zone feeds the machine";

  auto* c = e.FindObjectOfType<TransitionAnimationController>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->CameraPosition && c->CameraStartPosition && c->CameraEndPosition && c->startPosition &&
              c->headParent && c->TrailEffect && c->tubeObject && c->gameCompleteCanvas && c->lockAnim);
  EXPECT_EQ(c->Machine.Get(), machine);
  EXPECT_TRUE(c->CoinExplosionEffect && c->CoinExplosionEffect->build);
  ASSERT_TRUE(c->TrailEffect);
  EXPECT_NE(c->TrailEffect->GetComponent<engine::TrailRenderer>(), nullptr);
  EXPECT_FALSE(c->gameCompleteCanvas->activeSelf());
  auto* lock = e.FindObjectOfType<TransitionLock>();
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->LeftGate && lock->RightGate && lock->UnlockEffect && lock->UnlockVisual);
  EXPECT_EQ(&lock->gameObject(), &c->lockAnim->gameObject()) << "the trigger opens this gate";
  auto* upgrade = e.FindObjectOfType<Upgrade>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_FALSE(upgrade->_customStickLevels.empty()) << "the arm takes the custom templates between levels";
  EXPECT_EQ(Cameras(), 1);
}

TEST_F(GamePlayTransitionTest, AFinishedLevelFliesIntoTheNextLevel) {
  PlatformPrefs::SetInt("Size", 3);
  PlatformPrefs::SetInt("Long", 2);
  PlatformPrefs::SetFloat("Money", 120.0f);
  Start(SceneNames::GamePlay_Transition);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  engine::Ref<GameManager> old(gm);
  auto* machine = e.FindObjectOfType<TransitionMachine>();
  ASSERT_NE(machine, nullptr);
  // A coin resting in the bin falls through the opened gate and bursts.
  machine->CoinSize = 50.0f;
  machine->CreateCoin();
  e.RunSeconds(1.0f);
  ASSERT_EQ(machine->CoinCount(), 1);

  const int earned = gm->DeltaMoney();
  gm->FinishLevel();
  auto* c = TransitionAnimationController::Travelling();
  ASSERT_NE(c, nullptr) << "the finished level started the journey";
  EXPECT_FALSE(c->StartTransition()) << "a second start while one travels is ignored";
  engine::Ref<TransitionAnimationController> journey(c);
  e.RunSeconds(4.5f);
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->CoinCount(), 0) << "the coin fell past the camera and burst";
  EXPECT_TRUE(c->gameCompleteCanvas && c->gameCompleteCanvas->activeSelf());

  // Through the gate, the switch, the drop and the hand-over.
  bool keySeen = false;
  for (int i = 0; i < 60 * 20 && journey; ++i) {
    Frames(1);
    keySeen = keySeen || PlatformPrefs::GetInt("Play_Transition", 0) == 1;
  }
  EXPECT_TRUE(keySeen) << "the new scene is told the head is on its way";
  EXPECT_FALSE(journey) << "the controller ends itself";
  EXPECT_EQ(TransitionAnimationController::Travelling(), nullptr);
  e.RunSeconds(8.0f);
  EXPECT_FALSE(old);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay_Transition);
  GameManager* next = GameManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->finised);
  EXPECT_EQ(Cameras(), 1) << "the old camera is gone after the hand-over";
  EXPECT_EQ(PlatformPrefs::GetInt("Play_Transition", -1), 0);
  UIManager* ui = UIManager::Instance();
  ASSERT_TRUE(ui && ui->AllUI);
  EXPECT_FLOAT_EQ(ui->AllUI->alpha(), 1.0f);
  EXPECT_EQ(PlatformPrefs::GetInt("Size", -1), 0) << "the upgrades start again";
  EXPECT_EQ(PlatformPrefs::GetInt("Long", -1), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Level", 0), 1);
  // The run's earnings, once, as they were (none in this set-up run).
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0.0f), 120.0f + static_cast<float>(earned));
  // The next level's own camera controller is back in charge.
  Cam* cam = RunState::Of(*next).Cam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->enabled());
  ASSERT_TRUE(cam->_head);
  EXPECT_TRUE(cam->_head->gameObject().activeInHierarchy());
  // The next scene has its own controller, ready for the next level.
  EXPECT_NE(e.FindObjectOfType<TransitionAnimationController>(), nullptr);
}

// A paused game (time scale 0) does not hold the journey: its clock is the
// unscaled one.
TEST_F(GamePlayTransitionTest, APausedGameStillFliesIntoTheNextLevel) {
  Start(SceneNames::GamePlay_Transition);
  engine::Ref<GameManager> old(GameManager::Instance());
  old->FinishLevel();
  engine::Ref<TransitionAnimationController> journey(TransitionAnimationController::Travelling());
  ASSERT_TRUE(journey);
  e.time().SetTimeScale(0.0f);
  for (int i = 0; i < 60 * 20 && journey; ++i) Frames(1);
  EXPECT_FALSE(journey) << "the journey ended with the game paused";
  EXPECT_FALSE(old);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay_Transition);
  e.time().SetTimeScale(1.0f);
}

// Behind the level-complete end screen the journey is the first step after
// the level; the screen settled the reward, so the journey banks nothing.
TEST_F(GamePlayTransitionTest, TheEndScreensContinuationStartsTheJourney) {
  Preloader::BetterWinScreen.IsEnabled = true;
  PlatformPrefs::SetFloat("Money", 40.0f);
  Start(SceneNames::GamePlay_Transition);
  RunEvents::Of(e.activeScene()).levelCompleted.Invoke();  // the bar is full
  Frames(90);
  EXPECT_EQ(TransitionAnimationController::Travelling(), nullptr) << "the end screen comes first";
  engine::GameObject* decline = e.Find("NoThanksButton");
  ASSERT_NE(decline, nullptr);
  ASSERT_TRUE(decline->activeInHierarchy());
  decline->GetComponent<engine::Button>()->Press();
  Frames(5);
  auto* c = TransitionAnimationController::Travelling();
  ASSERT_NE(c, nullptr) << "the continuation flies into the next level";
  EXPECT_FALSE(c->bankEarnings);
  engine::Ref<TransitionAnimationController> journey(c);
  for (int i = 0; i < 60 * 20 && journey; ++i) Frames(1);
  EXPECT_FALSE(journey);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0.0f), 40.0f);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay_Transition);
}

TEST_F(GamePlayTransitionTest, ThePlainGameCutsToTheJourneyScene) {
  Start(SceneNames::GamePlay);
  EXPECT_EQ(e.FindObjectOfType<TransitionAnimationController>(), nullptr);
  EXPECT_EQ(e.FindObjectOfType<TransitionMachine>(), nullptr);
  GameManager::Instance()->FinishLevel();
  Frames(3);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay_Transition);
}

// A next level that never comes (here: its scene is not there at all) does
// not leave the player on a frozen journey: after its time the journey
// gives up, loads the plain "GamePlay" and takes its camera with it.
TEST_F(GamePlayTransitionTest, ANextLevelThatNeverComesFallsBackToThePlainGame) {
  e.AddSystem<engine::InputSystem>();
  e.AddSystem<engine::AudioSystem>();
  e.AddSystem<engine::PhysicsSystem>();
  renderer = engine::Renderer::Install(e, {});
  engine::InstallInterfaceBridge(e, renderer, nullptr);
  RegisterGamePlayScene(e, content);
  e.LoadSceneImmediate(SceneNames::GamePlay);
  Frames(5);
  engine::Ref<GameManager> old(GameManager::Instance());
  ASSERT_TRUE(old);
  auto& c = e.CreateGameObject("Journey").AddComponent<TransitionAnimationController>();
  c.newSceneTimeout = 2.0f;
  engine::Ref<TransitionAnimationController> journey(&c);
  Frames(1);
  ASSERT_TRUE(c.StartTransition());
  for (int i = 0; i < 60 * 20 && journey; ++i) Frames(1);
  EXPECT_FALSE(journey);
  Frames(10);
  EXPECT_FALSE(old);
  EXPECT_EQ(e.activeScene().name(), SceneNames::GamePlay);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(Cameras(), 1);
  EXPECT_EQ(PlatformPrefs::GetInt("Play_Transition", -1), 0);
  EXPECT_EQ(TransitionAnimationController::Travelling(), nullptr);
}

// The journey photographed at its main moments, to be looked at.
TEST_F(GamePlayTransitionTest, Screenshots) {
  if (!std::getenv("CUBEDIG_SCENE_SHOTS") || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  const int w = std::getenv("CUBEDIG_SHOT_WIDTH") ? std::atoi(std::getenv("CUBEDIG_SHOT_WIDTH")) : 1280;
  const int h = w >= 1920 ? 1080 : 720;
  Start(SceneNames::GamePlay_Transition, w, h, true);
  auto* machine = e.FindObjectOfType<TransitionMachine>();
  ASSERT_NE(machine, nullptr);
  machine->CoinSize = 350.0f;
  for (int i = 0; i < 3; ++i) {
    machine->CreateCoin();
    e.RunSeconds(0.4f);
  }
  machine->currentValue = 150.0f;
  machine->CollectedCoin(0.0f);
  e.RunSeconds(1.5f);
  GameManager::Instance()->FinishLevel();
  const std::string dir = std::filesystem::temp_directory_path().string();
  const struct {
    float at;
    const char* name;
  } shots[] = {{0.9f, "away"}, {2.6f, "gate"}, {3.6f, "front"}, {4.9f, "head"}, {5.8f, "through"},
               {7.0f, "drop"}, {7.9f, "landed"}, {8.9f, "handover"}, {12.5f, "next"}};
  float now = 0.0f;
  for (const auto& s : shots) {
    e.RunSeconds(s.at - now);
    now = s.at;
    EXPECT_TRUE(renderer->SaveScreenshot(dir + "/cubedig_journey_" + s.name + "_" + std::to_string(w) + ".png"));
  }
}

}  // namespace
}  // namespace cubedig
