#pragma once
// Saved times in the binary form of a .NET date: a signed 64-bit value whose
// low 62 bits count 100-ns ticks since 0001-01-01 00:00 and whose top two
// bits give the kind (0 unspecified, bit 62 UTC, bit 63 local). A local
// value carries the UTC tick count of its moment, so it means the same
// instant wherever it is read back. The chest key's clock and the skin
// missions keep their times this way, as decimal text.
//
//   const std::string saved = DotNetTicks::Format(DotNetTicks::ToBinaryLocal(now));
//   if (auto t = DotNetTicks::Parse(saved, offsetMinutes)) ...   // empty: not a time
//
// Every conversion checks the range: a value outside 0001-01-01 ...
// 9999-12-31 reads as "no time", never as a wrapped date.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::DotNetTicks {

using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

inline constexpr int64_t kTicksPerMicrosecond = 10;
inline constexpr int64_t kTicksPerDay = 864000000000LL;
inline constexpr int64_t kUnixEpochTicks = 621355968000000000LL;  // 1970-01-01 00:00
inline constexpr int64_t kMaxTicks = 3155378975999999999LL;       // 9999-12-31 23:59:59.9999999
inline constexpr uint64_t kKindUtc = 1ULL << 62;
inline constexpr uint64_t kKindLocal = 1ULL << 63;
inline constexpr uint64_t kTicksMask = kKindUtc - 1;

// Ticks of a UTC instant; empty outside the representable years.
std::optional<int64_t> TicksOf(TimePoint utc);
// The UTC instant of a tick count; empty outside [0, kMaxTicks].
std::optional<TimePoint> FromTicks(int64_t ticks);

// The local-kind binary value of an instant (the form the game saves).
// An instant outside the representable years is clamped to them.
int64_t ToBinaryLocal(TimePoint utc);
// The instant a binary value means. Unspecified-kind ticks are a local wall
// time, `utcOffsetMinutes` east of UTC. Empty when the ticks are out of range.
std::optional<TimePoint> FromBinary(int64_t binary, int utcOffsetMinutes);

// The decimal text of a binary value, and back: Parse accepts exactly an
// optional minus sign and digits that fit in 64 bits, then decodes.
std::string Format(int64_t binary);
std::optional<int64_t> ParseBinary(std::string_view text);
std::optional<TimePoint> Parse(std::string_view text, int utcOffsetMinutes);

}  // namespace engine::DotNetTicks
