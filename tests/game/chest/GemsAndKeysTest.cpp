// Gems in the wall and the chest key in front of it: how many gems a wall of
// a given size gets, the pool across builds, the three-minute key gate with
// its saved time (fresh, damaged, from the future), the key's place, the
// pickup and the key bar, and the gem counter and panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/chest/ChestRoomKeysManager.h"
#include "game/chest/GemShopView.h"
#include "game/chest/GemSpawner.h"
#include "game/chest/GemsCounter.h"
#include "game/chest/KeyCanvas.h"
#include "game/chest/KeyCollectable.h"
#include "game/chest/SaveKeys.h"
#include "game/excavator/Head.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/scenes/GamePlayChest.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using namespace std::chrono;
namespace T = engine::DotNetTicks;

// Sixty of these steps make one second of game time; the key bar test counts its three seconds in
// them.
constexpr float kDt = 1.0f / 60.0f;
// The times in these tests are this instant plus a fixed offset, so a saved time can be compared
// exactly, as text.
const T::TimePoint kT0{seconds(1740823200)};  // 2025-03-01 10:00 UTC

// Gives each test a small scene with one spawner on it. Most tests call the spawner directly and
// then read the cubes' tags, its pool, its key and the saved time.
class GemsAndKeysTest : public ::testing::Test {
 protected:
  // Switches and clock are set before the scene loads, so whatever the load runs already sees
  // them.
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    Preloader::WallGemsConfig.IsEnabled = true;
    Preloader::ChestRoomConfig.IsEnabled = true;
    engine::Log::SetQuiet(true);
    // With an offset other than zero, local time and UTC lie an hour apart, so a mix-up of the two
    // would shift a time instead of going unnoticed.
    e.wallClock().SetUtcOffsetMinutes(60);
    e.wallClock().Set(kT0);
    e.RegisterScene("GamePlay", [this](engine::Scene&) {
      engine::GameObject& map = e.CreateGameObject("Cubes");
      spawner = &map.AddComponent<GemSpawner>();
      spawner->_brick = engine::Prefab{"Gem", [](engine::GameObject&) {}};
      spawner->_key = engine::Prefab{"Key", [](engine::GameObject& g) { g.SetName("TestKey"); }};
    });
    e.LoadSceneImmediate("GamePlay");
  }
  // The switches are shared by all tests in the process. They are reset after the shutdown, so
  // objects being torn down still see the values they ran with.
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Builds a row of cubes under a new "Wall", cube i at i times the step: with the default step,
  // cube 3 is at x = 0.3. Earlier walls stay in the scene, which owns the cubes behind the
  // returned pointers.
  std::vector<engine::Transform*> Cubes(int n, engine::Vec3 step = {0.1f, 0, 0}) {
    std::vector<engine::Transform*> out;
    engine::GameObject& parent = e.CreateGameObject("Wall");
    for (int i = 0; i < n; ++i) {
      engine::GameObject& c = e.CreateGameObject("Cube", &parent.transform());
      c.SetTag("Finish");
      c.transform().SetPosition(step * static_cast<float>(i));
      out.push_back(&c.transform());
    }
    return out;
  }
  // The spawner marks a chosen cube by changing its tag from "Finish" to "Gem", so counting a tag
  // tells how many cubes were picked.
  static int Tagged(const std::vector<engine::Transform*>& cubes, const char* tag) {
    return static_cast<int>(std::count_if(cubes.begin(), cubes.end(),
                                          [tag](engine::Transform* t) { return t->gameObject().CompareTag(tag); }));
  }
  // The pool also keeps gems that are switched off for later use, so its size is not the number on
  // view. Dead references are skipped.
  int ShownGems() const {
    int n = 0;
    for (const auto& ref : spawner->_bricksPool)
      if (engine::GameObject* g = ref.Get(); g && g->activeSelf()) ++n;
    return n;
  }
  std::string Saved() const { return PlatformPrefs::GetString(ChestKeys::LastKeySpawn); }
  // The exact text expected in the save. Comparing text checks the format along with the instant.
  static std::string Stamp(T::TimePoint t) { return T::Format(T::ToBinaryLocal(t)); }
  void Frames(int n) { e.RunFrames(n, kDt); }

  // Declared before the engine and so destroyed after it: the directory is still there while the
  // engine shuts down.
  testing::TempDataDir data;
  engine::Engine e{5};
  // Owned by the scene and set when "GamePlay" loads; not to be used after the shutdown.
  GemSpawner* spawner = nullptr;
};

// Each full 300 cubes earn one draw, and the rest earn nothing: 599 cubes still give one. Draws
// may hit the same cube, so the count is a range and not a fixed number.
TEST_F(GemsAndKeysTest, OneGemDrawPerFullThreeHundredCubes) {
  struct Case {
    int cubes, least, most;
  };
  // 900 cubes make three draws, which leave one gem if all hit the same cube. 3000 make ten; the
  // lower bound of 8 leaves room for two repeats, as more are very unlikely.
  for (const Case c : {Case{0, 0, 0}, Case{299, 0, 0}, Case{300, 1, 1}, Case{599, 1, 1}, Case{900, 1, 3},
                       Case{3000, 8, 10}}) {
    SCOPED_TRACE(c.cubes);
    const auto cubes = Cubes(c.cubes);
    spawner->SpawnGems(cubes);
    const int gems = Tagged(cubes, "Gem");
    // A draw that repeats is lost, never redrawn.
    EXPECT_GE(gems, c.least);
    EXPECT_LE(gems, c.most);
    // The spawner is the same for every case, so this also fails if gems of the previous wall are
    // still showing.
    EXPECT_EQ(ShownGems(), gems);
    for (engine::Transform* cube : cubes) {
      if (!cube->gameObject().CompareTag("Gem")) continue;
      ASSERT_EQ(cube->childCount(), 1);
      engine::Transform* gem = cube->GetChild(0);
      EXPECT_EQ(gem->gameObject().name(), "Gem(Clone)") << "the selling zone finds the gem by this name";
      EXPECT_EQ(gem->localPosition(), engine::Vec3(0));
      EXPECT_EQ(gem->localScale(), engine::Vec3(1));
    }
  }
}

// 900 cubes bring up to three gems and 600 up to two. Repeated draws may leave the first pool with
// a single gem, so the second wall may still grow it to two, which is why the limit is the larger
// of both.
TEST_F(GemsAndKeysTest, GemsArePooledAcrossBuilds) {
  const auto first = Cubes(900);
  spawner->SpawnGems(first);
  const size_t pooled = spawner->_bricksPool.size();
  const auto second = Cubes(600);
  spawner->SpawnGems(second);
  // The first wall's gems were taken off and reused, none added beyond need.
  EXPECT_LE(spawner->_bricksPool.size(), std::max<size_t>(pooled, 2));
  EXPECT_EQ(ShownGems(), Tagged(second, "Gem"));
  // A reused gem must move to its new cube; one left under an old cube would show up as a child
  // here.
  for (engine::Transform* cube : first) EXPECT_EQ(cube->childCount(), 0);
}

// The first case turns both features off; the second leaves them on, so that the duel alone has to
// stop gems and key.
TEST_F(GemsAndKeysTest, NoGemsAndNoKeyWhereTheyDoNotBelong) {
  struct Case {
    const char* name;
    bool gemsOn, chestOn, duel;
  };
  for (const Case c : {Case{"switches off", false, false, false}, Case{"a duel", true, true, true}}) {
    SCOPED_TRACE(c.name);
    Preloader::WallGemsConfig.IsEnabled = c.gemsOn;
    Preloader::ChestRoomConfig.IsEnabled = c.chestOn;
    // The scene is not reloaded between cases, so each one writes all three settings again.
    RunState::Of(e.activeScene()).IsDuelMode = c.duel;
    // An hour-old time makes a key overdue. Without it the three-minute gate would hold the key
    // back and the case would show nothing.
    PlatformPrefs::SetString(ChestKeys::LastKeySpawn, Stamp(kT0 - hours(1)));
    const auto cubes = Cubes(900);
    // Goes through the event and not through SpawnGems and SpawnKey, because whether to spawn at
    // all is what is being tested.
    RunEvents::Of(e.activeScene()).wallReady.Invoke(cubes);
    EXPECT_EQ(Tagged(cubes, "Gem"), 0);
    EXPECT_EQ(ShownGems(), 0);
    // The opponent's head would collect the player's key.
    EXPECT_FALSE(spawner->key);
    EXPECT_EQ(Saved(), Stamp(kT0 - hours(1))) << "the key clock is not touched";
  }
}

// With no saved time the first build places nothing and starts the clock. The limit is inclusive:
// nothing at 2:59, a key at exactly 3:00.
TEST_F(GemsAndKeysTest, TheFirstKeyComesThreeMinutesAfterAFreshSave) {
  const auto cubes = Cubes(50);
  spawner->SpawnKey(cubes);
  EXPECT_FALSE(spawner->key);
  EXPECT_EQ(Saved(), Stamp(kT0));

  // The attempt at 2:59 must leave the saved time alone. If it restarted the clock, the key one
  // second later would not come.
  e.wallClock().Advance(minutes(2) + seconds(59));
  spawner->SpawnKey(cubes);
  EXPECT_FALSE(spawner->key) << "two builds within three minutes: no second key";

  e.wallClock().Advance(seconds(1));
  spawner->SpawnKey(cubes);
  ASSERT_TRUE(spawner->key);
  // Placing a key moves the saved time to now, so the next one is again three minutes away.
  EXPECT_EQ(Saved(), Stamp(e.wallClock().Now()));
  engine::GameObject* placed = spawner->key.Get();

  // The next build takes the old key away and, so soon, places none.
  spawner->SpawnKey(cubes);
  EXPECT_FALSE(spawner->key);
  // The spawner's reference is empty at once, but the object itself may last until the end of the
  // frame, so one frame runs before the search.
  Frames(1);
  EXPECT_EQ(e.Find("TestKey"), nullptr);
  (void)placed;
}

TEST_F(GemsAndKeysTest, AnUnusableSavedTimeCountsAsNowAndIsRewritten) {
  // Each entry is unusable in its own way: a valid time five hours ahead, text that is no number,
  // a number one tick above the largest, and no text at all.
  const std::pair<const char*, std::string> cases[] = {
      {"the clock was moved back", Stamp(kT0 + hours(5))},
      {"damaged text", "12ab"},
      {"ticks past the last year", std::to_string(static_cast<int64_t>(T::kKindUtc | (T::kMaxTicks + 1)))},
      {"empty", ""},
  };
  const auto cubes = Cubes(10);
  for (const auto& [name, saved] : cases) {
    SCOPED_TRACE(name);
    // The previous case moved the clock on by three minutes, so it is put back before the next
    // comparison with kT0.
    e.wallClock().Set(kT0);
    PlatformPrefs::SetString(ChestKeys::LastKeySpawn, saved);
    spawner->SpawnKey(cubes);
    EXPECT_FALSE(spawner->key);
    EXPECT_EQ(Saved(), Stamp(kT0));
    // Not blocked until that future date: three minutes, as after any key.
    e.wallClock().Advance(minutes(3));
    spawner->SpawnKey(cubes);
    EXPECT_TRUE(spawner->key);
  }
}

// Cubes at (0, 0) and (2, 4) have their mean at (1, 2); dividing their sum by a fixed five would
// give (0.4, 0.8).
TEST_F(GemsAndKeysTest, TheKeySitsAtTheMeanOfThePickedCubes) {
  PlatformPrefs::SetString(ChestKeys::LastKeySpawn, Stamp(kT0 - hours(1)));
  // Fewer than five cubes: the mean of those there are, not the sum over 5.
  const auto two = Cubes(2, {2.0f, 4.0f, 0.0f});
  spawner->SpawnKey(two);
  ASSERT_TRUE(spawner->key);
  const engine::Vec3 at = spawner->key->transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.y, 2.0f, 1e-5f);

  // Five of many: within their span, and the clock restarts.
  e.wallClock().Advance(minutes(3));
  const auto row = Cubes(40, {1.0f, 0.0f, 0.0f});
  spawner->SpawnKey(row);
  ASSERT_TRUE(spawner->key);
  // The lowest five give (0+1+2+3+4)/5 = 2 and the highest (35+36+37+38+39)/5 = 37. A cube picked
  // twice could fall outside these bounds. The small margin is for rounding.
  EXPECT_GE(spawner->key->transform().position().x, 2.0f - 1e-4f);  // the mean of 5 distinct of 0..39
  EXPECT_LE(spawner->key->transform().position().x, 37.0f + 1e-4f);

  // No cube: no key, and the clock keeps its time for the next wall.
  e.wallClock().Advance(minutes(3));
  const std::string before = Saved();
  // A key is due here, so only the empty wall prevents it. The key of the row before is still
  // taken away.
  spawner->SpawnKey({});
  EXPECT_FALSE(spawner->key);
  EXPECT_EQ(Saved(), before);
}

// Adds the real key prefab, the keys manager and three colliders to the scene. The tests call the
// key's trigger method themselves, so nothing has to move or overlap.
class KeyPickupTest : public GemsAndKeysTest {
 protected:
  void SetUp() override {
    GemsAndKeysTest::SetUp();
    keys = &e.CreateGameObject("Keys").AddComponent<ChestRoomKeysManager>();
    // Counts the announcements, to tell one pickup from two even where the saved total is not
    // looked at.
    engine::Listen(keys->onKeyCollected, *keys, [this] { ++heard; });
    key = e.Instantiate(KeyPrefab(), engine::Vec3(0), engine::Rotation::Identity()).GetComponent<KeyCollectable>();
    engine::GameObject& headGo = e.CreateGameObject("Head");
    head = &headGo.AddComponent<engine::SphereCollider>(0.3f);
    headGo.AddComponent<Head>();
    // The saw has a collider but no Head of its own; the Head sits on its parent. The key must
    // look upwards to accept it.
    engine::GameObject& saw = e.CreateGameObject("Saw Head", &headGo.transform());
    sawCollider = &saw.AddComponent<engine::SphereCollider>(0.2f);
    other = &e.CreateGameObject("Cube").AddComponent<engine::SphereCollider>(0.1f);
    Frames(1);
  }
  ChestRoomKeysManager* keys = nullptr;
  KeyCollectable* key = nullptr;
  engine::SphereCollider* head = nullptr;
  engine::SphereCollider* sawCollider = nullptr;
  engine::SphereCollider* other = nullptr;
  int heard = 0;
};

TEST_F(KeyPickupTest, OnlyAHeadCollectsTheKeyAndOnlyOnce) {
  // Starts at one and not at zero, so that adding to the total differs from setting it: 1 becomes
  // 2.
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 1);
  // The plain pointer dangles once the key is destroyed; this reference turns empty and can still
  // be asked.
  engine::Ref<KeyCollectable> ref(key);
  key->OnTriggerEnter(*other);
  EXPECT_FALSE(key->_collected) << "a cube is not a head";
  // One of the extra saws counts: it belongs to the head.
  key->OnTriggerEnter(*sawCollider);
  // A second touch before the frame ends still finds the key object alive, so the key itself has
  // to remember that it was collected.
  key->OnTriggerEnter(*head);
  EXPECT_EQ(PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey), 2);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(key->keyCollider->enabled());
  Frames(1);
  EXPECT_FALSE(ref) << "the key is gone";
  EXPECT_NE(e.Find("KeyBurst"), nullptr) << "a burst is left where it was";
}

TEST_F(KeyPickupTest, TheKeyBarShowsTheKeysHeldForThreeSeconds) {
  engine::GameObject& barGo = e.CreateGameObject("KeyCanvas");
  // Kept inactive until its root and slots are filled in, so the bar does not wake up with empty
  // fields.
  barGo.SetActive(false);
  engine::GameObject& root = e.CreateGameObject("Root", &barGo.transform());
  auto& bar = barGo.AddComponent<KeyCanvas>();
  bar.root = &root;
  for (int i = 0; i < 3; ++i) {
    bar.disabledKeys.emplace_back(&e.CreateGameObject("Off", &root.transform()));
    bar.enableKeys.emplace_back(&e.CreateGameObject("On", &root.transform()));
  }
  barGo.SetActive(true);
  Frames(1);
  EXPECT_FALSE(root.activeSelf());

  // Two keys are held and the call adds one, so all three slots must be lit.
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 2);
  keys->ComputeKeyCollected(0);  // the third key
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(bar.enableKeys[i]->activeSelf()) << i;
    EXPECT_FALSE(bar.disabledKeys[i]->activeSelf()) << i;
  }
  EXPECT_TRUE(root.activeSelf());
  e.RunFrames(120, kDt);
  // A later pickup starts the three seconds again.
  keys->ComputeKeyCollected(0);
  // Now four seconds after the first pickup but two after the second. Without a restart the bar
  // would have gone at three.
  e.RunFrames(120, kDt);
  EXPECT_TRUE(root.activeSelf());
  // 66 more frames bring the second wait to 3.1 seconds, a little past the limit so that frame
  // rounding does not matter.
  e.RunFrames(66, kDt);
  EXPECT_FALSE(root.activeSelf());

  // A bar for one key held: the first slot lit, the others dark.
  PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, 0);
  keys->ComputeKeyCollected(0);
  EXPECT_TRUE(bar.enableKeys[0]->activeSelf());
  EXPECT_FALSE(bar.enableKeys[1]->activeSelf());
  EXPECT_TRUE(bar.disabledKeys[1]->activeSelf());
}

// The table follows one rule: wall gems must be on, and either the city is on or the money value
// of a gem is zero.
TEST_F(GemsAndKeysTest, TheGemCounterShowsOnlyWhereGemsAreACurrency) {
  struct Case {
    const char* name;
    bool gems, city;
    float value;
    bool shown;
  };
  const Case cases[] = {
      {"gems pay money", true, false, 1.0f, false},
      {"gems pay gems", true, false, 0.0f, true},
      {"gems feed the city", true, true, 1.0f, true},
      {"no wall gems", false, true, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preloader::WallGemsConfig.IsEnabled = c.gems;
    Preloader::CityBuilderConfig.IsEnabled = c.city;
    Preloader::WallGemsConfig.GemsValueMultiplier = c.value;
    // Each case gets a new counter, created after the switches are set.
    engine::GameObject& go = e.CreateGameObject("GemsCounter");
    auto& counter = go.AddComponent<GemsCounter>();
    counter.text = &e.CreateGameObject("Amount", &go.transform()).AddComponent<engine::Label>();
    Frames(1);
    EXPECT_EQ(go.activeSelf(), c.shown);
    if (c.shown) {
      Balances::AddGems(e.activeScene(), 1234);
      EXPECT_EQ(counter.text->text(), "1.2k") << "follows every change, in the shared number form";
      // Gives the gems back so that the next case starts from the same balance; 1234 would
      // otherwise add up.
      Balances::SpendGems(e.activeScene(), 1234);
    }
    e.Destroy(&go);
    Frames(1);
  }
}

// Two presses in a row give 20 + 20 = 40 at once, with no frame run between them.
TEST_F(GemsAndKeysTest, TheGemPanelGrantsTwentyAtThePress) {
  engine::GameObject& panel = e.CreateGameObject("GemShop");
  panel.SetActive(false);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& shop = panel.AddComponent<GemShopView>();
  shop._canvas = &group;
  shop._openButton = &e.CreateGameObject("OpenGems");
  panel.SetActive(true);
  EXPECT_FALSE(shop.IsShown());
  EXPECT_EQ(group.alpha(), 0.0f);
  EXPECT_FALSE(shop._openButton->activeSelf()) << "the menu offers no button for it";
  shop.ShowPanel();
  EXPECT_TRUE(shop.IsShown());
  // Showing the panel sets this flag on the run and hiding it must clear it again, or the
  // shortcuts would stay blocked.
  EXPECT_TRUE(RunState::Of(e.activeScene()).windowActive) << "the menu's shortcuts wait";
  EXPECT_TRUE(group.interactable);
  EXPECT_EQ(group.alpha(), 1.0f);
  shop.BuyWithRV();
  shop.BuyWithRV();
  EXPECT_EQ(Balances::Gems(), 40);
  shop.Hide();
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(RunState::Of(e.activeScene()).windowActive);
}

}  // namespace
}  // namespace cubedig
