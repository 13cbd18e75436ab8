#pragma once
// The city's saved times. A time is kept as the text of an OLE Automation
// date of the local date-time, and "now" is always the engine's calendar
// clock, so tests and scenarios move the city's hours with it.
//
// Reading is forgiving where the save cannot be trusted: a key that is
// missing, empty, unreadable or outside the range of OLE dates is written
// with its fallback first (now minus `fallbackAgo`), and a time later than
// now (the clock was put forward, then back) is taken as now and written
// back, so a building never waits years for a clock to catch up.

#include <chrono>
#include <string>

#include "engine/core/WallClock.h"

namespace cubedig::CityTime {

using TimePoint = engine::WallClock::TimePoint;
using Micros = std::chrono::microseconds;

// The local date-time as an OLE date and back, in the clock's zone.
double ToOle(const engine::WallClock& clock, TimePoint t);
TimePoint FromOle(const engine::WallClock& clock, double ole);

// The saved time of `key`.
TimePoint Read(const engine::WallClock& clock, const std::string& key, Micros fallbackAgo);
void Write(const engine::WallClock& clock, const std::string& key, TimePoint t);

// Minutes (with fraction) from `from` to `to`; negative when `to` is earlier.
double MinutesBetween(TimePoint from, TimePoint to);

}  // namespace cubedig::CityTime
