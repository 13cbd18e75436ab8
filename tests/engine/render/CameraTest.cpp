#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  void SetUp() override {
    engine.screen().ReportSize(1920, 1080, false);
    GameObject& go = engine.CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    cam = &go.AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
  }
};

// Left-handed, +z forward, screen origin bottom-left, z = depth in units.
TEST_F(CameraFixture, WorldToScreenFollowsTheEngineConventions) {
  struct Case {
    Vec3 world;
    int xSide, ySide;  // -1 left/below the centre, 0 at it, 1 right/above
  };
  const Case cases[] = {
      {{0, 0, 5}, 0, 0}, {{1, 0, 5}, 1, 0}, {{-1, 0, 5}, -1, 0}, {{0, 1, 5}, 0, 1}, {{0, -1, 5}, 0, -1},
  };
  for (const Case& c : cases) {
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.z, 5.0f, 1e-4f);
    auto side = [](float v, float mid) { return v > mid + 1.0f ? 1 : (v < mid - 1.0f ? -1 : 0); };
    EXPECT_EQ(side(s.x, 960.0f), c.xSide) << s.x;
    EXPECT_EQ(side(s.y, 540.0f), c.ySide) << s.y;
  }
  // The top edge of a 60-degree view at distance 1 is tan(30) up.
  Vec3 top = cam->WorldToScreenPoint({0.0f, std::tan(30.0f * Mathf::Deg2Rad), 1.0f});
  EXPECT_NEAR(top.y, 1080.0f, 0.5f);
  EXPECT_EQ(Camera::main(engine), cam);
}

TEST_F(CameraFixture, RaysThroughScreenPointsHitWhatIsDrawnThere) {
  cam->transform().SetPosition({3.0f, 2.0f, -10.0f});
  cam->transform().SetEulerAngles({15.0f, -20.0f, 0.0f});
  const Vec3 points[] = {{0, 0, 0}, {2.5f, 1.0f, 4.0f}, {-4.0f, -1.0f, 2.0f}};
  for (const Vec3& p : points) {
    Vec3 s = cam->WorldToScreenPoint(p);
    Ray r = cam->ScreenPointToRay(s);
    // The point lies on the ray, in front of its origin.
    Vec3 toP = p - r.origin;
    float along = glm::dot(toP, r.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(glm::length(toP - r.direction * along), 1e-3f);
    // And back: the screen point at that depth is the world point.
    Vec3 w = cam->ScreenToWorldPoint(s);
    EXPECT_LT(glm::length(w - p), 1e-3f);
  }
  // The ray starts on the near plane.
  Ray centre = cam->ScreenPointToRay(Vec2(960.0f, 540.0f));
  EXPECT_NEAR(glm::dot(centre.origin - cam->transform().position(), cam->transform().forward()),
              cam->nearClipPlane, 1e-3f);
}

}  // namespace
}  // namespace engine
