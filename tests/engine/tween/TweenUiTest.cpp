/*
 * Runs the ready-made tweens for UI elements and transforms on real components and reads the
 * results back through the components' own getters. Linear easing is set where a value is checked
 * partway; the others are checked at the end or by their bounds. Punch and shake have no simple
 * curve to compare with, so they are held to limits, an exact return to the start and, for the
 * shake, a path that repeats for a seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

class TweenUiTest : public ::testing::Test {
 protected:
  Engine engine;
  void Frames(int n) { engine.RunFrames(n, 0.1f); }
  // Builds a canvas with one child and returns the child's rect. Calling it twice would make a
  // second canvas.
  RectTransform& Rect() {
    GameObject& canvas = engine.CreateGameObject("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& go = engine.CreateGameObject("r", &canvas.transform());
    return go.AddComponent<RectTransform>();
  }
};

TEST_F(TweenUiTest, AnchoredPositionAndSizeTweens) {
  RectTransform& r = Rect();
  r.SetAnchoredPosition({0, -900});
  // One frame is a fifth of 0.5 s, so y has covered a fifth of the 984 units from -900 to 84.
  Tweens::AnchorPosY(r, 84, 0.5f).SetEase(Ease::Linear);
  Tweens::SizeDelta(r, {300, 50}, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  Frames(1);
  EXPECT_NEAR(r.anchoredPosition().y, -900 + 984 * 0.2f, 1e-2f);
  EXPECT_EQ(r.anchoredPosition().x, 0);
  // Width goes from 100 to 300 and height from 100 to 50, so a tenth gives 120 and 95.
  EXPECT_EQ(r.sizeDelta(), Vec2(120, 95));  // (100,100) a tenth of the way, snapped
  Frames(9);
  EXPECT_EQ(r.anchoredPosition(), Vec2(0, 84));
  EXPECT_EQ(r.sizeDelta(), Vec2(300, 50));
  Tweens::AnchorPos(r, {10, 20}, 0.2f);
  Frames(2);
  EXPECT_EQ(r.anchoredPosition(), Vec2(10, 20));
}

TEST_F(TweenUiTest, FillColourAndAlphaTweens) {
  RectTransform& r = Rect();
  Image& img = r.gameObject().AddComponent<Image>();
  img.type = ImageType::Filled;
  img.SetFillAmount(0.2f);
  Tweens::Fill(img, 1.5f, 1.0f).SetEase(Ease::Linear);  // the image clamps
  Tweens::Fade(img, 0.0f, 1.0f).SetEase(Ease::Linear);
  CanvasGroup& group = r.gameObject().AddComponent<CanvasGroup>();
  Tweens::Fade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  Label& label = engine.CreateGameObject("l", &r.transform()).AddComponent<Label>();
  Tweens::ColorTo(label, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  Frames(5);
  // Halfway from 0.2 to 1.5. Had the tween clamped its own end to 1, this would be 0.6.
  EXPECT_NEAR(img.fillAmount(), 0.85f, 1e-4f);
  EXPECT_NEAR(img.color().a, 0.5f, 1e-4f);
  EXPECT_NEAR(group.alpha(), 0.75f, 1e-4f);
  EXPECT_NEAR(label.color().g, 0.5f, 1e-4f);
  Frames(5);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
  EXPECT_EQ(label.color(), Color(1, 0, 0, 1));
}

TEST_F(TweenUiTest, PunchScaleSwingsAndReturns) {
  Transform& t = engine.CreateGameObject("g").transform();
  Tweens::PunchScale(t, Vec3(0.1f), 0.5f, 10, 1.0f);
  float maxScale = 1.0f, minScale = 1.0f;
  // 50 ticks of 0.01 s span the whole punch, and each is sampled because the extremes fall between
  // start and end.
  for (int i = 0; i < 50; ++i) {
    engine.Tick(0.01f);
    maxScale = std::max(maxScale, t.localScale().x);
    minScale = std::min(minScale, t.localScale().x);
  }
  EXPECT_GT(maxScale, 1.08f);
  EXPECT_LE(maxScale, 1.1001f);
  EXPECT_LT(minScale, 0.95f);  // elasticity 1 swings back past the start
  // Some ticks beyond 0.5 s, so that rounding in the summed time can't leave the punch just short
  // of its end.
  engine.RunFrames(5, 0.01f);
  EXPECT_EQ(t.localScale(), Vec3(1.0f));
}

TEST_F(TweenUiTest, ShakeStaysWithinStrengthEndsWhereItBeganAndRepeatsForASeed) {
  // Each run has its own engine built from the seed, so nothing random carries over from one run
  // to the next.
  auto run = [](uint64_t seed) {
    Engine e(seed);
    Transform& t = e.CreateGameObject("cam").transform();
    t.SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(t, 1.0f, 0.75f, 10, 90, false, true);
    std::vector<Vec3> path;
    float maxDist = 0;
    for (int i = 0; i < 60; ++i) {
      e.Tick(1.0f / 60.0f);
      path.push_back(t.localPosition());
      maxDist = std::max(maxDist, glm::length(t.localPosition() - Vec3(1, 2, 3)));
    }
    e.RunFrames(3, 1.0f / 60.0f);
    // Each axis may move by up to 0.75, so the distance can reach 0.75 times the square root of 3,
    // about 1.732; 1.74 leaves a little room.
    EXPECT_LE(maxDist, 0.75f * 1.74f);
    EXPECT_GT(maxDist, 0.3f);
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
    return path;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(TweenUiTest, RotationTweensTakeTheShortWayOrTurnThroughEulerAngles) {
  Transform& t = engine.CreateGameObject("gate").transform();
  Tweens::LocalRotate(t, {-90, 0, 0}, 0.25f);
  Frames(3);
  Vec3 e = t.localEulerAngles();
  // Euler angles read back as positive here, so -90 shows as 270.
  EXPECT_NEAR(e.x, 270, 1e-2f);
  Transform& s = engine.CreateGameObject("spinner").transform();
  // A turn of 360 degrees ends in the orientation it began with, so the short way would not move
  // at all. This mode steps through the angles instead.
  Tweens::Rotate(s, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(s.eulerAngles().y, 180, 1e-2f);  // halfway round, not "no turn at all"
}

TEST_F(TweenUiTest, WorldAndLocalMoves) {
  Transform& parent = engine.CreateGameObject("p").transform();
  parent.SetPosition({10, 0, 0});
  Transform& child = engine.CreateGameObject("c", &parent).transform();
  Tweens::Move(child, {20, 0, 0}, 0.5f);
  Frames(5);
  EXPECT_NEAR(child.position().x, 20, 1e-4f);
  // The target was a world position: 20 less the parent's 10 leaves 10 locally.
  EXPECT_NEAR(child.localPosition().x, 10, 1e-4f);
  Tweens::LocalMoveY(child, 5, 0.5f);
  Frames(5);
  EXPECT_NEAR(child.localPosition().y, 5, 1e-4f);
}

}  // namespace
