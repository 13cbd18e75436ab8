// Rail digging: the rail arm fitted to each length stage (track, travel,
// pieces, the stage-up sparkle), its carriage on the rail, and the scene
// pieces that exist only with the rail switch.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/rails/RailArm.h"
#include "game/level/rails/RailObject.h"
#include "game/level/rails/RailSizeHandler.h"
#include "game/level/rails/RailsSpriteSwitcher.h"
#include "game/level/rails/RailsXConstraint.h"
#include "game/run/RunEvents.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig {
namespace {

// The arm builder's rail template in miniature: a kinematic base and a head
// as child 1, with the rail parts fitted on top.
engine::Prefab Template() {
  return RailArm::Dress(engine::Prefab{"Rail Stick", [](engine::GameObject& root) {
    engine::GameObject& base = root.engine().CreateGameObject("Base", &root.transform());
    base.transform().SetLocalPosition({0, 0, -0.45f});
    base.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::GameObject& head = root.engine().CreateGameObject("Head", &root.transform());
    head.transform().SetLocalPosition({-2, 3, -0.45f});
  }});
}

class Rails : public testing::World {
 protected:
  void SetUp() override {
    World::SetUp();
    RailSizeHandler::lastSize = -1;
  }
  void TearDown() override {
    RailSizeHandler::lastSize = -1;
    World::TearDown();
  }
  // Builds a rail arm at stage `stage` as the arm builder does: made, then
  // announced in the same frame, then alive for a couple of frames.
  engine::GameObject& Build(int stage) {
    PlatformPrefs::SetInt("Long", stage);
    engine::GameObject& arm = e.Instantiate(Template(), {3.7f, 1.0f, 0.0f}, engine::Rotation::Identity());
    RunEvents::Of(e.activeScene()).armBuilt.Invoke(arm);
    e.RunFrames(2, 1.0f / 60.0f);
    return arm;
  }
  static engine::GameObject* Child(engine::GameObject& arm, const char* name) {
    for (engine::Transform* c : arm.transform().children())
      if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
  }
  static RailSizeHandler* Handler(engine::GameObject& arm) {
    engine::GameObject* rail = Child(arm, "Rail");
    return rail ? rail->GetComponent<RailSizeHandler>() : nullptr;
  }
};

TEST_F(Rails, FitWiresTheHandlerAndTheCarriage) {
  engine::GameObject& arm = Build(0);
  RailSizeHandler* h = Handler(arm);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->TransformToScale);
  ASSERT_TRUE(h->JointToLimit);
  EXPECT_TRUE(h->FX);
  EXPECT_EQ(static_cast<int>(h->ObjectPerLevel.size()), RailArm::kPieces);
  auto* carriage = Child(arm, "Base")->GetComponent<RailsXConstraint>();
  ASSERT_NE(carriage, nullptr);
  EXPECT_EQ(carriage->Head.Get(), arm.transform().GetChild(1));
  EXPECT_EQ(carriage->Joint.Get(), h->JointToLimit.Get());
  ASSERT_NE(carriage->Joint->connectedBody(), nullptr);
  EXPECT_EQ(carriage->Joint->xMotion(), engine::ConfigurableJointMotion::Limited);
}

// Stage by stage: the carriage's travel, the rail's stretch and the pieces lit.
TEST_F(Rails, EachStageSetsTravelStretchAndPieces) {
  struct Case {
    int stage;
    float travel;
    float scaleX;
    int lit;
  };
  const Case cases[] = {{0, 0.5f, 1.0f, 0}, {1, 2.4f, 2.0f, 1}, {2, 4.8f, 3.0f, 2}, {9, 21.6f, 10.0f, 9},
                        {12, 28.8f, 13.0f, RailArm::kPieces}, {-3, 0.5f, 1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    engine::GameObject& arm = Build(c.stage);
    RailSizeHandler* h = Handler(arm);
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->JointToLimit->linearLimit().limit, c.travel);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, c.scaleX);
    int lit = 0;
    for (size_t i = 0; i < h->ObjectPerLevel.size(); ++i) {
      const bool on = h->ObjectPerLevel[i]->activeSelf();
      EXPECT_EQ(on, static_cast<int>(i) < c.stage) << "piece " << i;
      lit += on ? 1 : 0;
    }
    EXPECT_EQ(lit, c.lit);
    e.Destroy(&arm);
  }
}

// The sparkle shows when the stage changed since the last rail arm (never
// for the process's first one, nor going back to 0), and stays shown
// after the arm's own start.
TEST_F(Rails, TheStageUpSparkleFollowsTheLastStage) {
  struct Step {
    int stage;
    bool sparkle;
  };
  const Step steps[] = {{3, false}, {4, true}, {4, false}, {0, false}, {2, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE("stage " + std::to_string(s.stage));
    engine::GameObject& arm = Build(s.stage);
    EXPECT_EQ(Handler(arm)->FX->activeSelf(), s.sparkle);
    EXPECT_EQ(RailSizeHandler::lastSize, s.stage);
    e.Destroy(&arm);
    e.RunFrames(1, 1.0f / 60.0f);
  }
}

// A handler nobody announced fits itself when it starts.
TEST_F(Rails, AnUnannouncedArmFitsItselfOnStart) {
  PlatformPrefs::SetInt("Long", 2);
  engine::GameObject& arm = e.Instantiate(Template(), {0, 0, 0}, engine::Rotation::Identity());
  e.RunFrames(2, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Handler(arm)->JointToLimit->linearLimit().limit, 4.8f);
}

TEST(RailsCarriage, StepFollowsClampsAndStaysOnTheRail) {
  struct Case {
    const char* name;
    float x, head, t;
    bool follow;
    bool bounded;
    float lowest;
    float expected;
  };
  const Case cases[] = {
      {"half way to the head", -1.0f, -3.0f, 0.5f, true, true, -10.0f, -2.0f},
      {"a long frame stops at the head", -1.0f, -3.0f, 5.0f, true, true, -10.0f, -3.0f},
      {"the far end of the open rail", -1.0f, -10.0f, 1.0f, true, true, -4.8f, -4.8f},
      {"no far end without a joint body", -1.0f, -10.0f, 1.0f, true, false, 0.0f, -10.0f},
      {"never past the rail's start", -0.2f, 2.0f, 1.0f, true, true, -4.8f, 0.0f},
      {"drifted above 0 snaps back", 0.4f, 0.0f, 0.0f, false, true, -4.8f, 0.0f},
      {"not following stays", -2.0f, -5.0f, 1.0f, false, true, -1.0f, -2.0f},
  };
  for (const Case& c : cases) {
    const float* bound = c.bounded ? &c.lowest : nullptr;
    EXPECT_FLOAT_EQ(RailsXConstraint::Step(c.x, c.head, c.t, c.follow, bound), c.expected) << c.name;
  }
}

TEST_F(Rails, TheCarriageRollsAfterTheHeadWithinItsTravel) {
  engine::GameObject& arm = Build(1);  // 2.4 of travel
  engine::Transform& base = Child(arm, "Base")->transform();
  engine::Transform& head = *arm.transform().GetChild(1);
  head.SetLocalPosition({-1.0f, 3.0f, -0.45f});
  e.RunFrames(120, 1.0f / 60.0f);
  EXPECT_NEAR(base.localPosition().x, -1.0f, 0.01f);
  head.SetLocalPosition({-8.0f, 3.0f, -0.45f});
  e.RunFrames(120, 1.0f / 60.0f);
  EXPECT_NEAR(base.localPosition().x, -2.4f, 1e-4f);
  // A joint tied to nothing: no far end, and no fault.
  Child(arm, "Base")->GetComponent<RailsXConstraint>()->Joint->SetConnectedBody(nullptr);
  e.RunFrames(120, 1.0f / 60.0f);
  EXPECT_LT(base.localPosition().x, -2.4f);
}

TEST_F(Rails, RailPiecesOfTheSceneFollowTheSwitch) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "rail digging on" : "off");
    Preloader::RailDigging.IsEnabled = on;
    engine::GameObject& piece = e.CreateGameObject("RailScenery");
    piece.AddComponent<RailObject>();
    engine::Ref<engine::GameObject> ref(piece);
    auto plain = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4, engine::Color::White()), "arm");
    auto rail = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4, engine::Color::Black()), "rail");
    engine::GameObject* icon = nullptr;
    e.BuildTree([&] {
      icon = &e.CreateGameObject("Icon");
      icon->AddComponent<engine::Image>().SetSprite(plain);
      icon->AddComponent<RailsSpriteSwitcher>().Sprite = rail;
    });
    e.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(static_cast<bool>(ref), on);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), on ? rail : plain);
  }
}

}  // namespace
}  // namespace cubedig
