/*
 * Covers start-up and the long-lived helpers: the boot scene's hand-over to the next scene, the
 * default feature switches, text overrides of the configuration, and the single-instance bases
 * with the services built on them. Most tests register small scenes, load one at once and then
 * tick frames to see when an effect arrives. The feature configuration is static, so tests that
 * change it put it back. The counters in Manager and Keeper are static too and run on across
 * tests, so checks compare them with a value read beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/ConfigAssetService.h"
#include "game/foundation/ConfigOverride.h"
#include "game/foundation/FirstScene.h"
#include "game/foundation/LoadingScreen.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/Singlet.h"

namespace cubedig {

// Defined here: the registry only declares it.
struct DynamicIconChangerConfig {
  // The default of 3 tells the first registered object from the later one, which is built with 7.
  int iconSet = 3;
};

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Boot : public ::testing::Test {
 protected:
  Boot() {
    engine::Log::SetQuiet(true);
    Preloader::ResetFeatureConfiguration();
    // Registered before the other scenes, because the boot scene must get build index 0.
    RegisterBootScene(engine);
    for (const char* name : {"MainMenu", "GamePlay", "GamePlay_Transition"})
      engine.RegisterScene(name, [](engine::Scene&) {});
  }
  ~Boot() override { Preloader::ResetFeatureConfiguration(); }
  engine::Engine engine;
};

TEST_F(Boot, BootSceneIsIndexZeroLogsAndLoadsTheMenuAfterOneFrame) {
  EXPECT_EQ(engine.SceneBuildIndex("Preloader"), 0);
  engine::LogCapture log;
  engine.LoadSceneImmediate("Preloader");
  ASSERT_NE(Preloader::Instance(), nullptr);
  EXPECT_EQ(Preloader::Instance()->NextScene, "MainMenu");
  engine.Tick(kDt);  // Start: logs, then waits a frame
  // Logging is done in the first tick, but the scene change is not: the boot scene is still active
  // at this point.
  EXPECT_EQ(log.Count("LOAD SCENE"), 1u);
  EXPECT_EQ(engine.activeScene().name(), "Preloader");
  engine.RunFrames(2, kDt);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_EQ(Preloader::Instance(), nullptr) << "the boot controller went with its scene";
  EXPECT_NE(ConfigAssetService::Instance(), nullptr) << "the registry survives scene loads";
}

TEST_F(Boot, TransitionSwitchSendsBootToTheTransitionSceneWhateverNextSceneSays) {
  struct Case {
    bool transition;
    std::string next;
    std::string expected;
  };
  // The first two cases differ only in the switch. The third shows that with the switch on, even
  // MainMenu as next scene leads to GamePlay_Transition.
  for (const Case& c : {Case{false, "GamePlay", "GamePlay"}, Case{true, "GamePlay", "GamePlay_Transition"},
                        Case{true, "MainMenu", "GamePlay_Transition"}}) {
    Preloader::Transition.IsEnabled = c.transition;
    engine.LoadSceneImmediate("Preloader");
    // The instance exists only after the load, and NextScene has to be set before the first tick,
    // when boot starts running.
    Preloader::Instance()->NextScene = c.next;
    engine.RunFrames(4, kDt);
    EXPECT_EQ(engine.activeScene().name(), c.expected) << c.transition << " " << c.next;
  }
}

TEST_F(Boot, ShippedDefaults) {
  using P = Preloader;
  // The fixture has just reset the configuration, so these are the defaults even if an earlier
  // test changed something.
  EXPECT_TRUE(P::ShopConfig.UpgradeShop);
  EXPECT_TRUE(P::ShopConfig.SkinShop);
  EXPECT_TRUE(P::ShopConfig.LengthUpgrades.empty());
  EXPECT_TRUE(P::OptimizationConfig.IsEnabled);
  EXPECT_TRUE(P::OptimizationConfig.UseQuilloFrequency);
  EXPECT_TRUE(P::DuelFightModeConfig.IsEnabled);
  EXPECT_TRUE(P::ABTestConfig.NewInput);
  EXPECT_FLOAT_EQ(P::ABTestConfig.MovementSpeedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(P::WallGemsConfig.GemsValueMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(P::CameraConfig.x, 0.0f);
  EXPECT_FLOAT_EQ(P::CameraConfig.y, 2.5f);
  EXPECT_FLOAT_EQ(P::CameraConfig.z, -9.0f);
  EXPECT_EQ(P::CityBuilderBalanceConfig.BalanceOption, 0);
  EXPECT_EQ(P::BonusLevelConfig.GamesBetweenBonusLevels, 0);
  // Switches that must be off unless someone turns them on. A new feature that is off by default
  // belongs in this list.
  for (bool off : {P::ABTestConfig.RVStartBoost, P::ABTestConfig.Boosters, P::ABTestConfig.MultiplierButton,
                   P::ABTestConfig.RVBoosters, P::ABTestConfig.UpgradeRV, P::ShopConfig.ShopMissions,
                   P::ShopConfig.MultipleSaw, P::ShopConfig.SkinWithUniqueIncrement, P::ShopConfig.DrillingDrone,
                   P::HouseLevelConfig.IsEnabled, P::BonusLevelConfig.IsEnabled,
                   P::BonusLevelConfig.UpgradedMachine, P::TapControlConfig.IsEnabled,
                   P::WallGemsConfig.IsEnabled, P::OnboardingConfig.IsEnabled, P::CityBuilderConfig.IsEnabled,
                   P::EnvironmentConfig.IsEnabled, P::LotteryRVConfig.IsEnabled,
                   P::StartingPositionConfig.IsEnabled, P::MinecraftLevelConfig.IsEnabled,
                   P::RailDigging.IsEnabled, P::ShowLevelAtBeginning.IsEnabled,
                   P::StartRVConfig.TemporaryDrillBoost, P::Transition.IsEnabled, P::DrawYourOwnLevel.IsEnabled,
                   P::ChestRoomConfig.IsEnabled, P::EnhancedIncremental.IsEnabled,
                   P::BetterUpgradeScaling.IsEnabled, P::BetterWinScreen.IsEnabled,
                   P::RenewableEnergyBooster.IsEnabled, P::SkinsByRV.IsEnabled, P::FSSoonerConfig.IsEnabled,
                   P::MouthpiecesGameplay.IsEnabled, P::DifferentHeads.IsEnabled, P::ExcavationMode.IsEnabled,
                   P::FlyingBonusLevel.IsEnabled, P::NewGamePlus.IsEnabled, P::UIRetake.IsEnabled})
    EXPECT_FALSE(off);
}

TEST(ConfigOverrideTest, SetsFieldsOfEveryKind) {
  Preloader::ResetFeatureConfiguration();
  std::string error;
  EXPECT_TRUE(ApplyConfigOverride("CityBuilderConfig.IsEnabled=true", error)) << error;
  // Bools accept 0 as well as the words true and false.
  EXPECT_TRUE(ApplyConfigOverride("OptimizationConfig.IsEnabled=0", error)) << error;
  EXPECT_TRUE(ApplyConfigOverride("CityBuilderBalanceConfig.BalanceOption=9", error)) << error;
  EXPECT_TRUE(ApplyConfigOverride("ABTestConfig.MovementSpeedMultiplier=1.75", error)) << error;
  EXPECT_TRUE(ApplyConfigOverride("CameraConfig.z=-12", error)) << error;
  // The space before 30 is tolerated, and the result is still 10, 20, 30.
  EXPECT_TRUE(ApplyConfigOverride("ShopConfig.LengthUpgrades=10,20, 30", error)) << error;
  // The second form takes name and value separately. A single number becomes a list with one
  // element.
  EXPECT_TRUE(ApplyConfigOverride("ShopConfig.FuelUpgrades", "5", error)) << error;
  EXPECT_TRUE(Preloader::CityBuilderConfig.IsEnabled);
  EXPECT_FALSE(Preloader::OptimizationConfig.IsEnabled);
  EXPECT_EQ(Preloader::CityBuilderBalanceConfig.BalanceOption, 9);
  EXPECT_FLOAT_EQ(Preloader::ABTestConfig.MovementSpeedMultiplier, 1.75f);
  EXPECT_FLOAT_EQ(Preloader::CameraConfig.z, -12.0f);
  EXPECT_EQ(Preloader::ShopConfig.LengthUpgrades, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(Preloader::ShopConfig.FuelUpgrades, (std::vector<int>{5}));
  // An empty value is valid for a list and clears it, whereas an empty item between two commas is
  // rejected in the next test.
  EXPECT_TRUE(ApplyConfigOverride("ShopConfig.LengthUpgrades=", error)) << error;
  EXPECT_TRUE(Preloader::ShopConfig.LengthUpgrades.empty());
  // No fixture cleans up after this test, so it restores the shared configuration itself.
  Preloader::ResetFeatureConfiguration();
  EXPECT_FALSE(Preloader::CityBuilderConfig.IsEnabled);
}

TEST(ConfigOverrideTest, RejectsWhatIsWrongAndChangesNothing) {
  Preloader::ResetFeatureConfiguration();
  struct Case {
    const char* assignment;
    // Part of the text that the error must contain, so the wording around it can change freely.
    const char* mentions;
  };
  // The first two entries lack the equals sign or the dot and get the expected form as a hint.
  // 99999999999 does not fit a 32-bit int, and nan is refused although it is a floating-point
  // value. The negative entries are well-formed numbers that fail the range rule. The last entry
  // shows that object names are case-sensitive.
  const Case cases[] = {
      {"CityBuilderConfig.IsEnabled", "Object.Field=value"},
      {"IsEnabled=true", "Object.Field=value"},
      {"Nope.IsEnabled=true", "unknown configuration object 'Nope'"},
      {"ShopConfig.Nope=true", "ShopConfig has no field 'Nope'"},
      {"ShopConfig.UpgradeShop=maybe", "ShopConfig.UpgradeShop is a bool"},
      {"CityBuilderBalanceConfig.BalanceOption=1.5", "is an int"},
      {"CityBuilderBalanceConfig.BalanceOption=99999999999", "is an int"},
      {"ABTestConfig.MovementSpeedMultiplier=fast", "is a float"},
      {"ABTestConfig.MovementSpeedMultiplier=nan", "is a float"},
      {"ShopConfig.LengthUpgrades=10,,30", "is an int array"},
      {"ShopConfig.LengthUpgrades=10,x", "is an int array"},
      {"ShopConfig.LengthUpgrades=-5", "0 or more"},
      {"ShopConfig.FuelUpgrades=10,-1", "0 or more"},
      {"BonusLevelConfig.GamesBetweenBonusLevels=-2", "0 or more"},
      {"shopconfig.UpgradeShop=false", "unknown configuration object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ApplyConfigOverride(c.assignment, error)) << c.assignment;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.assignment << " -> " << error;
  }
  // These fields were all targets of rejected assignments above, so they would show a value that
  // was stored before it was checked.
  EXPECT_TRUE(Preloader::ShopConfig.UpgradeShop);
  EXPECT_EQ(Preloader::CityBuilderBalanceConfig.BalanceOption, 0);
  EXPECT_TRUE(Preloader::ShopConfig.LengthUpgrades.empty());
  // Pins the number of fields that can be overridden. Adding or removing one means changing this
  // count.
  EXPECT_EQ(ConfigOverrideFields().size(), 59u);
}

// ---- single-instance bases

class Manager : public SingletonMB<Manager> {
 public:
  int destroyedSpecific = 0;
  // Static, so it can still be read after the instance that raised it has been destroyed.
  static inline int specificCalls = 0;
  void OnDestroySpecific() override { ++specificCalls; }
};

class Keeper : public Singlet<Keeper> {
 public:
  // Counts over all instances, which shows whether a duplicate ran its own awake step.
  static inline int awakened = 0;
  void AwakeSpecific() override { ++awakened; }
};

// Unlike Boot, this fixture registers no scenes, so each test starts with an empty engine and
// defines what it needs.
class Singletons : public ::testing::Test {
 protected:
  Singletons() { engine::Log::SetQuiet(true); }
  engine::Engine engine;
};

TEST_F(Singletons, MissingIsNullAndSilent) {
  engine.RegisterScene("Empty", [](engine::Scene&) {});
  engine.LoadSceneImmediate("Empty");
  engine::LogCapture log;
  // Asked twice, because a repeated miss has to stay as quiet as the first one.
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Singletons, TwoManagersWarnWithTheTypeNameAndOneIsReturned) {
  engine.RegisterScene("Two", [](engine::Scene& s) {
    s.engine().CreateGameObject("a").AddComponent<Manager>();
    s.engine().CreateGameObject("b").AddComponent<Manager>();
  });
  engine.LoadSceneImmediate("Two");
  // Capturing starts after the scene is loaded, so the warning has to come from the Instance()
  // call itself.
  engine::LogCapture log;
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "There is more than one manager of this type in this scene : Manager"));
  // With two candidates the choice must not change between calls.
  EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(Singletons, AfterASceneLoadTheNewScenesManagerIsFound) {
  engine.RegisterScene("A", [](engine::Scene& s) { s.engine().CreateGameObject("a").AddComponent<Manager>(); });
  engine.RegisterScene("B", [](engine::Scene& s) { s.engine().CreateGameObject("b").AddComponent<Manager>(); });
  engine.LoadSceneImmediate("A");
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "a");
  // The static counter may already hold calls from other tests, so only the increase is checked.
  const int before = Manager::specificCalls;
  // LoadScene only requests the change and the tick carries it out. The old manager is then
  // destroyed, running its hook once, and the lookup must not hand out the earlier pointer.
  engine.LoadScene("B");
  engine.Tick(kDt);
  EXPECT_EQ(Manager::specificCalls, before + 1);
  Manager* second = Manager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "b");
}

TEST_F(Singletons, DestroyedOrInactiveManagerIsNotReturned) {
  engine.RegisterScene("A", [](engine::Scene& s) { s.engine().CreateGameObject("a").AddComponent<Manager>(); });
  engine.LoadSceneImmediate("A");
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  // Destruction is completed by a later tick, so the lookup is tried both before and after that
  // tick.
  engine.Destroy(&m->gameObject());
  EXPECT_EQ(Manager::Instance(), nullptr) << "pending destruction counts as gone";
  engine.Tick(kDt);
  EXPECT_EQ(Manager::Instance(), nullptr);
  engine::GameObject& hidden = engine.CreateGameObject("hidden");
  // Deactivated before the component is added, so the manager is on an inactive object from the
  // beginning and the lookup has to pass over it.
  hidden.SetActive(false);
  hidden.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager::SetActive(true);  // nothing to activate: no instance
  hidden.SetActive(true);
  ASSERT_NE(Manager::Instance(), nullptr);
  // The static call acts on the current instance's game object, which is the one created as
  // hidden.
  Manager::SetActive(false);
  EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(Singletons, QuittingFlagIsSetOnShutdown) {
  engine.RegisterScene("A", [](engine::Scene& s) { s.engine().CreateGameObject("a").AddComponent<Manager>(); });
  engine.LoadSceneImmediate("A");
  EXPECT_FALSE(Manager::IsQuitting());
  // Shut down by hand, so the flag can be checked while the engine object still exists.
  engine.Shutdown();
  EXPECT_TRUE(Manager::IsQuitting());
}

TEST_F(Singletons, SecondSingletRemovesItselfAndTheFirstSurvivesLoads) {
  engine.RegisterScene("A", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.BuildTree([&] {
      e.CreateGameObject("first").AddComponent<Keeper>().dontDestroyOnLoad = true;
      e.CreateGameObject("second").AddComponent<Keeper>().dontDestroyOnLoad = true;
    });
  });
  engine.RegisterScene("B", [](engine::Scene&) {});
  const int awakened = Keeper::awakened;
  engine.LoadSceneImmediate("A");
  // Two keepers were created but the count rises by one: the duplicate does not run AwakeSpecific.
  EXPECT_EQ(Keeper::awakened, awakened + 1);
  ASSERT_NE(Keeper::Instance(), nullptr);
  EXPECT_EQ(Keeper::Instance()->gameObject().name(), "first");
  // The duplicate component is gone after this tick.
  engine.Tick(kDt);
  engine::GameObject* second = engine.Find("second");
  ASSERT_NE(second, nullptr) << "the duplicate's object stays";
  EXPECT_EQ(second->GetComponent<Keeper>(), nullptr);
  engine.LoadScene("B");
  engine.Tick(kDt);
  ASSERT_NE(Keeper::Instance(), nullptr);
  EXPECT_EQ(Keeper::Instance()->gameObject().name(), "first");
  // The duplicate set dontDestroyOnLoad as well, but it gave way to the first, so its leftover
  // object is unloaded with scene A.
  EXPECT_EQ(engine.Find("second"), nullptr);
}

TEST_F(Singletons, ConfigAssetServiceRegistersOnceAndKeepsTheFirst) {
  engine.RegisterScene("A", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.BuildTree([&] {
      auto& svc = e.CreateGameObject("svc").AddComponent<ConfigAssetService>();
      // Handed to the service as a field here and found again below through the type of the
      // requested pointer.
      svc.dynamicIconChangerConfig = std::make_shared<DynamicIconChangerConfig>();
    });
  });
  engine.LoadSceneImmediate("A");
  ConfigAssetService* svc = ConfigAssetService::Instance();
  ASSERT_NE(svc, nullptr);
  EXPECT_TRUE(ConfigAssetService::IsInit());
  std::shared_ptr<DynamicIconChangerConfig> icons;
  ASSERT_TRUE(svc->TryGetService(icons));
  EXPECT_EQ(icons->iconSet, 3);
  // One object is kept per type, so this second one with 7 is ignored and the lookup still gives
  // 3.
  svc->AddService(std::make_shared<DynamicIconChangerConfig>(DynamicIconChangerConfig{7}));
  svc->TryGetService(icons);
  EXPECT_EQ(icons->iconSet, 3) << "the first registration stays";
  // Starts out non-null on purpose: a failed lookup must clear the caller's pointer and not leave
  // the old value in it.
  std::shared_ptr<int> none = std::make_shared<int>(1);
  EXPECT_FALSE(svc->TryGetService(none));
  EXPECT_EQ(none, nullptr);
  engine.LoadSceneImmediate("A");  // a second registry removes itself
  EXPECT_EQ(ConfigAssetService::Instance(), svc);
}

TEST_F(Singletons, FirstSceneGoesToTheMenuAndLoadingScreenRestartsItsPanel) {
  engine.RegisterScene("Start", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.BuildTree([&] {
      e.CreateGameObject("first").AddComponent<FirstScene>();
      auto& ls = e.CreateGameObject("loading").AddComponent<LoadingScreen>();
      ls.panel = &e.CreateGameObject("panel", &ls.transform());
    });
  });
  engine.RegisterScene("MainMenu", [](engine::Scene&) {});
  engine.LoadSceneImmediate("Start");
  LoadingScreen* ls = LoadingScreen::Instance();
  ASSERT_NE(ls, nullptr);
  // Hide and Show are tried before the first tick, because that tick makes FirstScene leave for
  // the menu.
  ls->Hide();
  EXPECT_FALSE(ls->panel->activeSelf());
  ls->Show();
  EXPECT_TRUE(ls->panel->activeSelf());
  engine.Tick(kDt);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
}  // namespace cubedig
