#pragma once
// The one clock of the date and the time of day. Game code that needs the
// calendar (yields that grow over hours, a key that may be taken again
// after three minutes, a mission counted in days, working hours) asks the
// engine's WallClock, never the system: so a test can put it anywhere in
// time, a scenario can move it (`clock +2h`), and a recorded session can
// be replayed with the times it saw.
//
//   const auto now = engine().wallClock().Now();            // UTC
//   const WallClock::Civil today = engine().wallClock().Local();
//
// Real by default. Once set, it is a fixed instant that then runs on with
// the engine's unscaled time, so headless runs that set it are repeatable
// to the microsecond.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Time;

class WallClock {
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = std::chrono::time_point<Clock, std::chrono::microseconds>;

  // A calendar date and time of day.
  struct Civil {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 Sunday ... 6 Saturday
  };

  explicit WallClock(const Time& time) : time_(&time) {}

  TimePoint Now() const;
  // Now, in the clock's local time zone.
  Civil Local() const;

  // From here on the clock reads `t` plus the unscaled time that passes.
  void Set(TimePoint t);
  // Moves the clock by `d` (it becomes a set clock if it was real).
  void Advance(std::chrono::microseconds d);
  void UseRealClock();
  bool IsReal() const { return !base_.has_value(); }

  // Minutes east of UTC of the local time zone: the system's at creation,
  // settable so that tests do not depend on the machine's zone.
  int UtcOffsetMinutes() const { return utcOffsetMinutes_; }
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

  // Between a UTC instant and the civil time `offsetMinutes` east of UTC.
  static Civil ToCivil(TimePoint t, int offsetMinutes);
  static TimePoint FromCivil(const Civil& c, int offsetMinutes);
  // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a local time); empty when
  // the text is not one, or names a date that does not exist.
  static std::optional<Civil> ParseCivil(std::string_view text);
  // "+2h", "-30m", "+1d", "+45s", "+1d12h": empty when malformed.
  static std::optional<std::chrono::microseconds> ParseOffset(std::string_view text);
  static std::string Format(const Civil& c);  // "YYYY-MM-DDTHH:MM:SS"

 private:
  const Time* time_;
  std::optional<TimePoint> base_;
  double baseUnscaled_ = 0.0;
  int utcOffsetMinutes_ = SystemUtcOffsetMinutes();

  static int SystemUtcOffsetMinutes();
};

}  // namespace engine
