// The camera: menu rest, the tightening follow during a run, custom targets.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/level/Cam.h"
#include "tests/game/level/WallFixture.h"

namespace cubedig::testing {
namespace {

class CamTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    AddGameManager();
    engine::GameObject& camGo = e.CreateGameObject("Main Camera");
    camera = &camGo.AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    cam = &camGo.AddComponent<Cam>();
    zoomed = &e.CreateGameObject("zoomedOut").transform();
    zoomed->SetPosition({0.5f, 4.0f, -14.0f});
    cam->zoomedOut = zoomed;
    head = &e.CreateGameObject("head").transform();
    head->SetPosition({2.0f, 3.0f, -0.45f});
    e.RunFrames(1, kDt);
  }
  static constexpr float kDt = 1.0f / 60.0f;
  engine::Camera* camera = nullptr;
  Cam* cam = nullptr;
  engine::Transform* zoomed = nullptr;
  engine::Transform* head = nullptr;
};

TEST_F(CamTest, StartsAtTheWholeLevelViewAndRegisters) {
  EXPECT_EQ(cam->BasePosition, zoomed->position());
  EXPECT_FLOAT_EQ(cam->originalFOV, 60.0f);
  EXPECT_EQ(gm->state().Cam.Get(), cam);
}

TEST_F(CamTest, RestsInTheMenuAndFollowsWithAGrowingPull) {
  cam->SetHead(head);
  e.RunFrames(1, kDt);
  EXPECT_EQ(cam->transform().localPosition(), cam->BasePosition);

  gm->events().OnGameStart.Invoke();
  ASSERT_TRUE(cam->inGame);
  cam->lerpAmount = 0.0f;
  engine::Vec3 before = cam->transform().localPosition();
  e.RunFrames(1, kDt);
  EXPECT_EQ(cam->transform().localPosition(), before) << "the first follow step has no pull yet";
  EXPECT_NEAR(cam->lerpAmount, kDt, 1e-6f);
  float last = cam->lerpAmount;
  for (int i = 0; i < 300; ++i) {
    e.RunFrames(1, kDt);
    ASSERT_GT(cam->lerpAmount, last);
    last = cam->lerpAmount;
  }
  const engine::Vec3 p = cam->transform().localPosition();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.y, 3.0f, 1e-3f);
  EXPECT_NEAR(p.z, zoomed->position().z, 1e-3f);

  gm->events().OnGameEnd.Invoke();
  e.RunFrames(1, kDt);
  EXPECT_EQ(cam->transform().localPosition(), cam->BasePosition);
}

TEST_F(CamTest, CustomTargetGlidesAndReleasesLoose) {
  cam->SetHead(head);
  gm->events().OnGameStart.Invoke();
  engine::Transform* target = &e.CreateGameObject("target").transform();
  target->SetPosition({-3.0f, 6.0f, 5.0f});
  cam->custom = target;
  cam->customFOV = 80.0f;
  engine::Vec3 p0 = cam->transform().position();
  e.RunFrames(1, kDt);
  const engine::Vec3 goal(-3.0f, 6.0f, cam->BasePosition.z);
  const engine::Vec3 expected = p0 + (goal - p0) * kDt;
  EXPECT_NEAR(cam->transform().position().x, expected.x, 1e-4f);
  EXPECT_NEAR(cam->transform().position().y, expected.y, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f + 20.0f * kDt, 1e-3f);
  for (int i = 0; i < 30; ++i) e.RunFrames(1, kDt);
  EXPECT_GT(glm::length(cam->transform().position() - goal), 0.1f) << "gliding, never a snap";

  cam->custom = nullptr;
  const float fov = camera->fieldOfView;
  EXPECT_NEAR(cam->lerpAmount, kDt, 1e-6f);
  e.RunFrames(1, kDt);
  EXPECT_LT(camera->fieldOfView, fov);
  EXPECT_NEAR(cam->lerpAmount, kDt + (1.0f - kDt) * kDt, 1e-6f);
}

TEST_F(CamTest, WholeLevelJumpsAndZeroPos) {
  cam->ShowWholeLevel();
  EXPECT_EQ(cam->custom.Get(), zoomed);
  EXPECT_FLOAT_EQ(cam->customFOV, 45.0f);
  EXPECT_EQ(cam->transform().position(), engine::Vec3(0.5f, 4.0f, cam->BasePosition.z));
  cam->SetZeroPos();
  EXPECT_EQ(cam->transform().localPosition(), engine::Vec3(0.0f, 2.5f, -10.0f));
}

}  // namespace
}  // namespace cubedig::testing
