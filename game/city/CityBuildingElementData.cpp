/*
 * Turns the time since a building's last collection into an amount to pay, and its level into an
 * hourly rate and an upgrade price. The saved values sit in optionals that the getters fill from
 * the save store under prefix plus ID, and the setters update both. MoneyToCollect gathers the
 * time and the boost start, and MoneyToCollectAt does the arithmetic on them.
 */
#include "game/city/CityBuildingElementData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/city/CityBuildingManager.h"
#include "game/city/CityText.h"
#include "game/city/CityTime.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {
namespace {

using namespace std::chrono_literals;

int Saturate(double v) {
  // NaN is the one value unequal to itself. It and values beyond int are dealt with first because
  // casting them to int is undefined.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

CityBuildingElementData::TimePoint CityBuildingElementData::Now() const {
  if (clock) return clock->Now();
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

void CityBuildingElementData::Initialize() {
  _unlocked.reset();
  _level.reset();
  _lastCollect.reset();
  // The getters are called for their side effect: each refills the optional that was just emptied.
  Unlocked();
  Level();
  LastCollect();
}

bool CityBuildingElementData::Unlocked() {
  if (!_unlocked) _unlocked = PlatformPrefs::GetInt(Key(IS_UNLOCKED), 0) == 1;
  return *_unlocked;
}

void CityBuildingElementData::SetUnlocked(bool unlocked) {
  const bool was = Unlocked();
  _unlocked = unlocked;
  // Listeners ask the building whether it is unlocked: the flag is set first.
  if (unlocked && !was) OnUnlock.Invoke();
  PlatformPrefs::SetInt(Key(IS_UNLOCKED), unlocked ? 1 : 0);
}

int CityBuildingElementData::Level() {
  if (!_level) _level = PlatformPrefs::GetInt(Key(CURRENT_LEVEL), 0);
  return *_level;
}

void CityBuildingElementData::SetLevel(int level) {
  _level = level;
  PlatformPrefs::SetInt(Key(CURRENT_LEVEL), level);
}

CityBuildingElementData::TimePoint CityBuildingElementData::LastCollect() {
  const TimePoint now = Now();
  if (!_lastCollect) {
    // Without a clock this answer is not cached, so it stays one hour behind now until
    // SetLastCollect stores a time.
    if (!clock) return now - 1h;
    _lastCollect = CityTime::Read(*clock, Key(LAST_COLLECT), 1h);
  }
  // The clock went back since: the collection counts as now, saved so that
  // the building starts building up again from here.
  if (*_lastCollect > now) SetLastCollect(now);
  return *_lastCollect;
}

void CityBuildingElementData::SetLastCollect(TimePoint t) {
  _lastCollect = t;
  if (clock) CityTime::Write(*clock, Key(LAST_COLLECT), t);
}

// A gain of 2 per minute at saved level 2 gives 2 * 60 * 3 = 360 per hour.
int CityBuildingElementData::YieldPerHour(float gainPerMinute, int levelPlusOne) {
  // Single precision as the yield was always computed, saturated rather
  // than wrapped for a building levelled far past its models.
  const float perHour = gainPerMinute * 60.0f * static_cast<float>(levelPlusOne);
  return Saturate(static_cast<double>(perHour));
}

int CityBuildingElementData::GainPerHours() { return YieldPerHour(GainPerMinute, Level() + 1); }
int CityBuildingElementData::NextLevelGainPerHours() { return YieldPerHour(GainPerMinute, Level() + 2); }

std::string CityBuildingElementData::PerHourText(int perHour) const {
  return CityText::Get(GiveGems ? "City_PerHourGem" : "City_PerHourCash", std::to_string(perHour));
}

std::string CityBuildingElementData::GainPerHoursString() { return PerHourText(GainPerHours()); }
std::string CityBuildingElementData::NextLevelGainPerHoursString() { return PerHourText(NextLevelGainPerHours()); }

// Collected at 10:00, boosted from 10:03 and asked at 10:06:30, the overlap is 3.5 minutes; 3
// whole ones count and add 9.
double CityBuildingElementData::BoostMinutes(TimePoint lastCollect, TimePoint boostStart, TimePoint now) {
  const TimePoint windowEnd = boostStart + std::chrono::minutes(5);
  const TimePoint from = std::max(boostStart, lastCollect);
  const TimePoint to = std::min(windowEnd, now);
  if (to <= from) return 0.0;
  const double boosted = std::floor(CityTime::MinutesBetween(from, to));
  return std::min(5.0, boosted) * 3.0;
}

int CityBuildingElementData::MoneyToCollectAt(TimePoint now, TimePoint boostStart) {
  const TimePoint c = LastCollect();
  double m = CityTime::MinutesBetween(c, now);
  // Boost minutes are added before both limits are applied. Two real minutes, both boosted, count
  // as 2 + 6 = 8 and already pay, while the total still stops at 60.
  m += BoostMinutes(c, boostStart, now);
  if (m >= kMaxMinutes) m = kMaxMinutes;
  else if (m <= kMinMinutes) m = 0.0;
  const float perMinute = static_cast<float>(GainPerHours()) / 60.0f;
  return Saturate(m * static_cast<double>(perMinute));
}

int CityBuildingElementData::MoneyToCollect() {
  const TimePoint now = Now();
  // With neither a manager nor a clock the boost counts as started ten days ago, so its window is
  // long closed.
  TimePoint boost = now - std::chrono::hours(24 * 10);
  if (CityBuildingManager* manager = CityBuildingManager::Instance()) boost = manager->LastX2CollectPref();
  else if (clock) boost = CityTime::Read(*clock, CityKeys::BoostStart, std::chrono::hours(24 * 10));
  return MoneyToCollectAt(now, boost);
}

int CityBuildingElementData::UpgradePrice() {
  // The price grows with the square of the next level: an UnlockPrice of 100 gives 200 at level 0
  // and 1000 at level 2. The square is taken in 64 bits so that it cannot overflow.
  const int64_t next = static_cast<int64_t>(Level()) + 1;
  return Saturate(static_cast<double>(UnlockPrice) * static_cast<double>(next * next + 1));
}

// Integer division rounds down, so 100 gives 33, and a price of 2 would give 0 but is raised to 1.
int CityBuildingElementData::ThirdOf(int price) { return std::max(1, price / 3); }

bool CityBuildingElementData::ShowNotification() {
  // Elapsed time alone decides; the unlocked flag and a running boost play no part.
  return CityTime::MinutesBetween(LastCollect(), Now()) >= 30.0;
}

}  // namespace cubedig
