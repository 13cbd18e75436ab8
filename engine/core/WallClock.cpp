/*
 * Tells the time, either from the system clock or from a set instant plus the engine's unscaled
 * time since then, and converts between UTC instants, civil dates and text. The optional base_
 * decides which source Now reads; Set, Advance and UseRealClock work by changing it. The
 * conversions go through a count of days since 1970-01-01, and ToCivil and FromCivil are where the
 * zone offset is applied.
 */
#include "engine/core/WallClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

namespace {

using std::chrono::microseconds;

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's civil calendar algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so a leap day comes last in its year. For 1970-01-01, y becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Rounds down, where plain division would round toward zero: a z of -1 gives era -1 and doe
  // 146096, so doe is never negative in the unsigned steps below.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 becomes 3 and 10 becomes 1. January and February then belong to
  // the next calendar year, which the last term of y adds.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// m must be 1 to 12, as it indexes the table unchecked; ParseCivil tests the month first.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

bool Number(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character that does not fit, so "1x" is turned down by the end
  // pointer.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

WallClock::TimePoint WallClock::Now() const {
  if (!base_) return std::chrono::time_point_cast<microseconds>(Clock::now());
  // Set at unscaled time 10.0 and read at 12.5, the clock shows its base plus 2.5 seconds.
  const double passed = time_->UnscaledTimeAsDouble() - baseUnscaled_;
  return *base_ + microseconds(static_cast<int64_t>(passed * 1e6));
}

WallClock::Civil WallClock::Local() const { return ToCivil(Now(), utcOffsetMinutes_); }

void WallClock::Set(TimePoint t) {
  base_ = t;
  baseUnscaled_ = time_->UnscaledTimeAsDouble();
}

// Now is read before Set replaces the base, so the time already run since the last Set is kept.
void WallClock::Advance(microseconds d) { Set(Now() + d); }

void WallClock::UseRealClock() { base_.reset(); }

WallClock::Civil WallClock::ToCivil(TimePoint t, int offsetMinutes) {
  const int64_t us = t.time_since_epoch().count() + static_cast<int64_t>(offsetMinutes) * 60'000'000;
  int64_t secs = us / 1'000'000;
  // Division truncates toward zero, so instants before 1970 need a step down: -1 microsecond gives
  // second -1, then day -1 with rest 86399, which is 1969-12-31 23:59:59.
  if (us % 1'000'000 < 0) --secs;
  int64_t days = secs / 86400;
  int64_t rest = secs % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  Civil c;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest % 3600 / 60);
  c.second = static_cast<int>(rest % 60);
  c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return c;
}

WallClock::TimePoint WallClock::FromCivil(const Civil& c, int offsetMinutes) {
  const int64_t days = DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
  // The weekday is ignored. 10:00 at an offset of 120 minutes gives 08:00 UTC.
  const int64_t secs = days * 86400 + c.hour * 3600 + c.minute * 60 + c.second - int64_t{offsetMinutes} * 60;
  return TimePoint(microseconds(secs * 1'000'000));
}

std::optional<WallClock::Civil> WallClock::ParseCivil(std::string_view text) {
  // YYYY-MM-DDTHH:MM[:SS]
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return std::nullopt;
  if (text.size() == 19 && text[16] != ':') return std::nullopt;
  Civil c;
  if (!Number(text.substr(0, 4), c.year) || !Number(text.substr(5, 2), c.month) ||
      !Number(text.substr(8, 2), c.day) || !Number(text.substr(11, 2), c.hour) ||
      !Number(text.substr(14, 2), c.minute))
    return std::nullopt;
  if (text.size() == 19 && !Number(text.substr(17, 2), c.second)) return std::nullopt;
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
      c.minute > 59 || c.second > 59)
    return std::nullopt;
  // Offset 0 both ways keeps the date as written while ToCivil works out its weekday.
  c.weekday = ToCivil(FromCivil(c, 0), 0).weekday;
  return c;
}

std::optional<std::chrono::microseconds> WallClock::ParseOffset(std::string_view text) {
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int64_t sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  int64_t total = 0;
  while (!text.empty()) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Each number needs digits and a unit after them; nine digits at most always fit an int.
    if (digits == 0 || digits == text.size() || digits > 9) return std::nullopt;
    int n = 0;
    if (!Number(text.substr(0, digits), n)) return std::nullopt;
    int64_t unit = 0;
    switch (text[digits]) {
      case 'd': unit = 86400; break;
      case 'h': unit = 3600; break;
      case 'm': unit = 60; break;
      case 's': unit = 1; break;
      default: return std::nullopt;
    }
    // Parts add up: "+1d12h" gives 86400 + 43200 = 129600 seconds.
    total += n * unit;
    text.remove_prefix(digits + 1);
  }
  return microseconds(sign * total * 1'000'000);
}

std::string WallClock::Format(const Civil& c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return buf;
}

int WallClock::SystemUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds, and a failed lookup counts as UTC.
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
