// The holds on the classic way to the next level: each that applies keeps
// the continuation until it is done, the rest pass; and the ordered steps
// after a given one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/AfterLevel.h"

namespace cubedig {
namespace {

// Registers holds and steps with AfterLevel and records which are called and in what order. A hold
// gets the rest of the way as a function: returning true means it will call that function itself,
// now or later, and returning false lets the next hold take over. Steps carry no continuation; the
// first to return true ends the search, and its name is the result.
TEST(AfterLevelTest, HoldsKeepTheContinuationInOrderAndPassItOnOnce) {
  engine::Engine e;
  e.RegisterScene("S", [](engine::Scene&) {});
  e.LoadSceneImmediate("S");
  AfterLevel& after = AfterLevel::Of(e.activeScene());
  std::vector<std::string> seen;
  std::function<void()> kept;
  // Added first but called last: the order value decides, not the order of adding.
  after.AddHold(AfterLevel::kDrawing, "late", [&](std::function<void()> next) {
    seen.push_back("late");
    next();
    return true;
  });
  after.AddHold(AfterLevel::kChestRoom, "skipped", [&](std::function<void()>) {
    seen.push_back("skipped");
    return false;
  });
  after.AddHold(AfterLevel::kChestRoom, "room", [&](std::function<void()> next) {
    seen.push_back("room");
    // Keeping the function stops the chain here. Calling it later resumes with the next hold, and
    // the final continuation runs after that one.
    kept = std::move(next);
    return true;
  });
  int arrived = 0;
  after.RunHolds([&] { ++arrived; });
  EXPECT_EQ(seen, (std::vector<std::string>{"skipped", "room"}));
  EXPECT_EQ(arrived, 0) << "the room holds the next level back";
  ASSERT_TRUE(kept);
  kept();
  EXPECT_EQ(seen, (std::vector<std::string>{"skipped", "room", "late"}));
  EXPECT_EQ(arrived, 1);

  // No holds: straight on.
  AfterLevel empty(e.activeScene());
  empty.RunHolds([&] { ++arrived; });
  EXPECT_EQ(arrived, 2);
}

TEST(AfterLevelTest, RunAfterAsksOnlyTheLaterSteps) {
  engine::Engine e;
  e.RegisterScene("S", [](engine::Scene&) {});
  e.LoadSceneImmediate("S");
  AfterLevel after(e.activeScene());
  std::vector<int> asked;
  for (int order : {AfterLevel::kJourney, AfterLevel::kChestRoom, AfterLevel::kCity, AfterLevel::kDrawing})
    after.Add(order, std::to_string(order), [&asked, order] {
      asked.push_back(order);
      // Only the last step accepts, so every step that is asked leaves a trace.
      return order == AfterLevel::kDrawing;
    });
  // The given step itself is left out; the search starts with the one after it.
  EXPECT_EQ(after.RunAfter(AfterLevel::kChestRoom), "400");
  EXPECT_EQ(asked, (std::vector<int>{AfterLevel::kCity, AfterLevel::kDrawing}));
  asked.clear();
  EXPECT_EQ(after.RunFirst(), "400");
  EXPECT_EQ(asked.size(), 4u);
}

}  // namespace
}  // namespace cubedig
