// The .NET binary date form: known values, the kind bits, the local fold
// near the ceiling, range checks and the text round trip.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/serial/DotNetTicks.h"

namespace engine {
namespace {

using namespace std::chrono;
namespace T = DotNetTicks;

constexpr int64_t kNewYear2024Ticks = 638396640000000000LL;
const T::TimePoint kNewYear2024{microseconds(int64_t{1704067200} * 1000000)};

TEST(DotNetTicksTest, KnownInstantsAndTheLocalForm) {
  EXPECT_EQ(T::TicksOf(T::TimePoint{}), T::kUnixEpochTicks);
  EXPECT_EQ(T::TicksOf(kNewYear2024), kNewYear2024Ticks);
  // The saved text of a local value is negative: the top bit is the sign.
  EXPECT_EQ(T::ToBinaryLocal(kNewYear2024), -8584975396854775808LL);
  EXPECT_EQ(T::Format(T::ToBinaryLocal(kNewYear2024)), "-8584975396854775808");
}

TEST(DotNetTicksTest, EachKindDecodesToItsInstant) {
  struct Case {
    const char* name;
    int64_t binary;
    int offsetMinutes;
    T::TimePoint expected;
  };
  const Case cases[] = {
      {"local kind ignores the reader's zone", T::ToBinaryLocal(kNewYear2024), 120, kNewYear2024},
      {"utc kind", static_cast<int64_t>(static_cast<uint64_t>(kNewYear2024Ticks) | T::kKindUtc), -300, kNewYear2024},
      // An unspecified value is a wall time: 01:00 two hours east is 23:00 UTC.
      {"unspecified is local wall time", kNewYear2024Ticks + 36000000000LL, 120, kNewYear2024 - hours(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = T::FromBinary(c.binary, c.offsetMinutes);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, c.expected);
  }
}

TEST(DotNetTicksTest, RoundTripsThroughText) {
  for (T::TimePoint t : {T::TimePoint{}, kNewYear2024, kNewYear2024 + microseconds(123457)}) {
    auto back = T::Parse(T::Format(T::ToBinaryLocal(t)), 0);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
  }
}

TEST(DotNetTicksTest, LocalValueFoldedBelowYearOneStaysAnInstant) {
  // .NET stores a local value whose UTC ticks fall below 0 as the ceiling
  // minus the difference; it must not read as the year 14600.
  const int64_t hourTicks = 36000000000LL;
  const uint64_t folded = (T::kKindUtc - static_cast<uint64_t>(hourTicks)) | T::kKindLocal;
  auto t = T::FromBinary(static_cast<int64_t>(folded), 0);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(*t, T::TimePoint{} - microseconds(T::kUnixEpochTicks / 10) - hours(1));
}

TEST(DotNetTicksTest, RejectsWhatIsNotATime) {
  for (const char* text : {"", "abc", "12x", " 5", "99999999999999999999", "--1", "+"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(T::Parse(text, 0).has_value());
  }
  // Ticks above 9999-12-31 in any kind.
  const int64_t over = T::kMaxTicks + 1;
  EXPECT_FALSE(T::FromBinary(over, 0).has_value());
  EXPECT_FALSE(T::FromBinary(static_cast<int64_t>(static_cast<uint64_t>(over) | T::kKindUtc), 0).has_value());
  EXPECT_FALSE(T::FromBinary(static_cast<int64_t>(static_cast<uint64_t>(over) | T::kKindLocal), 0).has_value());
  EXPECT_FALSE(T::TicksOf(T::TimePoint::max()).has_value());
  // Saving an instant beyond the years keeps it in range instead of wrapping.
  auto clamped = T::FromBinary(T::ToBinaryLocal(T::TimePoint::max()), 0);
  ASSERT_TRUE(clamped.has_value());
  EXPECT_EQ(T::TicksOf(*clamped).value() / 10, T::kMaxTicks / 10);
}

}  // namespace
}  // namespace engine
