#pragma once
// The mission clock's saved time: the decimal text of a signed 64-bit value
// whose low 62 bits count 100-ns ticks since 0001-01-01 00:00 UTC and whose
// top bit marks a local-time value (read back in the local zone). Values
// without that mark carry UTC (bit 62) or an unspecified zone (taken as
// local). The chest key's clock stores its time the same way.

#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace cubedig::MissionClock {

// `t` as a local-time value.
std::string Format(engine::WallClock::TimePoint t);
// The instant a stored text names; empty when it is not one.
std::optional<engine::WallClock::TimePoint> Parse(const std::string& text, int utcOffsetMinutes);

// Whole local calendar days from `earlier` to `later` (negative when
// `later` lies before): 23:59 to 00:01 is one day.
long long LocalDaysBetween(engine::WallClock::TimePoint earlier, engine::WallClock::TimePoint later,
                           int utcOffsetMinutes);

}  // namespace cubedig::MissionClock
