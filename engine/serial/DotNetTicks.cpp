#include "engine/serial/DotNetTicks.h"

#include <charconv>
#include <limits>

namespace engine::DotNetTicks {

namespace {
constexpr int64_t kMinMicros = -kUnixEpochTicks / kTicksPerMicrosecond;
constexpr int64_t kMaxMicros = (kMaxTicks - kUnixEpochTicks) / kTicksPerMicrosecond;
// .NET folds a local value that lands just below tick 0 after the zone shift
// into the top of the range; such values sit within a day of the ceiling.
constexpr int64_t kTicksCeiling = static_cast<int64_t>(kKindUtc);
}  // namespace

std::optional<int64_t> TicksOf(TimePoint utc) {
  const int64_t us = utc.time_since_epoch().count();
  if (us < kMinMicros || us > kMaxMicros) return std::nullopt;
  return us * kTicksPerMicrosecond + kUnixEpochTicks;
}

std::optional<TimePoint> FromTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return TimePoint(std::chrono::microseconds((ticks - kUnixEpochTicks) / kTicksPerMicrosecond));
}

int64_t ToBinaryLocal(TimePoint utc) {
  const int64_t us = utc.time_since_epoch().count();
  const int64_t clamped = us < kMinMicros ? kMinMicros : us > kMaxMicros ? kMaxMicros : us;
  const uint64_t ticks = static_cast<uint64_t>(clamped * kTicksPerMicrosecond + kUnixEpochTicks);
  return static_cast<int64_t>(ticks | kKindLocal);
}

std::optional<TimePoint> FromBinary(int64_t binary, int utcOffsetMinutes) {
  const uint64_t bits = static_cast<uint64_t>(binary);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (bits & kKindLocal) {
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // Stored as UTC ticks; the moment is the same in any zone.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks) return std::nullopt;
    return TimePoint(std::chrono::microseconds((ticks - kUnixEpochTicks) / kTicksPerMicrosecond));
  }
  if (bits & kKindUtc) return FromTicks(ticks);
  // Unspecified: the ticks of a wall time in the local zone.
  auto wall = FromTicks(ticks);
  if (!wall) return std::nullopt;
  return *wall - std::chrono::minutes(utcOffsetMinutes);
}

std::string Format(int64_t binary) { return std::to_string(binary); }

std::optional<int64_t> ParseBinary(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last) return std::nullopt;
  return v;
}

std::optional<TimePoint> Parse(std::string_view text, int utcOffsetMinutes) {
  auto binary = ParseBinary(text);
  if (!binary) return std::nullopt;
  return FromBinary(*binary, utcOffsetMinutes);
}

}  // namespace engine::DotNetTicks
