#pragma once
// One building of the city: what it costs, what it yields, and its saved
// state (unlocked, level, last collection). The saved state is read on
// first use and kept, so the per-frame reads of the yield do not go to the
// save store, and a building shown outside the city (the menu's badge)
// never works from an unread default.
//
// Yield builds up for at most an hour between collections, and nothing is
// paid for the first five minutes after one. A running boost credits three
// extra minutes for each whole minute that lies both inside its five-minute
// window and after the last collection, so no boosted minute is paid twice.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/city/SaveKeys.h"

namespace cubedig {

class CityBuildingElementData {
 public:
  using TimePoint = engine::WallClock::TimePoint;

  static constexpr const char* LAST_COLLECT = CityKeys::LastCollectPrefix;
  static constexpr const char* IS_UNLOCKED = CityKeys::UnlockedPrefix;
  static constexpr const char* CURRENT_LEVEL = CityKeys::LevelPrefix;
  // Yield stops building up after this long.
  static constexpr double kMaxMinutes = 60.0;
  // A collection younger than this yields nothing.
  static constexpr double kMinMinutes = 5.0;

  engine::Event<> OnUnlock;
  int UnlockLevel = 0;
  int UnlockPrice = 0;
  std::string ID;
  bool GiveGems = false;
  float GainPerMinute = 0.0f;
  // Which of the city's building models shows it.
  std::string Model;

  // Where "now" comes from; the holder sets it.
  const engine::WallClock* clock = nullptr;

  // Loads the saved state now (otherwise it loads on first use).
  void Initialize();

  bool Unlocked();
  // Raises OnUnlock when it becomes true, then saves.
  void SetUnlocked(bool unlocked);
  int Level();
  void SetLevel(int level);
  TimePoint LastCollect();
  void SetLastCollect(TimePoint t);

  int GainPerHours();
  int NextLevelGainPerHours();
  std::string GainPerHoursString();
  std::string NextLevelGainPerHoursString();
  // Ready now, with the boost start of the city (or of the save when no
  // city is loaded).
  int MoneyToCollect();
  int MoneyToCollectAt(TimePoint now, TimePoint boostStart);
  int UpgradePrice();
  // The discounted offer: a third of the price, but never free.
  static int ThirdOf(int price);
  bool ShowNotification();

  // The yield text of this many per hour, in the player's language: in
  // English "120 gem /h" or "120$ /h".
  std::string PerHourText(int perHour) const;
  // Extra minutes the boost started at `boostStart` adds to a collection
  // made at `now` after one at `lastCollect`.
  static double BoostMinutes(TimePoint lastCollect, TimePoint boostStart, TimePoint now);
  static int YieldPerHour(float gainPerMinute, int levelPlusOne);

  TimePoint Now() const;

 private:
  std::string Key(const char* prefix) const { return prefix + ID; }
  std::optional<bool> _unlocked;
  std::optional<int> _level;
  std::optional<TimePoint> _lastCollect;
};

}  // namespace cubedig
