/*
 * Converts the clock's time points to OLE dates of local time and back, and keeps them as text in
 * PlatformPrefs. The zone offset is added on the way out and subtracted on the way in, and the two
 * must stay paired. Reading may also write, because a bad or future time is repaired in the save.
 */
#include "game/city/CityTime.h"

#include <optional>

#include "engine/serial/OleDate.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig::CityTime {
namespace {

int64_t LocalMicros(const engine::WallClock& clock, TimePoint t) {
  return t.time_since_epoch().count() + static_cast<int64_t>(clock.UtcOffsetMinutes()) * 60'000'000LL;
}

// Text that is no date and a date that cannot be converted both end as nullopt, so Read treats
// them like a missing key.
std::optional<TimePoint> Parse(const engine::WallClock& clock, const std::string& text) {
  const std::optional<double> ole = engine::OleDate::Parse(text);
  if (!ole) return std::nullopt;
  const std::optional<int64_t> local = engine::OleDate::ToMicros(*ole);
  if (!local) return std::nullopt;
  return TimePoint(Micros(*local - static_cast<int64_t>(clock.UtcOffsetMinutes()) * 60'000'000LL));
}

}  // namespace

double ToOle(const engine::WallClock& clock, TimePoint t) {
  // The clock never leaves the OLE range in play; the epoch is the answer
  // for a time outside it rather than a text nobody can read back.
  return engine::OleDate::FromMicros(LocalMicros(clock, t)).value_or(0.0);
}

TimePoint FromOle(const engine::WallClock& clock, double ole) {
  const std::optional<int64_t> local = engine::OleDate::ToMicros(ole);
  return TimePoint(Micros(local.value_or(0) - static_cast<int64_t>(clock.UtcOffsetMinutes()) * 60'000'000LL));
}

TimePoint Read(const engine::WallClock& clock, const std::string& key, Micros fallbackAgo) {
  const TimePoint now = clock.Now();
  std::optional<TimePoint> t = Parse(clock, PlatformPrefs::GetString(key, ""));
  if (!t) {
    Write(clock, key, now - fallbackAgo);
    // Parsing the text just written returns the time as it was stored, so later reads agree with
    // this one.
    t = Parse(clock, PlatformPrefs::GetString(key, ""));
    if (!t) return now - fallbackAgo;
  }
  if (*t > now) {
    Write(clock, key, now);
    return now;
  }
  return *t;
}

void Write(const engine::WallClock& clock, const std::string& key, TimePoint t) {
  PlatformPrefs::SetString(key, engine::OleDate::Format(ToOle(clock, t)));
}

// The division is in floating point to keep the fraction: 90 seconds give 1.5.
double MinutesBetween(TimePoint from, TimePoint to) {
  return static_cast<double>((to - from).count()) / 60'000'000.0;
}

}  // namespace cubedig::CityTime
