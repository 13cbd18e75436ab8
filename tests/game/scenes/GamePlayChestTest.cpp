// Gems and the chest room in the assembled "GamePlay" scene: the parts are
// in place with the switches on, the finished level's continuation on both
// paths passes through the room with three keys held, and the next level
// comes once it closes. Under a display (xvfb-run) the room and the gem
// counter are also drawn at 1280 x 720 and 1920 x 1080 and kept in the temp
// directory (cubedig_chest_room_*.png, cubedig_gems_*.png) to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/ChestRoomKeysManager.h"
#include "game/chest/ChestRoomRewardsController.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/GemShopView.h"
#include "game/chest/GemSpawner.h"
#include "game/chest/GemsCounter.h"
#include "game/chest/KeyCanvas.h"
#include "game/chest/SaveKeys.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/RunEvents.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Plays the way from a finished level through the chest room to the next level, and draws the room
// at two window sizes. SetUp only sets switches and loads content; each test calls Start itself,
// so it can first change another switch, a saved value or the window size. The room is reached
// through a static accessor because it outlives scene loads, while the level's GameManager does
// not. The tests use that difference: a reference to the old manager turning false shows that the
// next level has loaded.
class GamePlayChestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::ChestRoomConfig.IsEnabled = true;
    Preloader::WallGemsConfig.IsEnabled = true;
    // At zero, gems pay out as gems, which is what makes the gem counter visible in
    // ThePartsAreInPlace.
    Preloader::WallGemsConfig.GemsValueMultiplier = 0.0f;
    engine::Log::SetQuiet(true);
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
  }
  // Without window the default backend stays in place; only the screenshot test asks for OpenGL.
  void Start(int width = 1280, int height = 720, bool window = false) {
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    ro.width = width;
    ro.height = height;
    ro.vSyncCount = 0;
    // A fixed size keeps the picture at the dimensions written into its file name.
    ro.resizable = false;
    if (window) ro.backend = engine::RenderBackendKind::OpenGL;
    renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    Frames(5);
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  ChestRoomAdapter* Room() const { return ChestRoomAdapter::Kept(); }
  // Returns the first chest that can still be opened, or null when none is left. Repeated calls
  // move on only because a pressed chest stops being available, so callers run frames between
  // presses. The room must already exist.
  Chest* Closed() const {
    for (const auto& ref : Room()->chestRoomView->chestArea->chests)
      if (Chest* c = ref.Get(); c && c->IsAvailable()) return c;
    return nullptr;
  }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{11};
  engine::Renderer* renderer = nullptr;
};

// Wiring a player needs: without one of these the gems, the key or the room
// would silently never come.
TEST_F(GamePlayChestTest, ThePartsAreInPlace) {
  Start();
  auto* generator = e.FindObjectOfType<MapCreatorEditor>();
  ASSERT_NE(generator, nullptr);
  ASSERT_TRUE(generator->_map);
  EXPECT_NE(generator->_map->GetComponent<GemSpawner>(), nullptr) << "the spawner sits beside the map";
  EXPECT_GE(RunEvents::Of(e.activeScene()).wallReady.Count(), 1u);
  EXPECT_NE(ChestRoomKeysManager::Instance(), nullptr);
  ASSERT_NE(Room(), nullptr) << "the keys manager made the room";
  EXPECT_FALSE(Room()->gameObject().activeSelf()) << "the room starts hidden";
  ASSERT_TRUE(Room()->chestRoomView && Room()->rewards && Room()->rvButton && Room()->noThanksButton);
  EXPECT_FALSE(Room()->rewards->DefaultRewardsItems.empty());
  EXPECT_NE(e.FindObjectOfType<KeyCanvas>(), nullptr);
  GemsCounter* counter = e.FindObjectOfType<GemsCounter>(true);
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->gameObject().activeInHierarchy()) << "gems pay gems here: the counter shows";
  EXPECT_TRUE(counter->gemShop && counter->openButton) << "a tap on the counter opens the gem panel";

  // The room survives the next level's load and is not made twice.
  ChestRoomAdapter* first = Room();
  e.LoadSceneImmediate("GamePlay");
  Frames(3);
  EXPECT_EQ(Room(), first);
}

TEST_F(GamePlayChestTest, TheClassicResultPanelPassesThroughTheRoom) {
  Start();
  // Set after Start, so the keys are found when the level ends, not while the scene is being
  // built.
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 3);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->_finish);
  gm->_finish->Setup(1, 100);
  gm->_finish->Continue();
  Frames(2);
  ASSERT_TRUE(Room()->IsShown()) << "three keys: the room comes before the next picture";
  // Opening the room spends the saved keys at once, 3 to 0, before any chest is pressed.
  EXPECT_EQ(PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey), 0);
  // A Ref turns false once its object is destroyed; the raw gm pointer could not be tested after
  // the next load.
  engine::Ref<GameManager> level(gm);
  EXPECT_TRUE(level) << "the next level waits for the room";
  // One press for each key. The 40 frames, about 0.67 s, let one chest finish before the next is
  // pressed.
  for (int i = 0; i < 3; ++i) {
    Closed()->_button->Press();
    Frames(40);
  }
  // The way out appears only some time after the last key is used, so the test waits another 1.67
  // s or so.
  Frames(100);
  ASSERT_TRUE(Room()->noThanksButton->gameObject().activeInHierarchy());
  Room()->noThanksButton->Press();
  Frames(3);
  EXPECT_FALSE(Room()->IsShown());
  EXPECT_FALSE(level) << "the next level loaded";
}

TEST_F(GamePlayChestTest, TheEndScreenPathPassesThroughTheRoomThenLoadsTheNextLevel) {
  // Must come before Start, so the switch is already on when the scene is built.
  Preloader::BetterWinScreen.IsEnabled = true;
  Start();
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 3);
  engine::Ref<GameManager> level(GameManager::Instance());
  RunEvents::Of(e.activeScene()).levelCompleted.Invoke();  // the bar is full
  Frames(90);
  engine::GameObject* decline = e.Find("NoThanksButton");
  ASSERT_NE(decline, nullptr);
  ASSERT_TRUE(decline->activeInHierarchy()) << "the end screen offers its reward";
  decline->GetComponent<engine::Button>()->Press();
  Frames(5);
  ASSERT_TRUE(Room()->IsShown());
  // Each round opens up to three chests, then presses the video button to go on. Nine chests, for
  // example, would take three rounds with two videos, and the third round would leave through the
  // break. The limit of nine rounds keeps a room that never empties from hanging the test.
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 3 && Closed(); ++k) {
      Closed()->_button->Press();
      Frames(40);
    }
    if (!Closed()) break;
    Room()->rvButton->Press();
    Frames(1);
  }
  // Tells an emptied room from a loop that merely ran out of rounds.
  EXPECT_EQ(Closed(), nullptr);
  // Nothing is pressed here: once every chest is open, the room has to close by itself within two
  // seconds.
  Frames(120);
  EXPECT_FALSE(Room()->IsShown());
  EXPECT_FALSE(level) << "the next level loaded";
}

// Takes only the parameter interface, because TestWithParam is itself a Test and would bring in a
// second Test base beside the fixture's.
class ChestScreens : public GamePlayChestTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ChestScreens, TheRoomAndTheGemCounterAreDrawn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run -a -s \"-screen 0 1920x1080x24\"";
  const auto [w, h] = GetParam();
  PlatformPrefs::SetInt("Gems", 1234);
  Start(w, h, true);
  // A display alone does not guarantee a window that draws, so this is asked again once the
  // renderer exists.
  if (!renderer || !renderer->drawsPixels()) GTEST_SKIP() << "no OpenGL window";
  // The size goes into each file name, so the two runs do not overwrite each other's pictures.
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const auto dir = std::filesystem::temp_directory_path();
  Frames(30);
  renderer->SaveScreenshot((dir / ("cubedig_gems_" + size + ".png")).string());
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 1);
  ChestRoomKeysManager::Instance()->ComputeKeyCollected(0);
  Frames(20);
  EXPECT_TRUE(e.Find("KeyBar")->activeInHierarchy());
  renderer->SaveScreenshot((dir / ("cubedig_key_bar_" + size + ".png")).string());
  Frames(200);

  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 3);
  // Opens the room directly instead of finishing a level; the empty callback means nothing is
  // loaded through it.
  ChestRoomKeysManager::Instance()->TryOpenChestRoom([] {});
  Frames(40);
  // The second chest's cash is bursting out when the picture is taken.
  for (int frames : {45, 62}) {
    Closed()->_button->Press();
    Frames(frames);
  }
  renderer->SaveScreenshot((dir / ("cubedig_chest_room_" + size + ".png")).string());
  // The third press uses the last key. After 2.5 s the decline button must show, as no video is
  // watched for more keys.
  Closed()->_button->Press();
  Frames(150);
  EXPECT_TRUE(Room()->noThanksButton->gameObject().activeInHierarchy());
  renderer->SaveScreenshot((dir / ("cubedig_chest_room_out_" + size + ".png")).string());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChestScreens, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
}  // namespace cubedig
