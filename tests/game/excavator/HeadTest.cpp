// The digging head: contacts, the knock-loose odds, counting once, and what
// a loose cube becomes.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/InputController.h"
#include "game/run/MoveDirection.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

// Drives one bare digging head, hung at y = 50 with no arm around it, and reads the outcome from
// cube tags, the head's contact list and the level's progress count. Cases hand cubes straight to
// the contact list through Touch, run physics steps of 0.02 s and then count the loose ones; one
// case goes through real trigger contacts instead. The progress count starts 10 below the maximum
// that is set, which is why the expected figures begin at 990 for 1000.
class HeadTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    engine::GameObject& h = e.CreateGameObject("Head");
    auto& rb = h.AddComponent<engine::Rigidbody>();
    // With gravity on, the freed head would fall away from y = 50, where the contact case places
    // its cubes.
    rb.SetUseGravity(false);
    auto& trigger = h.AddComponent<engine::SphereCollider>(0.3f);
    trigger.SetIsTrigger(true);
    head = &h.AddComponent<Head>();
    // The body has to be in the list before the first frame, because SetUp checks right after that
    // frame whether the head has parked it.
    head->_rigs.emplace_back(&rb);
    h.transform().SetPosition({0, 50, 0});
    // Parking is read after exactly one frame and before SetKinematic(false) below overwrites it,
    // so StartParksTheArm sees what the head did by itself.
    e.RunFrames(1, 0.02f);
    parkedOnStart = rb.isKinematic();
    // The cases below dig as in a run, which frees the arm.
    head->SetKinematic(false);
  }
  // Static cubes far from the head, handed to it as if touched.
  std::vector<engine::GameObject*> Touch(int n, const char* tag = "Finish") {
    // Lays the cubes out in rows of 100, 2 units apart and from y = -100 down, so 0.1-wide boxes
    // neither touch each other nor reach the head's trigger. The contact list is filled by hand,
    // so these cases depend on the knock-loose step alone. Cube 250, for example, sits at x = 100,
    // y = -104.
    std::vector<engine::GameObject*> cubes;
    for (int i = 0; i < n; ++i) {
      engine::GameObject& c = e.CreateGameObject("Cube");
      c.SetTag(tag);
      c.transform().SetPosition({static_cast<float>(i % 100) * 2.0f, -100.0f - static_cast<float>(i / 100) * 2.0f, 0});
      auto& box = c.AddComponent<engine::BoxCollider>(engine::Vec3(0.1f));
      head->_colliders.emplace_back(&box);
      cubes.push_back(&c);
    }
    return cubes;
  }
  // A loose cube is recognised by its tag alone: "Finish" turns into "Player" and "Gem" into
  // "GemCollected". A cube carries one tag, so it adds at most 1 to the sum.
  static int Loose(const std::vector<engine::GameObject*>& cubes) {
    int n = 0;
    for (auto* c : cubes) n += c->CompareTag("Player") || c->CompareTag("GemCollected");
    return n;
  }
  Head* head = nullptr;
  bool parkedOnStart = false;
};

TEST_F(HeadTest, StartParksTheArm) {
  EXPECT_TRUE(parkedOnStart);
  EXPECT_EQ(head->progress.Get(), progress);
}

// Between runs the parked arm rests against the wall: what it touches stays
// in place and uncounted until the next run frees it.
TEST_F(HeadTest, AParkedHeadKnocksNothingLooseUntilFreed) {
  // The roll of 1 makes every contact a certain hit, so the only thing that can hold the 20 cubes
  // back is the parked state. Once freed, a single step takes all of them: 990 - 20 = 970.
  progress->SetMaxCount(1000);
  head->_randomRoll = 1;
  head->SetKinematic(true);
  auto cubes = Touch(20);
  e.RunFrames(30, 0.02f);
  EXPECT_EQ(Loose(cubes), 0);
  EXPECT_EQ(head->_colliders.size(), 20u) << "the touched cubes are kept for the run";
  EXPECT_EQ(progress->currentCount, 990);

  head->SetKinematic(false);
  e.RunFrames(1, 0.02f);
  EXPECT_EQ(Loose(cubes), 20);
  EXPECT_EQ(progress->currentCount, 970);
}

// The odds are checked statistically, with tolerances wide enough that a correct head practically
// never fails. For the first step 55 is about four standard deviations. Over 20 steps the
// deviation is near 30, so 120 is again about four.
TEST_F(HeadTest, KnockLooseOddsOverManySteps) {
  progress->SetMaxCount(100000);
  head->_randomRoll = 21;  // power 5 on a multiplier-1 level: 1 in 20 per step
  auto cubes = Touch(4000);
  e.RunFrames(1, 0.02f);
  const int first = Loose(cubes);
  // 4000 / 20 = 200, sd about 13.8
  EXPECT_NEAR(first, 200, 55);
  // Cubes that fell must have left the contact list and the others must have stayed in it,
  // otherwise a cube would be rolled for twice or never again.
  EXPECT_EQ(head->_colliders.size(), 4000u - static_cast<size_t>(first));
  e.RunFrames(19, 0.02f);
  // After 20 steps about 1 - (19/20)^20 = 64 % have fallen.
  EXPECT_NEAR(Loose(cubes), 2574, 120);
  EXPECT_EQ(progress->currentCount, 100000 - 10 - Loose(cubes)) << "every cube counted exactly once";
}

TEST_F(HeadTest, CertainAtTheTopPowerAndRemovedAtOnce) {
  progress->SetMaxCount(1000);
  // Rolls 1 and 2 both mean certainty: the chance is one in roll - 1, as 21 gives 1 in 20, and 1
  // is the lowest roll. The first round uses gems and the second ordinary cubes, so both tag
  // changes are covered, and the two rounds of 50 add up in the final count.
  for (int roll : {1, 2}) {
    head->_randomRoll = roll;
    auto cubes = Touch(50, roll == 1 ? "Gem" : "Finish");
    e.RunFrames(1, 0.02f);
    EXPECT_EQ(Loose(cubes), 50) << roll;
    EXPECT_TRUE(head->_colliders.empty());
    for (auto* c : cubes) EXPECT_EQ(c->tag(), roll == 1 ? "GemCollected" : "Player");
  }
  EXPECT_EQ(progress->currentCount, 990 - 100);
}

// Checks the body a cube receives when it falls. Freezing z and the x and y rotations leaves it
// free to move in the wall's plane and spin about z only, which keeps the rubble in one layer.
TEST_F(HeadTest, LooseCubeIsLightPlanarAndPopsGently) {
  progress->SetMaxCount(1000);
  head->_randomRoll = 1;
  auto cubes = Touch(200);
  // Taken before the step that moves the cubes, since the later check measures their shift towards
  // negative z from this value.
  const float z0 = cubes[0]->transform().position().z;
  e.RunFrames(1, 0.02f);
  for (auto* c : cubes) {
    auto* rb = c->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FLOAT_EQ(rb->mass(), 0.1f);
    EXPECT_EQ(rb->constraints(),
              engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
  }
  e.RunFrames(1, 0.02f);
  // The cubes are too far apart to push one another, so any sideways speed comes from the pop. The
  // largest of 200 is compared: above 0.01 shows that there is a pop, and at most 0.25 bounds
  // every cube at once.
  float maxSide = 0;
  for (auto* c : cubes) {
    maxSide = std::max(maxSide, std::abs(c->GetComponent<engine::Rigidbody>()->velocity().x));
    EXPECT_NEAR(c->transform().position().z, z0 - Head::kLooseCubeOffset, 1e-4f) << "out of the wall, then planar";
  }
  EXPECT_GT(maxSide, 0.01f);
  EXPECT_LE(maxSide, 0.25f) << "a little pop, not a throw";
}

// Of three touched cubes only the third is still active and tagged as intact, so the count drops
// by one, from 990 to 989. The other two must still leave the list, or the head would go on
// holding cubes it can no longer knock loose.
TEST_F(HeadTest, CubesNoLongerIntactAreDroppedNotCounted) {
  progress->SetMaxCount(1000);
  head->_randomRoll = 1;
  auto cubes = Touch(3);
  cubes[0]->SetTag("Player");  // a missile got it first
  cubes[1]->SetActive(false);  // hidden by a new picture
  e.RunFrames(1, 0.02f);
  EXPECT_TRUE(head->_colliders.empty());
  EXPECT_EQ(progress->currentCount, 989);
}

TEST_F(HeadTest, TriggerContactsKeepTheTouchedIntactCubes) {
  head->_randomRoll = 1 << 30;  // never knocks during this test
  head->SetKinematic(false);
  // These cubes sit 0.1 from the head's centre, well inside the 0.3 trigger, so physics itself
  // reports all four contacts. The tag alone decides which ones are kept.
  auto add = [&](engine::Vec3 p, const char* tag) {
    engine::GameObject& c = e.CreateGameObject("Cube");
    c.SetTag(tag);
    c.transform().SetPosition(p);
    c.AddComponent<engine::BoxCollider>(engine::Vec3(0.1f));
    return &c;
  };
  add({0.1f, 50, 0}, "Finish");
  add({-0.1f, 50, 0}, "Gem");
  add({0, 50.1f, 0}, "Player");
  add({0, 49.9f, 0}, "Untagged");
  e.RunFrames(2, 0.02f);
  EXPECT_EQ(head->_colliders.size(), 2u);
  // Moving the head 10 units up ends every contact, and the list has to empty with it. A stale
  // entry would let the head dig cubes it no longer touches.
  head->transform().SetPosition({0, 60, 0});
  e.RunFrames(2, 0.02f);
  EXPECT_TRUE(head->_colliders.empty());
}

struct RollCase {
  float multiplier;
  int amount, roll;
};
// The expected rolls fit multiplier × (31 - amount) with a floor of 1. A multiplier of 1.5 with
// amount 21 gives 1.5 × 10 = 15, while 0 × 31 and 0.01 × 2 both end at 1, the certain hit, instead
// of an unusable 0.
class RollTable : public ::testing::TestWithParam<RollCase> {};
TEST_P(RollTable, Formula) {
  EXPECT_EQ(Head::RandomRoll(GetParam().multiplier, GetParam().amount), GetParam().roll);
}
INSTANTIATE_TEST_SUITE_P(Cases, RollTable,
                         ::testing::Values(RollCase{1, 0, 31}, RollCase{1, 10, 21}, RollCase{1, 29, 2},
                                           RollCase{2, 0, 62}, RollCase{1.5f, 21, 15}, RollCase{0, 0, 1},
                                           RollCase{0.01f, 29, 1}));

// The roll is worked out when the game-start event fires, from the wall's current level: amount 0
// on a level with multiplier 2 gives 2 × 31 = 62. The log capture has to exist before the event,
// as it is read for both lines afterwards.
TEST_F(HeadTest, DifficultyReadsTheLevelAndLogs) {
  LevelPresetSet set;
  set.main.push_back(Preset("hard", nullptr, 2.0f));
  AddWall(set);
  e.RunFrames(1, 0.02f);
  head->_mapGenerator = wall;
  head->amount = 0;
  engine::LogCapture log;
  gm->events().OnGameStart.Invoke();
  EXPECT_EQ(head->_randomRoll, 62);
  EXPECT_TRUE(log.Contains("Level Difficulty Modifier: 2"));
  EXPECT_TRUE(log.Contains("Level Difficulty : 62"));
}

// The expected speeds follow 0.9 + 0.1 × amount, capped at 1.5: amount 5 gives 1.4, and 10 would
// give 1.9 but stops at the cap. The animator sits on a child object, so the head has to find it
// below itself.
TEST_F(HeadTest, SawSpeedFollowsPowerOnTheAnimator) {
  engine::GameObject& saw = e.CreateGameObject("Saw", &head->transform());
  auto& anim = saw.AddComponent<engine::Animator>();
  anim.AddFloat("speed", 0.0f);
  for (auto [amount, speed] : {std::pair{0, 0.9f}, {3, 1.2f}, {5, 1.4f}, {10, 1.5f}, {29, 1.5f}}) {
    head->amount = amount;
    head->UpdateRotationSpeed();
    EXPECT_NEAR(head->rotationSpeed, speed, 1e-5f);
    EXPECT_NEAR(anim.GetFloat("speed"), speed, 1e-5f);
  }
}

}  // namespace
}  // namespace cubedig::testing

namespace cubedig::testing {
namespace {

// A real arm digging into a real wall: cubes break out, fall in front of
// the wall onto the floor, and every one is counted once.
class HeadDigging : public World {};

// Builds the whole chain from stored upgrades to rubble on the floor, then compares three
// independent tallies: the progress count, the announcements and the cubes tagged loose.
TEST_F(HeadDigging, DigsAFullWallAndCubesPileOnTheFloor) {
  PlatformPrefs::SetInt("Power", 15);  // every touched cube falls
  AddGameManager();
  auto& control = gm->gameObject().AddComponent<Control>();
  auto& upgrade = gm->gameObject().AddComponent<Upgrade>();
  ArmTemplates::Configure(upgrade);
  upgrade._stickPosition = {4.5f, 0.5f, 0.0f};
  engine::GameObject& floor = e.CreateGameObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>(engine::Vec3(40.0f, 1.0f, 4.0f));
  LevelPresetSet set;
  set.main.push_back(Preset("full"));
  AddWall(set);
  PlatformPrefs::SetInt("Long", 9);
  e.RunFrames(1, 0.02f);
  upgrade.UpdateAllStage();
  e.RunFrames(1, 0.02f);
  Head* head = upgrade.PlayerHead();
  ASSERT_NE(head, nullptr);
  // The run is opened by hand here: the event sets the roll, the head is released from its parked
  // state, and canMove lets the input drive it.
  gm->events().OnGameStart.Invoke();
  head->SetKinematic(false);
  gm->state().canMove = true;
  e.CreateGameObject("Input").AddComponent<InputController>();
  control.SetHead(head->GetComponent<engine::Rigidbody>());
  ASSERT_EQ(head->_randomRoll, 2);

  // Every cube knocked loose is announced once, on the player's side.
  int announced = 0;
  // An announcement that is not on the player's side adds 1000 instead of 1, so a single wrong one
  // already breaks the later comparison with the number of loose cubes.
  gm->events().cubeKnocked.Subscribe([&announced](engine::Vec3, bool player) { announced += player ? 1 : 1000; }, &upgrade);

  // Sweep the head across the wall with the keys.
  auto& vi = input->virtualInput();
  int dug = 0;
  // Six sweeps alternate left and right; from the fourth on Down is held as well, so the head
  // reaches fresh rows instead of passing over emptied ones.
  for (int phase = 0; phase < 6; ++phase) {
    vi.ReleaseAll();
    vi.Hold(phase % 2 ? engine::InputAction::Right : engine::InputAction::Left, true);
    vi.Hold(engine::InputAction::Down, phase >= 3);
    Steps(60);
    dug = 6400 - 10 - progress->currentCount;
  }
  vi.ReleaseAll();
  EXPECT_GT(dug, 150) << "the head digs";
  // Gives the last cubes time to land before positions and speeds are checked.
  Steps(150);

  int loose = 0, outOfPlane = 0;
  for (engine::Transform* c : wall->_parent->children()) {
    if (!c->gameObject().CompareTag("Player")) continue;
    ++loose;
    const engine::Vec3 p = c->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Counted rather than checked on the spot, so a failure reports how many cubes left the plane
    // z = -kLooseCubeOffset instead of one message per cube.
    outOfPlane += std::abs(p.z + Head::kLooseCubeOffset) > 0.03f;
    EXPECT_GT(p.y, -0.1f) << "on the floor, not through it";
    EXPECT_LT(glm::length(c->gameObject().GetComponent<engine::Rigidbody>()->velocity()), 8.0f);
  }
  EXPECT_EQ(loose, 6400 - 10 - progress->currentCount) << "each loose cube counted once";
  EXPECT_EQ(announced, loose);
  // Loose cubes keep their z: they fall in front of the wall, behind the arm.
  EXPECT_EQ(outOfPlane, 0);
}

}  // namespace
}  // namespace cubedig::testing
