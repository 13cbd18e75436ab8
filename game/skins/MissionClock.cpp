/*
 * Turns instants into the saved tick text and back, and counts calendar days between two instants.
 * Format and Parse mirror each other, converting between microseconds since 1970 and 100-ns ticks
 * since year 1. Format sets the local mark, so Parse applies no offset to its texts.
 */
#include "game/skins/MissionClock.h"

#include <charconv>
#include <cstdint>

namespace cubedig::MissionClock {

namespace {

using std::chrono::microseconds;

// 0001-01-01 to 1970-01-01 in 100-ns ticks.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;
constexpr std::uint64_t kTickMask = (1ULL << 62) - 1;
constexpr std::uint64_t kLocalMark = 1ULL << 63;
constexpr std::uint64_t kUtcMark = 1ULL << 62;
// Beyond 9999-12-31 a tick count names no date.
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306 and doe 135080, so the
  // result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t LocalDay(engine::WallClock::TimePoint t, int offsetMinutes) {
  const engine::WallClock::Civil c = engine::WallClock::ToCivil(t, offsetMinutes);
  return DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
}

}  // namespace

std::string Format(engine::WallClock::TimePoint t) {
  const std::int64_t ticks = kEpochTicks + t.time_since_epoch().count() * 10;
  const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTickMask) | kLocalMark;
  // The local mark is the sign bit, so the written number is negative.
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<engine::WallClock::TimePoint> Parse(const std::string& text, int utcOffsetMinutes) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Overflow, trailing characters and empty text are all refused.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  const std::uint64_t bits = static_cast<std::uint64_t>(value);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTickMask);
  if (ticks > kMaxTicks) return std::nullopt;
  // Unspecified values count their ticks in the local zone.
  if (!(bits & kLocalMark) && !(bits & kUtcMark)) ticks -= static_cast<std::int64_t>(utcOffsetMinutes) * 600000000LL;
  return engine::WallClock::TimePoint(microseconds((ticks - kEpochTicks) / 10));
}

long long LocalDaysBetween(engine::WallClock::TimePoint earlier, engine::WallClock::TimePoint later,
                           int utcOffsetMinutes) {
  // Subtracts dates, not elapsed time: 00:01 to 23:59 on one day gives 0.
  return LocalDay(later, utcOffsetMinutes) - LocalDay(earlier, utcOffsetMinutes);
}

}  // namespace cubedig::MissionClock
