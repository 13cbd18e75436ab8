// The camera: menu rest, the run's damped and held follow, custom targets,
// the shake of the drawn picture.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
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
    wallGo = &e.CreateGameObject("wall").transform();
    wallGo->SetPosition({0.0f, 0.6f, 0.0f});
    e.RunFrames(1, kDt);
  }
  // Starts a run with the follow already at full pull.
  void StartRun() {
    cam->SetHead(head);
    gm->events().OnGameStart.Invoke();
    cam->lerpAmount = 1.0f;
  }
  void Settle(float seconds = 3.0f, float dt = kDt) {
    for (float t = 0.0f; t < seconds; t += dt) e.RunFrames(1, dt);
  }
  engine::Vec3 At() const { return cam->transform().localPosition(); }
  // Where the picture's corners land on the screen, as fractions.
  void PictureOnScreen(engine::Vec2& lo, engine::Vec2& hi) const {
    Cam::Bounds b;
    EXPECT_TRUE(cam->WallBounds(b));
    lo = engine::Vec2(1e9f);
    hi = engine::Vec2(-1e9f);
    for (float x : {b.min.x, b.max.x})
      for (float y : {b.min.y, b.max.y}) {
        const engine::Vec3 v = camera->WorldToViewportPoint({x, y, b.z});
        lo = glm::min(lo, engine::Vec2(v));
        hi = glm::max(hi, engine::Vec2(v));
      }
  }

  static constexpr float kDt = 1.0f / 60.0f;
  engine::Camera* camera = nullptr;
  Cam* cam = nullptr;
  engine::Transform* zoomed = nullptr;
  engine::Transform* head = nullptr;
  engine::Transform* wallGo = nullptr;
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
  // Without a wall the follow aims at the head itself.
  const engine::Vec3 p = cam->transform().localPosition();
  EXPECT_NEAR(p.x, 2.0f, 2e-2f);
  EXPECT_NEAR(p.y, 3.0f, 2e-2f);
  EXPECT_NEAR(p.z, zoomed->position().z, 2e-2f);

  gm->events().OnGameEnd.Invoke();
  e.RunFrames(1, kDt);
  EXPECT_EQ(cam->transform().localPosition(), cam->BasePosition);
}

TEST_F(CamTest, AimsHalfwayBetweenTheWallsCentreAndTheHead) {
  cam->wall = wallGo;
  StartRun();
  Settle();
  // The picture's centre is (0, 4.6); the head at (2, 3).
  EXPECT_NEAR(At().x, 1.0f, 1e-3f);
  EXPECT_NEAR(At().y, 3.8f, 1e-3f);
  EXPECT_NEAR(At().z, -14.0f, 1e-3f);
}

// Critically damped on game time: a jump of the aim is followed without
// overshoot, about three fifths of the way in 0.3 s and all of it in 1.5 s,
// the same at any frame rate.
TEST_F(CamTest, TheFollowIsDampedOnGameTime) {
  cam->wall = wallGo;
  StartRun();
  Settle();
  const float startX = At().x;  // 1.0
  float coveredAt03[3] = {};
  const float rates[] = {30.0f, 60.0f, 144.0f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(rates[k]);
    head->SetPosition({2.0f, 3.0f, -0.45f});
    Settle();
    ASSERT_NEAR(At().x, startX, 1e-3f);
    head->SetPosition({4.0f, 3.0f, -0.45f});  // the aim moves from x 1 to x 2
    const float dt = 1.0f / rates[k];
    const int frames03 = static_cast<int>(std::lround(0.3f / dt));
    float last = At().x;
    for (int i = 1; i <= static_cast<int>(std::lround(1.5f / dt)); ++i) {
      e.RunFrames(1, dt);
      ASSERT_GE(At().x, last - 1e-5f) << "never turns back";
      ASSERT_LE(At().x, 2.0f + 1e-4f) << "never overshoots";
      last = At().x;
      if (i == frames03) coveredAt03[k] = At().x - startX;
    }
    EXPECT_NEAR(At().x, 2.0f, 1e-2f);
    EXPECT_GT(coveredAt03[k], 0.5f);
    EXPECT_LT(coveredAt03[k], 0.7f);
  }
  EXPECT_NEAR(coveredAt03[0], coveredAt03[2], 0.03f);
}

// Wherever the head goes, the whole picture stays on the screen below the
// HUD, at every screen shape; and the camera slides, it never turns.
TEST_F(CamTest, HoldsThePictureBelowTheHudAtEveryAspectRatio) {
  cam->wall = wallGo;
  // The top fifth of the screen is the HUD's.
  engine::GameObject& hudGo = e.CreateGameObject("Hud");
  auto& hud = hudGo.AddComponent<engine::RectTransform>();
  cam->hud.emplace_back(&hud);
  StartRun();
  const engine::Quat turn = cam->transform().rotation();
  struct Screen {
    int w, h;
  } screens[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {1280, 800}, {2560, 1080}, {3440, 1440}, {800, 600}};
  const engine::Vec3 heads[] = {{-9.0f, 0.0f, -0.45f}, {9.0f, 12.0f, -0.45f}, {12.0f, 4.0f, -0.45f},
                                {0.0f, -3.0f, -0.45f}, {-4.0f, 9.0f, -0.45f}};
  for (const Screen& s : screens) {
    e.screen().ReportSize(s.w, s.h, false);
    hud.SetSizeDelta({static_cast<float>(s.w), 0.2f * static_cast<float>(s.h)});
    hud.transform().SetPosition({0.5f * static_cast<float>(s.w), 0.9f * static_cast<float>(s.h), 0.0f});
    ASSERT_NEAR(cam->CurrentView().hudTop, 0.2f, 1e-4f);
    for (const engine::Vec3& h : heads) {
      SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " head " << h.x << "," << h.y);
      head->SetPosition(h);
      for (int i = 0; i < 120; ++i) {
        e.RunFrames(1, kDt);
        ASSERT_EQ(cam->transform().rotation(), turn) << "never yaws";
      }
      engine::Vec2 lo, hi;
      PictureOnScreen(lo, hi);
      EXPECT_GE(lo.x, 0.0f);
      EXPECT_LE(hi.x, 1.0f);
      EXPECT_GE(lo.y, 0.0f);
      EXPECT_LE(hi.y, 0.8f + 1e-4f);
    }
  }
}

// The limits alone, over the shapes of screen and HUD: the held aim keeps
// the picture inside with the margin, moves only as far as it must, and
// centres a picture that cannot fit.
TEST_F(CamTest, HoldMovesTheAimOnlyAsFarAsItMust) {
  const Cam::Bounds picture{{-4.0f, 0.6f}, {4.0f, 8.6f}, -0.05f};
  const float fov = 60.0f;
  struct Case {
    float aspect, hudTop;
  } cases[] = {{16.0f / 9.0f, 0.2f}, {4.0f / 3.0f, 0.1f}, {21.0f / 9.0f, 0.14f}, {16.0f / 10.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    const Cam::View view{fov, c.aspect, c.hudTop};
    const engine::Vec3 inside(0.0f, 4.8f, -14.0f);
    EXPECT_EQ(Cam::Hold(inside, picture, view), inside) << "an aim inside the limits stays";
    for (const engine::Vec3 aim : {engine::Vec3(-30.0f, -20.0f, -14.0f), engine::Vec3(30.0f, 40.0f, -14.0f)}) {
      const engine::Vec3 held = Cam::Hold(aim, picture, view);
      const float d = picture.z - held.z;
      const float hh = d * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad), hw = hh * c.aspect;
      EXPECT_GE(picture.min.x - (held.x - hw), Cam::kMargin - 1e-4f);
      EXPECT_GE((held.x + hw) - picture.max.x, Cam::kMargin - 1e-4f);
      EXPECT_GE(picture.min.y - (held.y - hh), Cam::kMargin - 1e-4f);
      EXPECT_GE((held.y + hh - 2.0f * hh * c.hudTop) - picture.max.y, Cam::kMargin - 1e-4f);
      // On the limit: a camera pushed up from below stops where the picture's
      // top meets the HUD's margin, one pushed down where its foot meets the
      // screen's bottom margin.
      const bool low = aim.y < 0.0f;
      const float slack = low ? (held.y + hh - 2.0f * hh * c.hudTop) - picture.max.y : picture.min.y - (held.y - hh);
      EXPECT_NEAR(slack, Cam::kMargin, 1e-3f);
    }
  }
  // Too close to fit: centred between the limits, whatever the aim.
  const Cam::View tight{fov, 16.0f / 9.0f, 0.2f};
  const engine::Vec3 a = Cam::Hold({-5.0f, -5.0f, -4.0f}, picture, tight);
  const engine::Vec3 b = Cam::Hold({5.0f, 15.0f, -4.0f}, picture, tight);
  EXPECT_EQ(a, b);
  EXPECT_NEAR(a.x, 0.0f, 1e-4f);
}

TEST_F(CamTest, CustomTargetGlidesAndReleasesLoose) {
  cam->wall = wallGo;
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
  const engine::Vec3 released = cam->transform().position();
  EXPECT_NEAR(cam->lerpAmount, kDt, 1e-6f);
  e.RunFrames(1, kDt);
  EXPECT_LT(camera->fieldOfView, fov);
  EXPECT_NEAR(cam->lerpAmount, kDt + (1.0f - kDt) * kDt, 1e-6f);
  EXPECT_LT(glm::length(cam->transform().position() - released), 0.01f) << "the follow starts loose" << released.x << " " << released.y << " " << released.z << " -> " << cam->transform().position().x << " " << cam->transform().position().y << " " << cam->transform().position().z;
}

TEST_F(CamTest, WholeLevelJumpsAndZeroPos) {
  cam->ShowWholeLevel();
  EXPECT_EQ(cam->custom.Get(), zoomed);
  EXPECT_FLOAT_EQ(cam->customFOV, 45.0f);
  EXPECT_EQ(cam->transform().position(), engine::Vec3(0.5f, 4.0f, cam->BasePosition.z));
  cam->SetZeroPos();
  EXPECT_EQ(cam->transform().localPosition(), engine::Vec3(0.0f, 2.5f, -10.0f));
}

// A shake moves the drawn picture only: the transform taps are aimed with
// stays put, the game's generator is not drawn from, and it dies away.
TEST_F(CamTest, AShakeMovesOnlyThePictureAndFades) {
  cam->SetHead(head);  // resting in the menu: the position is fixed
  engine::Random twin = e.random();
  cam->Shake(3.0f, 0.2f);
  cam->Shake(1.0f, 0.2f);  // a smaller one does not cut it short
  float biggest = 0.0f;
  for (int i = 0; i < 6; ++i) {
    e.RunFrames(1, kDt);
    EXPECT_EQ(cam->transform().position(), cam->BasePosition);
    biggest = std::max(biggest, std::max(std::fabs(camera->drawShift.x), std::fabs(camera->drawShift.y)));
    EXPECT_LE(std::fabs(camera->drawShift.x), 3.0f);
    EXPECT_LE(std::fabs(camera->drawShift.y), 3.0f);
  }
  EXPECT_GT(biggest, 0.5f);
  for (int i = 0; i < 12; ++i) e.RunFrames(1, kDt);
  EXPECT_EQ(camera->drawShift, engine::Vec2(0.0f));
  EXPECT_EQ(twin.Range(0, 1 << 30), e.random().Range(0, 1 << 30));
}

}  // namespace
}  // namespace cubedig::testing
