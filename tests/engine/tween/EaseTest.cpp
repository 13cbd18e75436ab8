/*
 * Checks the easing curves as pure functions of time, without an engine or a tween: first against
 * values worked out by hand, then for the limits that the curves share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, CurvesHaveTheirValuesAtKnownTimes) {
  // The sine and the cosine of 45 degrees, where the sine curves stand at half time.
  const float s = std::sqrt(0.5f);
  // Out-quad is 1 - (1 - t)^2, so t = 0.25 gives 1 - 0.5625 = 0.4375.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1.0f - s},   {Ease::OutSine, 0.5f, s},
      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::InCubic, 0.2f, 0.008f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  // Walks the enum by number up to InOutBack; a curve added after that one would not be visited.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(engine::EaseName(ease));
    EXPECT_FLOAT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(ease, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(ease, 7.0f), 1.0f);
  }
  // Out-back overshoots on the way and comes back.
  float peak = 0.0f;
  // The top is about 1.1 near t = 0.58, so steps of a hundredth come close enough.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f);
}

}  // namespace
