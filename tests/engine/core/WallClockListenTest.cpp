/*
 * Checks conversion between civil time and instants, the parsing of times and offsets, a clock
 * that can be set, and event listeners tied to an owner. Clock tests go from text to civil fields
 * to an instant and back, so an error in either direction shows up. Listener tests destroy the
 * owner, once between dispatches and once during one, and count the calls that still arrive.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Listen.h"
#include "engine/core/WallClock.h"

using namespace engine;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;

namespace {

TEST(WallClockTest, CivilTimesRoundTripAcrossLeapDaysYearEndsAndZones) {
  struct Case {
    const char* local;
    int offsetMinutes;
    const char* utc;
    // Sunday is 0, so Thursday 1 January 1970 is 4. It belongs to the local date, which can differ
    // from the UTC one.
    int weekday;
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00", 0, "1970-01-01T00:00:00", 4},
      {"2024-02-29T23:30:00", 0, "2024-02-29T23:30:00", 4},
      {"2024-03-01T01:15:00", 120, "2024-02-29T23:15:00", 5},   // east of UTC: the day before
      {"2023-12-31T20:00:00", -300, "2024-01-01T01:00:00", 0},  // west of UTC: the year after
      {"1969-12-31T23:59:59", 0, "1969-12-31T23:59:59", 3},
      {"2100-03-01T00:00:00", 0, "2100-03-01T00:00:00", 1},    // 2100 has no 29 February
  };
  for (const Case& c : cases) {
    const auto civil = WallClock::ParseCivil(c.local);
    ASSERT_TRUE(civil) << c.local;
    EXPECT_EQ(civil->weekday, c.weekday) << c.local;
    // The offset is subtracted to reach UTC: 20:00 at -300 minutes becomes 01:00 the next day.
    const auto t = WallClock::FromCivil(*civil, c.offsetMinutes);
    EXPECT_EQ(WallClock::Format(WallClock::ToCivil(t, 0)), c.utc) << c.local;
    EXPECT_EQ(WallClock::Format(WallClock::ToCivil(t, c.offsetMinutes)), c.local) << c.local;
  }
}

TEST(WallClockTest, ParsingRejectsWhatIsNotATimeOrAnOffset) {
  for (const char* bad : {"", "2024-02-30T08:00", "2023-02-29T08:00", "2024-13-01T08:00", "2024-02-10T24:00",
                          "2024-02-10 08:00", "2024-02-10T08:60", "24-02-10T08:00", "2024-02-10T08:00:5"})
    EXPECT_FALSE(WallClock::ParseCivil(bad)) << bad;
  // Seconds may be left out, though a lone digit for them is refused above.
  EXPECT_EQ(WallClock::ParseCivil("2024-02-10T08:00")->minute, 0);

  struct Offset {
    const char* text;
    long long seconds;
  };
  // The sign covers the whole text and the parts add up: 1d12h is 86400 + 43200 = 129600 s.
  for (const Offset& o : {Offset{"+2h", 7200}, Offset{"-30m", -1800}, Offset{"+1d12h", 129600}, Offset{"+45s", 45}})
    EXPECT_EQ(WallClock::ParseOffset(o.text), microseconds(o.seconds * 1000000)) << o.text;
  // The last entry is well formed and refused for its size alone.
  for (const char* bad : {"2h", "+", "+h", "+2", "+2x", "+2h3", "-1y", "+9999999999s"})
    EXPECT_FALSE(WallClock::ParseOffset(bad)) << bad;
}

TEST(WallClockTest, ASetClockRunsOnWithUnscaledTimeAndCanBeMoved) {
  Engine e;
  WallClock& clock = e.wallClock();
  EXPECT_TRUE(clock.IsReal());
  clock.SetUtcOffsetMinutes(60);
  // Uses the same 60 minutes as the clock's own offset, so the local time reads back unchanged.
  clock.Set(WallClock::FromCivil(*WallClock::ParseCivil("2024-02-10T08:00"), 60));
  EXPECT_FALSE(clock.IsReal());
  EXPECT_EQ(WallClock::Format(clock.Local()), "2024-02-10T08:00:00");

  // Paused game time does not stop the calendar: it follows unscaled time.
  e.time().SetTimeScale(0.0f);
  // 90 frames of 1/30 s are 3 s of unscaled time.
  for (int i = 0; i < 90; ++i) e.Tick(1.0f / 30.0f);
  EXPECT_EQ(WallClock::Format(clock.Local()), "2024-02-10T08:00:03");

  clock.Advance(hours(2) + minutes(1));
  EXPECT_EQ(WallClock::Format(clock.Local()), "2024-02-10T10:01:03");
  clock.Advance(-hours(24));
  EXPECT_EQ(clock.Local().day, 9);

  clock.UseRealClock();
  const auto real = std::chrono::system_clock::now();
  // The two clocks are read at different moments, so they are compared with a wide margin and not
  // for equality.
  EXPECT_LT(std::chrono::abs(clock.Now() - std::chrono::time_point_cast<microseconds>(real)), hours(1));
}

TEST(ListenTest, AListenerEndsWithItsOwnerAndCanStillBeRemovedEarly) {
  Engine e;
  Event<int> event;
  int heard = 0, early = 0;
  GameObject& owner = e.CreateGameObject("Owner");
  GameObject& other = e.CreateGameObject("Other");
  Listen(event, owner.transform(), [&](int v) { heard += v; });
  Listen(event, other.transform(), [&](int v) { early += v; });
  event.Invoke(1);
  // The transform passed to Listen is also the key for removing its listeners early.
  event.UnsubscribeOwner(&other.transform());
  e.DestroyImmediate(&owner);
  // The values differ so that the sum tells the dispatches apart: 1 means the second was not
  // heard.
  event.Invoke(10);  // the owner is gone: never called, and its entry goes
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(event.Count(), 0u);
}

TEST(ListenTest, AnOwnerDestroyedByAnEarlierHandlerOfTheSameDispatchIsNotCalled) {
  Engine e;
  Event<> event;
  GameObject& victim = e.CreateGameObject("Victim");
  int calls = 0;
  // This handler is subscribed first and so runs first. The second entry's owner has to be checked
  // at its turn, not once before the dispatch starts.
  Listen(event, e.CreateGameObject("Killer").transform(), [&] { e.DestroyImmediate(&victim); });
  Listen(event, victim.transform(), [&] { ++calls; });
  event.Invoke();
  EXPECT_EQ(calls, 0);
}

}  // namespace
