// Rail digging in the assembled "GamePlay" scene: with the switch on, the
// level is a rail level dug by the rail arm with every rail part wired,
// the rail machine stays and the length upgrade shows a rail; with it off
// the plain arm digs and the rail machine is gone. The side boards are in
// every game.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/LevelOrientation.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/level/boards/Boards.h"
#include "game/level/rails/RailObject.h"
#include "game/level/rails/RailSizeHandler.h"
#include "game/level/rails/RailsSpriteSwitcher.h"
#include "game/level/rails/RailsXConstraint.h"
#include "game/scenes/GamePlayRails.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

class GamePlayRailsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::RailDigging.IsEnabled = GetParam();
    RailSizeHandler::lastSize = -1;
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    input = &e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.width = 1280;
    ro.height = 720;
    ro.vSyncCount = 0;
    ro.resizable = false;
    renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(5, 1.0f / 60.0f);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
    RailSizeHandler::lastSize = -1;
  }
  engine::GameObject* Arm() {
    Upgrade* u = e.FindObjectOfType<Upgrade>();
    return u ? u->_currentStick.Get() : nullptr;
  }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{5};
  engine::Renderer* renderer = nullptr;
  engine::InputSystem* input = nullptr;
};

TEST_P(GamePlayRailsTest, TheRailPartsAreWiredExactlyWhenTheSwitchIsOn) {
  const bool on = GetParam();
  auto* generator = e.FindObjectOfType<MapCreatorEditor>();
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->levelPosType == LevelPosType::Rail, on);

  engine::GameObject* arm = Arm();
  ASSERT_NE(arm, nullptr) << "no arm was built";
  RailSizeHandler* handler = nullptr;
  for (auto* h : arm->GetComponentsInChildren<RailSizeHandler>(true)) handler = h;
  RailsXConstraint* carriage = nullptr;
  for (auto* c : arm->GetComponentsInChildren<RailsXConstraint>(true)) carriage = c;
  if (on) {
    ASSERT_NE(handler, nullptr) << "the rail arm has no size handler";
    EXPECT_TRUE(handler->TransformToScale);
    ASSERT_TRUE(handler->JointToLimit);
    EXPECT_TRUE(handler->FX);
    EXPECT_FALSE(handler->ObjectPerLevel.empty());
    EXPECT_FLOAT_EQ(handler->JointToLimit->linearLimit().limit, 0.5f) << "a fresh save is at stage 0";
    ASSERT_NE(carriage, nullptr) << "the rail arm has no carriage";
    EXPECT_TRUE(carriage->Head);
    ASSERT_TRUE(carriage->Joint);
    EXPECT_NE(carriage->Joint->connectedBody(), nullptr);
  } else {
    EXPECT_EQ(handler, nullptr);
    EXPECT_EQ(carriage, nullptr);
  }

  auto* orientation = e.FindObjectOfType<LevelOrientation>();
  ASSERT_NE(orientation, nullptr);
  // Without the switch the machine is gone, or hidden before it ever started.
  engine::GameObject* machine = orientation->_railExcavator.Get();
  EXPECT_EQ(machine && machine->activeInHierarchy(), on) << "the rail machine belongs to rail digging";
  if (machine) EXPECT_NE(machine->GetComponent<RailObject>(), nullptr);

  for (const auto& board : {orientation->_leftBoard, orientation->_rightBoard}) {
    ASSERT_TRUE(board);
    EXPECT_NE(board->gameObject().GetComponent<Boards>(), nullptr) << board->gameObject().name();
    auto* volume = board->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
  }

  int switchers = 0;
  for (RailsSpriteSwitcher* s : e.FindObjectsOfType<RailsSpriteSwitcher>(true)) {
    ++switchers;
    ASSERT_TRUE(s->Img);
    EXPECT_EQ(s->Img->sprite() == RailIcon(), on) << s->gameObject().name();
  }
  EXPECT_GE(switchers, 2) << "the shop's length card and the run badge";
}

// Every length stage of a run: the rail arm is rebuilt for it, its
// carriage rolls after a head pulled towards the far end and stops where
// that stage's rail ends, and the chain holds together.
class GamePlayRailsRunTest : public GamePlayRailsTest {};

TEST_P(GamePlayRailsRunTest, EveryLengthStageDigsAlongItsOwnStretchOfRail) {
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  gm->StartGame();
  e.RunFrames(5, 1.0f / 60.0f);
  Upgrade* upgrade = e.FindObjectOfType<Upgrade>();
  ASSERT_NE(upgrade, nullptr);
  Progress* progress = Progress::Instance();
  ASSERT_NE(progress, nullptr);
  const int whole = progress->currentCount;
  for (int stage = 0; stage < 10; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    PlatformPrefs::SetInt("Long", stage);
    upgrade->UpdateLong();
    e.RunFrames(2, 1.0f / 60.0f);
    engine::GameObject* arm = Arm();
    ASSERT_NE(arm, nullptr);
    RailsXConstraint* carriage = nullptr;
    for (auto* c : arm->GetComponentsInChildren<RailsXConstraint>(true)) carriage = c;
    ASSERT_NE(carriage, nullptr);
    const float travel = RailSizeHandler::TravelFor(stage);
    ASSERT_FLOAT_EQ(carriage->Joint->linearLimit().limit, travel);
    Head* head = upgrade->PlayerHead();
    ASSERT_NE(head, nullptr);
    auto* body = head->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic()) << "an arm built in a run digs at once";
    // The stick hard left, as a player pulls the head along the wall.
    input->virtualInput().SetStick({-1.0f, 0.0f});
    e.RunFrames(360, 1.0f / 60.0f);
    input->virtualInput().SetStick({0.0f, 0.0f});
    const float x = carriage->transform().localPosition().x;
    EXPECT_LT(x, -0.4f) << "the carriage never moved";
    EXPECT_GE(x, -travel - 1e-3f) << "the carriage left its stretch of rail";
    if (travel <= 4.8f) EXPECT_NEAR(x, -travel, 0.05f);
    const engine::Vec3 p = head->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "the chain came apart";
  }
  // The tank runs dry somewhere along the stages; what the head passed
  // before that it dug.
  EXPECT_LT(progress->currentCount, whole) << "the head dug nothing on its way";
}

INSTANTIATE_TEST_SUITE_P(Switch, GamePlayRailsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "RailsOn" : "RailsOff"; });
INSTANTIATE_TEST_SUITE_P(Switch, GamePlayRailsRunTest, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("RailsOn"); });

}  // namespace
}  // namespace cubedig
