// The bot's distance from an arm's root when the root rides a rail: taken
// from the nearest point of the stretch the carriage can roll along.

#include <gtest/gtest.h>

#include "app/bot/Steering.h"

namespace cubedig::bot {
namespace {

TEST(SteeringRail, DistanceFromTheRootOrItsRail) {
  struct Case {
    const char* name;
    float travel;
    engine::Vec3 p;
    float expected;
  };
  const engine::Vec3 root(3.7f, 1.0f, 0.0f);
  const Case cases[] = {
      {"a fixed root", 0.0f, {0.7f, 5.0f, 0.0f}, 5.0f},
      {"above the rail", 4.8f, {0.7f, 5.0f, 0.0f}, 4.0f},
      {"past the rail's far end", 2.4f, {-1.7f, 5.0f, 0.0f}, 5.0f},
      {"beyond the rail's start", 4.8f, {6.7f, 5.0f, 0.0f}, 5.0f},
      {"a negative travel is none", -3.0f, {0.7f, 5.0f, 0.0f}, 5.0f},
  };
  for (const Case& c : cases) {
    Steering s;
    s.SetRailTravel(c.travel);
    EXPECT_NEAR(s.RootDistance(c.p, root), c.expected, 1e-4f) << c.name;
  }
}

}  // namespace
}  // namespace cubedig::bot
