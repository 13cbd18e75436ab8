// The boosters and bonuses in the assembled gameplay scene with their
// switches on, driven as the run drives them: the booster button's grants,
// the power timer, pickups and their spawner, the missile strike, the
// drones, the bonus-level offer and the bubble.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/boosters/BonusFX.h"
#include "game/boosters/BonusLevelManager.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterPrefabs.h"
#include "game/boosters/BoosterSpawn.h"
#include "game/boosters/BubbleBonusManager.h"
#include "game/boosters/DroneHandler.h"
#include "game/boosters/DroneHead.h"
#include "game/boosters/DroneManager.h"
#include "game/boosters/ExcavatorBoosterController.h"
#include "game/boosters/Missile.h"
#include "game/boosters/MissileLauncher.h"
#include "game/boosters/PowerTimer.h"
#include "game/boosters/RenewableRVButton.h"
#include "game/boosters/RvDrillBoost.h"
#include "game/excavator/Head.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Sell.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/Cam.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Plays the boosters inside the assembled gameplay scene, stepping the engine by hand at 60 frames
// a second so that waits in seconds become frame counts. SetUp turns the feature switches on
// before the content loads and the scene is registered. A test then writes the saved values it
// depends on, calls Load to build the scene and fill gm, and calls StartRun to begin a run. From
// there it acts through run events, click handlers or virtual controller presses. Results are read
// back from the components' public fields, the saved preferences and the wall's cube count in
// Progress.
class BoostersSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration is static and outlives the fixture, so it is put back to defaults here as
    // well as in TearDown. Without that, a switch set by another test would still be on.
    Preloader::ResetFeatureConfiguration();
    Preloader::ABTestConfig.Boosters = true;
    Preloader::ABTestConfig.RVBoosters = true;
    Preloader::StartRVConfig.TemporaryDrillBoost = true;
    Preloader::RenewableEnergyBooster.IsEnabled = true;
    Preloader::ShopConfig.DrillingDrone = true;
    Preloader::BonusLevelConfig.IsEnabled = true;
    // A run started on a full tank weighs 2, so a saved count of 3 reaches this limit on the first
    // run (3 + 2 = 5) and an empty count on the second (2 + 2 = 4). The bonus-level tests depend
    // on this number.
    Preloader::BonusLevelConfig.GamesBetweenBonusLevels = 4;
    Preloader::LotteryRVConfig.IsEnabled = true;
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::Renderer* renderer = engine::Renderer::Install(e, {});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
    RegisterGamePlayScene(e, content);
  }
  void TearDown() override {
    // The engine goes down first, so the scene's objects are torn down under the same switches
    // they were built with.
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  // The five frames give the scene time to start up before the instance is read. gm belongs to the
  // scene just loaded, so a test that calls this twice gets a new pointer and must drop whatever
  // it kept from the old scene.
  void Load() {
    e.LoadSceneImmediate("GamePlay");
    Frames(5);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  // Adding a half rounds to the nearest frame instead of cutting off: 0.3 s is 18 frames even if
  // the float product lands a hair under 18.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void StartRun() {
    gm->StartGame();
    Frames(2);
    ASSERT_TRUE(gm->CanMove());
  }
  template <class T>
  T* Find() {
    // Passing true includes inactive objects. The missile launcher and a drone manager without an
    // owned drone are switched off when the tests look for them.
    return e.FindObjectOfType<T>(true);
  }
  Oil& oil() { return *gm->state().currentOilUI.Get(); }
  // Counts the pickups that exist in the scene, hidden ones included. Those already marked for
  // destruction are left out, because they can still be found until the engine removes them.
  int Pickups() {
    int n = 0;
    for (Booster* b : e.FindObjectsOfType<Booster>(true))
      if (!b->gameObject().IsDestroyPending()) ++n;
    return n;
  }
  // An intact cube of the wall near the middle of the picture.
  engine::Collider* CubeNear(engine::Vec3 p) {
    auto& physics = e.activeScene().Service<engine::PhysicsWorld>();
    engine::Collider* best = nullptr;
    float bestD = 1e9f;
    // The search stops at 3 units, so the result is null where no intact cube lies that close, and
    // callers have to check for it.
    for (engine::Collider* c : physics.OverlapSphere(p, 3.0f)) {
      // Cubes still standing in the wall carry the tag Finish. Loose ones have another tag and
      // must not be picked.
      if (!c->gameObject().CompareTag("Finish")) continue;
      const float d = glm::length(c->transform().position() - p);
      if (d < bestD) {
        bestD = d;
        best = c;
      }
    }
    return best;
  }

  // Declared before the engine, so it is built first and destroyed last: the directory is still
  // there while the engine goes away.
  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{5};
  GameManager* gm = nullptr;
};

TEST_F(BoostersSceneTest, EveryPieceIsInTheSceneAndTheCoreSlotsAreFilled) {
  Load();
  auto* booster = ExcavatorBoosterController::Instance();
  ASSERT_NE(booster, nullptr);
  EXPECT_TRUE(booster->BoostButton && booster->VideoImage && booster->BoostDescription && booster->icon);
  EXPECT_TRUE(booster->Launcher) << "the missile booster needs its launcher";
  EXPECT_EQ(booster->ButtonSettings.size(), 3u);
  EXPECT_TRUE(booster->_solarPanel);
  EXPECT_NE(Find<BoosterSpawn>(), nullptr);
  EXPECT_NE(Find<PowerTimer>(), nullptr);
  EXPECT_NE(RvDrillBoost::Instance(), nullptr);
  EXPECT_NE(Find<DroneManager>(), nullptr);
  EXPECT_NE(BonusLevelManager::Instance(), nullptr);
  EXPECT_TRUE(gm->_bonusLevelRv) << "the game manager's bonus-level panel";
  EXPECT_TRUE(oil()._bubbleBonusManager) << "the fuel gauge's bubble slot";
  // A filled slot is not enough. The component in it must also answer as a FuelMultiplierSource,
  // or the gauge could not read the bubble's multiplier through it.
  EXPECT_NE(SlotAs<FuelMultiplierSource>(oil()._bubbleBonusManager), nullptr);
  // The bubble shows on the menu; no offer is up before its time.
  EXPECT_NE(e.Find("Bubble"), nullptr);
  EXPECT_TRUE(e.Find("Bubble")->activeInHierarchy());
  EXPECT_FALSE(booster->BoostButton->activeInHierarchy());
  EXPECT_FALSE(gm->_bonusLevelRv->activeInHierarchy());
}

TEST_F(BoostersSceneTest, TheBoosterButtonComesWithProgressAndGrantsOnEveryClick) {
  // Runs with a count of 6 offer the booster button; with 5 it would stay hidden and the rest of
  // the test would have nothing to click.
  PlatformPrefs::SetInt("Return_From_Game", 6);
  Load();
  StartRun();
  auto* booster = ExcavatorBoosterController::Instance();
  Frames(2);
  EXPECT_FALSE(booster->BoostButton->activeInHierarchy());
  EXPECT_FALSE(booster->VideoImage->activeSelf()) << "no badge on the very first offer";
  // Blocks are counted as gone one by one, without any digging, until progress reads 40. By then
  // the offer must be up, while at the start of the run it was not.
  Progress* progress = Progress::Instance();
  while (progress->Pr() < 40) progress->KillBlock();
  Frames(2);
  ASSERT_TRUE(booster->BoostButton->activeInHierarchy());

  // Fuel: added, never past a full tank.
  booster->SetBooster(BoostButtonType::ExtraOil);
  oil().UpdateValues();
  const float full = oil().CurrentOilValue;
  // Leaves a gap of only 10 in the tank. The grant has to fill it and be cut off there, so the
  // exact comparison with the full value catches both too little and too much.
  oil().CurrentOilValue = full - 10.0f;
  booster->OnClick();
  EXPECT_FLOAT_EQ(oil().CurrentOilValue, full);
  EXPECT_FALSE(booster->FirstUse());
  EXPECT_FALSE(booster->BoostButton->activeInHierarchy());

  // A later offer grants too.
  Sell* sell = Sell::PlayerSell(e);
  const float before = sell->chosenMultiplier;
  // The last click hid the button, and a click on a hidden button grants nothing. It is shown by
  // hand here instead of waiting for the next offer.
  booster->BoostButton->SetActive(true);
  booster->SetBooster(BoostButtonType::Multiplier);
  booster->OnClick();
  EXPECT_FLOAT_EQ(sell->chosenMultiplier, before * 3.0f);
  // A click on the hidden button grants nothing more.
  booster->OnClick();
  EXPECT_FLOAT_EQ(sell->chosenMultiplier, before * 3.0f);
}

TEST_F(BoostersSceneTest, PowerTimerExtendsRestartsAndIsDeadAfterNoRunEnd) {
  Load();
  StartRun();
  PowerTimer* timer = Find<PowerTimer>();
  RunEvents& events = RunEvents::Of(e.activeScene());
  events.powerPickup.Invoke(5.0f);
  EXPECT_TRUE(timer->powered());
  Seconds(1.0f);
  // One second of the first 5 has gone, so 4 are left and 4 + 7 gives 11. A restart would read 7.
  events.powerPickup.Invoke(7.0f);
  EXPECT_NEAR(timer->timer, 11.0f, 0.1f) << "extended, not restarted";
  // Extending from here would give 8.05, so the exact 8 expected below tells a fresh start from an
  // extension.
  timer->timer = 0.05f;
  events.powerPickup.Invoke(8.0f);
  EXPECT_FLOAT_EQ(timer->timer, 8.0f) << "nearly over: a fresh start";
  // The run ends with power left; the next run's pickup must work.
  gm->EndGame();
  // Gives the run's end time to finish, so that the next StartRun finds the game ready to start
  // again.
  Seconds(1.5f);
  EXPECT_FALSE(timer->powered());
  EXPECT_EQ(timer->timer, 0.0f);
  StartRun();
  events.powerPickup.Invoke(6.0f);
  EXPECT_TRUE(timer->powered());
  // Exactly the new pickup's 6 s: nothing of the 8 s left when the last run ended may be carried
  // over.
  EXPECT_FLOAT_EQ(timer->timer, 6.0f);
  Seconds(7.0f);
  EXPECT_FALSE(timer->powered());
}

TEST_F(BoostersSceneTest, APickupReleasesOneEffectWhoeverTouchesIt) {
  Load();
  engine::GameObject& pickup = e.Instantiate(BoosterPrefabs::Pickup(), {0, 3, -0.135f}, engine::Rotation::Identity());
  Frames(1);
  auto* booster = pickup.GetComponent<Booster>();
  RunEvents& events = RunEvents::Of(e.activeScene());
  // Two heads in the same step.
  events.boosterTouched.Invoke(pickup);
  events.boosterTouched.Invoke(pickup);
  // A third touch, made directly on the component instead of through the event. It too must find
  // the pickup already used.
  booster->GetBooster();
  ASSERT_GE(booster->released(), 0);
  EXPECT_FALSE(pickup.activeSelf());
  int released = 0;
  // Asks for the effect's own switch, which does not depend on whether the object above it is
  // active. The pickup itself is already switched off at this point.
  for (const auto& effect : booster->_boosters)
    if (effect && effect->activeSelf()) ++released;
  EXPECT_EQ(released, 1);
}

TEST_F(BoostersSceneTest, QuickRefreshesNeverPlaceMoreThanTwoPickups) {
  // A longer arm reaches further, and the spawner looks for cubes within that reach. At level 0 it
  // finds none, as the end of the test shows.
  PlatformPrefs::SetInt("Long", 3);
  Load();
  BoosterSpawn* spawn = Find<BoosterSpawn>();
  ASSERT_FALSE(spawn->_radiouses.empty());
  int placedSomething = 0;
  for (int i = 0; i < 12; ++i) {
    // The second refresh follows three frames after the first, before the placing of the first has
    // had its time. The wait of 0.8 s then lets the placing finish before anything is counted.
    spawn->Refrash();
    Frames(3);
    spawn->Refrash();
    Seconds(0.8f);
    // The scene and the spawner's list are checked separately. A pickup that an overtaken refresh
    // left behind would be missing from the list but still turn up in the scene.
    EXPECT_LE(Pickups(), 2) << "round " << i;
    EXPECT_LE(spawn->_currentBoosters.size(), 2u);
    // A round may place nothing, so no single round is required to. At least one of the twelve
    // must, or the limits above would hold without proving anything.
    if (!spawn->_currentBoosters.empty()) ++placedSomething;
  }
  EXPECT_GT(placedSomething, 0) << "a long arm finds cubes in reach";
  for (const auto& p : spawn->_currentBoosters) {
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->transform().position().z, BoosterSpawn::kPickupZ);
  }
  // The shortest arm never places one.
  PlatformPrefs::SetInt("Long", 0);
  for (int i = 0; i < 6; ++i) {
    spawn->Refrash();
    Seconds(0.8f);
    // Zero in the whole scene also means that the refresh removed the pickups left from the
    // long-arm rounds.
    EXPECT_EQ(Pickups(), 0);
  }
}

TEST_F(BoostersSceneTest, ARunEndingMidStrikeEndsTheStrike) {
  Load();
  StartRun();
  auto* booster = ExcavatorBoosterController::Instance();
  booster->BoostButton->SetActive(true);
  booster->SetBooster(BoostButtonType::Missile);
  booster->OnClick();
  MissileLauncher* launcher = Find<MissileLauncher>();
  ASSERT_TRUE(launcher->gameObject().activeSelf());
  Cam* cam = gm->state().Cam.Get();
  EXPECT_TRUE(cam->custom) << "the camera watches the strike";
  // Long enough for the first shot and too short for the second, so the run ends with shots still
  // to come.
  Seconds(1.2f);
  EXPECT_EQ(launcher->fired(), 1);
  gm->EndGame();
  Frames(2);
  EXPECT_FALSE(launcher->gameObject().activeSelf());
  EXPECT_TRUE(launcher->LiveMissiles().empty());
  EXPECT_FALSE(cam->custom);
  const int count = Progress::Instance()->currentCount;
  // Together with the 1.2 s already flown this goes past the 5.5 s in which a full strike is over,
  // so a shot that was still pending would show in the count.
  Seconds(5.0f);
  EXPECT_EQ(Progress::Instance()->currentCount, count) << "nothing keeps blasting the wall put back";
  EXPECT_TRUE(e.FindObjectsOfType<Missile>(true).empty());
}

TEST_F(BoostersSceneTest, AFullStrikeFiresFourTimesAndGivesTheCameraBack) {
  Load();
  StartRun();
  MissileLauncher* launcher = Find<MissileLauncher>();
  // Switching the launcher's object on is enough to start a strike, so neither the button nor an
  // offer is needed. It switches itself off again after the last shot.
  launcher->gameObject().SetActive(true);
  Seconds(5.5f);
  EXPECT_EQ(launcher->fired(), MissileLauncher::kShots);
  EXPECT_FALSE(launcher->gameObject().activeSelf());
  EXPECT_FALSE(gm->state().Cam->custom);
}

TEST_F(BoostersSceneTest, ABlastFreesOnlyIntactCubesInItsRadiusAndOnlyOnce) {
  Load();
  StartRun();
  engine::Collider* cube = CubeNear({0, 4.6f, 0});
  ASSERT_NE(cube, nullptr);
  // Copied before the blast, because a freed cube may move and the later search needs the original
  // spot.
  const engine::Vec3 at = cube->transform().position();
  auto& physics = e.activeScene().Service<engine::PhysicsWorld>();
  int intact = 0;
  // Adds 1 for each intact cube within 1.2 units, the reach the blast is expected to have. It must
  // be counted before anything is retagged.
  for (engine::Collider* c : physics.OverlapSphere(at, 1.2f)) intact += c->gameObject().CompareTag("Finish");
  // Some of them are already loose: they are not counted again.
  int loosened = 0;
  // The smaller radius of 0.3 keeps the retagged cubes, three at the most, well inside the blast.
  // They are exactly the ones that must be skipped.
  for (engine::Collider* c : physics.OverlapSphere(at, 0.3f))
    if (c->gameObject().CompareTag("Finish") && loosened < 3) {
      c->gameObject().SetTag("Player");
      ++loosened;
    }
  engine::GameObject& m = e.Instantiate(BoosterPrefabs::Missile(), at, engine::Rotation::Identity());
  m.SetActive(true);
  auto* missile = m.GetComponent<Missile>();
  Progress* progress = Progress::Instance();
  const int before = progress->currentCount;
  missile->OnTriggerEnter(*cube);
  // Looked up after the first blast, so it is a cube the blast left standing. There may be none
  // near that point, which is why the checks on it are conditional.
  engine::Collider* other = CubeNear(at + engine::Vec3(2.0f, 0, 0));
  if (other) missile->OnTriggerEnter(*other);
  EXPECT_TRUE(missile->exploded());
  // With 20 intact cubes in reach and 3 of them loosened, for example, the wall's count must fall
  // by 17.
  EXPECT_EQ(before - progress->currentCount, intact - loosened);
  if (other) {
    EXPECT_TRUE(other->gameObject().CompareTag("Finish")) << "a second entry in the same step: no second blast";
  }
}

TEST_F(BoostersSceneTest, OwnedDronesFlyEachRunAndAnOfferLoansOne) {
  // An owned drone of level 3 sets both expectations below: its model's scale, and a flight of 18
  // s at the start of the run.
  PlatformPrefs::SetInt("Unlocked_DRONE", 3);
  Load();
  DroneManager* drones = Find<DroneManager>();
  ASSERT_TRUE(drones->gameObject().activeSelf());
  ASSERT_EQ(drones->_currentDrone.size(), 1u);
  DroneHandler* drone = drones->_currentDrone.front().Get();
  EXPECT_NEAR(drone->transform().Find("Model")->localScale().x, DroneManager::ScaleFor(3), 1e-5f);
  StartRun();
  EXPECT_TRUE(drones->IsDrilling());
  EXPECT_FLOAT_EQ(drone->_initialTime, 18.0f);
  // One second past the 18 s flight, so the drone has to be back at rest before it is loaned out
  // again.
  Seconds(19.0f);
  EXPECT_FALSE(drones->IsDrilling());
  // A refill while it flies home: it turns round and keeps its 30 s.
  drones->OnRVTaken();
  Seconds(2.0f);
  // Sends the drone home in flight, so that the next offer catches it on its way. The end of the
  // run, in contrast, docks it at once.
  drone->StopDrilling(false);
  Frames(5);
  ASSERT_TRUE(drone->IsReturning());
  drones->OnRVTaken();
  EXPECT_FALSE(drone->IsReturning());
  Seconds(1.0f);
  EXPECT_TRUE(drones->IsDrilling());
  // A fresh 30 s less one second leaves about 29. Had the first loan's time simply run on, the 2
  // s, the five frames and the last second would have brought it just under 27.
  EXPECT_GT(drone->_drillTime, 27.0f);
  gm->EndGame();
  Frames(2);
  EXPECT_FALSE(drones->IsDrilling());
  EXPECT_NEAR(glm::length(drone->transform().position() - drone->InitialPos), 0.0f, 1e-4f) << "docked at once";
}

TEST_F(BoostersSceneTest, WithoutADroneNoneFliesButTheOfferStillLoansOne) {
  Load();
  DroneManager* drones = Find<DroneManager>();
  EXPECT_FALSE(drones->gameObject().activeSelf());
  StartRun();
  EXPECT_FALSE(drones->IsDrilling());
  drones->OnRVTaken();
  // With no drone owned, the manager's object stays off until the offer switches it on. It goes
  // off again when the run ends, so the loan does not last into the next run.
  EXPECT_TRUE(drones->gameObject().activeSelf());
  EXPECT_TRUE(drones->IsDrilling());
  EXPECT_FLOAT_EQ(drones->_currentDrone.front()->_initialTime, 30.0f);
  gm->EndGame();
  Frames(2);
  EXPECT_FALSE(drones->gameObject().activeSelf());
}

TEST_F(BoostersSceneTest, ADroneCountsOnlyTheCubesItFrees) {
  // Power 15 gives the head an amount of 30 and a draw bound of 1, so cubes break at the first
  // touch. Power 0 gives a bound of 31, where half a second may free nothing; that is why only the
  // strong case must free something.
  for (int power : {15, 0}) {
    // Saved before Load, so the scene is built anew with this power on each pass.
    PlatformPrefs::SetInt("Power", power);
    Load();
    StartRun();
    DroneManager* drones = Find<DroneManager>();
    // The arm rests: only the drone digs.
    for (Head* h : e.FindObjectsOfType<Head>()) h->SetKinematic(true);
    drones->OnRVTaken();
    DroneHandler* drone = drones->_currentDrone.front().Get();
    DroneHead* head = drone->Head.Get();
    EXPECT_EQ(head->amount, 2 * power);
    Progress* progress = Progress::Instance();
    const int before = progress->currentCount;
    const int freedBefore = head->freed();
    // Parked over the wall's middle.
    drone->_drillTime = 100.0f;
    drone->ChangeTargetDist = 100.0f;
    drone->transform().SetPosition({0.0f, 4.6f, -0.3f});
    drone->_target = drone->transform().position();
    Seconds(0.5f);
    const int freed = head->freed() - freedBefore;
    // The wall's count and the head's own count must fall and rise together. The equality also
    // holds when nothing was freed, so it is checked for both powers.
    EXPECT_EQ(before - progress->currentCount, freed) << "power " << power;
    if (power == 15) {
      EXPECT_GT(freed, 0);
    }
    gm->EndGame();
    Frames(2);
  }
}

TEST_F(BoostersSceneTest, TheBonusLevelIsOfferedOnScheduleAndTakesTheNextRun) {
  Load();
  BonusLevelManager* bonus = BonusLevelManager::Instance();
  RunEvents& events = RunEvents::Of(e.activeScene());
  // Full tank at each start: 2 + 2 reaches 4 on the second run.
  StartRun();
  EXPECT_FALSE(bonus->CanShowBonusLevelRV);
  gm->EndGame();
  Seconds(1.5f);
  StartRun();
  ASSERT_TRUE(bonus->CanShowBonusLevelRV);
  // The count starts again as soon as the offer is due, not when the player takes it.
  EXPECT_EQ(bonus->GamesSinceLastBonusLevel(), 0);
  EXPECT_FALSE(bonus->_noThanksButton->activeSelf()) << "the first offer has no way out";
  EXPECT_FALSE(bonus->_RVIcon->activeSelf());
  // Raised by hand in place of burning the fuel. The offer waits for this moment, although it has
  // been due since the start of the run.
  events.tankEmpty.Invoke();
  Frames(1);
  ASSERT_TRUE(bonus->OfferShown());
  EXPECT_FALSE(gm->_outOfOilRv->activeSelf()) << "the offer comes before the timing game";
  const int level = PlatformPrefs::GetInt("Level");
  const int returnCount = gm->ReturnCount();
  bonus->OnRVClicked();
  EXPECT_TRUE(RunModes::Of(e.activeScene()).bonusLevelActive);
  // A second click before the scene has moved on must neither count as another bonus level nor end
  // the run twice.
  bonus->OnRVClicked();
  EXPECT_EQ(bonus->NumberBonusLevelActivated(), 1) << "accepted once";
  MapCreatorEditor* generator = Find<MapCreatorEditor>();
  EXPECT_TRUE(generator->IsBonusLevel);
  Seconds(1.5f);
  // Accepting ends the current run, so the return count goes up by one.
  EXPECT_EQ(gm->ReturnCount(), returnCount + 1);
  // The flags are used up once the bonus picture has been built. From here the generator's own
  // IsBonusLevel carries the state through the bonus run.
  EXPECT_FALSE(bonus->IsBonusLevelActive());
  EXPECT_FALSE(RunModes::Of(e.activeScene()).bonusLevelActive);
  EXPECT_GT(Progress::Instance()->maxCount, Progress::kSpareCubes) << "the bonus picture counts its own cubes";
  StartRun();
  EXPECT_TRUE(generator->IsBonusLevel) << "the bonus run";
  EXPECT_FALSE(gm->finised);
  EXPECT_FALSE(bonus->CanShowBonusLevelRV);
  gm->EndGame();
  Seconds(1.5f);
  EXPECT_FALSE(generator->IsBonusLevel) << "a normal level again";
  // Neither the interrupted run nor the bonus run moves the player on to another level.
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), level);
}

TEST_F(BoostersSceneTest, DecliningALaterOfferGoesOnToTheTimingGame) {
  // One bonus level already taken makes this a later offer, which shows the way out and the video
  // icon. The first offer shows neither.
  PlatformPrefs::SetInt("bonus_level_number_activated", 1);
  PlatformPrefs::SetInt("bonus_level_game_count", 3);
  Load();
  BonusLevelManager* bonus = BonusLevelManager::Instance();
  StartRun();
  ASSERT_TRUE(bonus->CanShowBonusLevelRV);
  EXPECT_TRUE(bonus->_noThanksButton->activeSelf());
  EXPECT_TRUE(bonus->_RVIcon->activeSelf());
  RunEvents::Of(e.activeScene()).tankEmpty.Invoke();
  Frames(1);
  ASSERT_TRUE(bonus->OfferShown());
  bonus->OnNoThanks();
  Frames(1);
  EXPECT_FALSE(bonus->OfferShown());
  EXPECT_TRUE(gm->_outOfOilRv->activeSelf());
  // Taking it after declining does nothing.
  bonus->OnRVClicked();
  EXPECT_EQ(bonus->NumberBonusLevelActivated(), 1);
}

TEST_F(BoostersSceneTest, TheBubbleStopsOfferingFuelPastTwice) {
  Load();
  BubbleBonusManager* bubble = Find<BubbleBonusManager>();
  ASSERT_NE(bubble, nullptr);
  bool sawFuel = false;
  for (int i = 0; i < 40; ++i) {
    // Read before the click, because taking fuel raises the multiplier. The offer is judged by the
    // value it was drawn at: at 2.0 fuel may still come, at 2.25 it may not.
    const float before = bubble->fuelMultiplicator;
    bubble->ShowBubble();
    bubble->BubbleClicked();
    if (bubble->lastBonus() == BonusType::Fuel) {
      sawFuel = true;
      EXPECT_LE(before, BubbleBonusManager::kFuelCap);
    }
    bubble->CloseBonusPanel();
  }
  EXPECT_TRUE(sawFuel);
  // Fuel taken at or just below the cap can carry the multiplier over it, so the bound here is
  // higher than the cap itself.
  EXPECT_LE(bubble->fuelMultiplicator, 3.0f);
  EXPECT_FLOAT_EQ(SlotAs<FuelMultiplierSource>(oil()._bubbleBonusManager)->FuelMultiplicator(),
                  bubble->fuelMultiplicator);
}

TEST_F(BoostersSceneTest, TheDrillBoostRunsThirtySecondsAndEndsWithTheRun) {
  // Ending the run raises the count from 2 to 3, and 3 is one of the counts that offer the drill
  // boost.
  PlatformPrefs::SetInt("Return_From_Game", 2);
  Load();
  StartRun();
  gm->EndGame();
  Seconds(1.5f);
  RvDrillBoost* drill = RvDrillBoost::Instance();
  ASSERT_NE(drill, nullptr);
  ASSERT_TRUE(drill->_button->activeInHierarchy()) << "offered after the run that leaves the count at 3";
  drill->ButtonCliced();
  EXPECT_TRUE(drill->bonusActive());
  EXPECT_TRUE(RunModes::Of(e.activeScene()).drillBoost);
  EXPECT_EQ(PlatformPrefs::GetInt("BoostDrillUsed"), 1);
  StartRun();
  const float fuel = oil().CurrentOilValue;
  Seconds(5.0f);
  // The boost counts in whole seconds, so after 5 s exactly 5 are gone. It must run only once the
  // run has begun, although the button was clicked on the menu.
  EXPECT_EQ(drill->currentTime, RvDrillBoost::kSeconds - 5);
  EXPECT_FLOAT_EQ(oil().CurrentOilValue, fuel) << "no drain while drilling";
  // Ended early by the run's end.
  gm->EndGame();
  Frames(2);
  EXPECT_FALSE(drill->bonusActive());
  EXPECT_FALSE(RunModes::Of(e.activeScene()).drillBoost);
}

TEST_F(BoostersSceneTest, OnTheBonusPictureEveryCubeADroneFreesPaysAndSparkles) {
  PlatformPrefs::SetInt("bonus_level_game_count", 3);
  Load();
  BonusLevelManager* bonus = BonusLevelManager::Instance();
  StartRun();
  ASSERT_TRUE(bonus->CanShowBonusLevelRV);
  RunEvents::Of(e.activeScene()).tankEmpty.Invoke();
  Frames(1);
  bonus->OnRVClicked();
  Seconds(1.5f);
  StartRun();
  ASSERT_TRUE(Find<MapCreatorEditor>()->IsBonusLevel);
  // With the arm at rest, the money and the sparkles counted below can come only from cubes the
  // drone freed.
  for (Head* h : e.FindObjectsOfType<Head>()) h->SetKinematic(true);
  DroneManager* drones = Find<DroneManager>();
  drones->OnRVTaken();
  DroneHandler* drone = drones->_currentDrone.front().Get();
  ASSERT_TRUE(drones->IsDrilling()) << "the bonus picture has cubes to aim at";
  drone->ChangeTargetDist = 100.0f;
  drone->transform().SetPosition({0.0f, 4.6f, -0.3f});
  drone->_target = drone->transform().position();
  // The three starting values are taken after the drone is parked and before time passes, so that
  // cubes, money and effects cover the same stretch.
  const float money = PlatformPrefs::GetFloat("Money");
  const int freedBefore = drone->Head->freed();
  BonusFX* fx = BonusFX::Instance();
  ASSERT_NE(fx, nullptr);
  const int plays = fx->plays();
  Seconds(1.0f);
  const int freed = drone->Head->freed() - freedBefore;
  EXPECT_GT(freed, 0) << "1 in 9 a step on a bonus level";
  // A cube pays 1 on the bonus picture, so the gain equals the number of cubes freed.
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money") - money, static_cast<float>(freed));
  EXPECT_EQ(fx->plays() - plays, freed);
}

// Each offer answers a controller button of its own while it shows, and
// only then: the d-pad steers in a run, and an open window owns the input.
TEST_F(BoostersSceneTest, AControllerTakesEachOfferWhileItShowsAndNothingBehindAWindow) {
  PlatformPrefs::SetInt("Return_From_Game", 6);
  // Enough to afford an upgrade. With an empty purse the check that nothing is bought behind the
  // panel would pass for the wrong reason.
  PlatformPrefs::SetFloat("Money", 100000.0f);
  Load();
  engine::VirtualInput& pad = e.GetSystem<engine::InputSystem>()->virtualInput();
  auto press = [&](int action) {
    // The press is followed by three frames, so the control that takes it can act and its effect
    // can settle before the test looks.
    pad.Press(action);
    Frames(3);
  };
  const RunState& run = RunState::Of(e.activeScene());

  // The bubble on the menu opens its panel, which then owns the input: its
  // Action collects, and the upgrade the menu's focus rests on is not bought.
  BubbleBonusManager* bubble = Find<BubbleBonusManager>();
  ASSERT_TRUE(bubble->_bubbleObject->activeInHierarchy());
  press(engine::InputAction::Back);
  ASSERT_TRUE(bubble->_bonusPanel->activeInHierarchy());
  EXPECT_TRUE(run.windowActive);
  const float money = PlatformPrefs::GetFloat("Money");
  press(engine::InputAction::Action);
  EXPECT_FALSE(bubble->_bonusPanel->activeInHierarchy());
  EXPECT_FALSE(run.windowActive);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), money) << "nothing bought behind the panel";

  // In a run the menu's offers rest: Down steers, it does not start a run.
  StartRun();
  press(engine::InputAction::Down);
  EXPECT_FALSE(run.EcoMode);
  // The booster button takes Action once it shows.
  auto* booster = ExcavatorBoosterController::Instance();
  Progress* progress = Progress::Instance();
  while (progress->Pr() < 40) progress->KillBlock();
  Seconds(0.3f);  // past the offer button's lock
  ASSERT_TRUE(booster->BoostButton->activeInHierarchy());
  press(engine::InputAction::Action);
  EXPECT_FALSE(booster->BoostButton->activeInHierarchy());
  EXPECT_FALSE(booster->FirstUse());
  gm->EndGame();
  Seconds(1.5f);

  // Back on the menu, Down takes the solar run the menu offers.
  RenewableRVButton* solar = Find<RenewableRVButton>();
  ASSERT_NE(solar, nullptr);
  // The run just ended changed the return count, so the offer may not be showing by itself. It is
  // shown by hand in that case, because the subject here is the controller, not the schedule.
  if (!solar->_Button->activeInHierarchy()) solar->_Button->SetActive(true);
  Seconds(0.3f);
  press(engine::InputAction::Down);
  EXPECT_TRUE(gm->CanMove());
  EXPECT_TRUE(run.EcoMode);
}

}  // namespace
}  // namespace cubedig
