#pragma once
// The ad scheduler of a build that carries the ad layer. Once per launch it
// decides whether ads may run at all (from `ShowTime` on) and whether they
// are masked now, by one of four modes (BlackADType); the open-screen ad
// and the periodic one ask it. It survives scene loads, and the routines
// that must outlive a scene (the open-screen delay, the web questions) run
// on it.
//
// Timestamps are seconds on the clock of the calendar (UTC+8), in 64 bits.
// Every date and time comes from the engine's WallClock and its zone, so
// tests put both anywhere.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/platform/WebClient.h"
#include "game/ads/AdCalendar.h"
#include "game/ads/AdSettings.h"
#include "game/ads/BlackADType.h"

namespace cubedig {

class ADManager : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "ADManager";
  static constexpr int64_t kDefaultShowTime = 1706871600;  // 2024-02-02 19:00 at UTC+8
  static constexpr int kCalendarOffsetMinutes = 8 * 60;

  std::string ShowYSID = "5f0c3a9e7d2b4c61a8e9f4b2d7c30a15";
  std::string ShowYS2ID;
  std::string ShowBannerID = "a3e81b6c0f9d4e27b5c2d8f1e6a94c03";
  std::string ShowVidoID = "c7d2e94f1a3b4086b9e5f2a7d1c64e88";
  int64_t ShowTime = kDefaultShowTime;
  int64_t m_timestamp = 0;
  bool TimeShowAD = false;
  BlackADType blackADType = static_cast<BlackADType>(0);
  int64_t bjTime = 0;
  bool enableMask = false;
  bool currentMask = false;
  SpecialDayList specialDayList;

  // Where the two web questions go (from the settings file by default) and
  // how they are sent (tests trust their own authority here).
  AdSettings settings;
  bool settingsLoaded = false;
  engine::WebRequestOptions webOptions;

  // The registered scheduler, made from its template when there is none.
  static ADManager& Instance(engine::Engine& e);
  static ADManager* Existing();
  // The template: the scheduler with the configured mode and start time.
  static engine::Prefab Template();

  // Local date-time (microseconds since 1970-01-01 00:00 on the local
  // calendar) to a timestamp, rounded to the nearest second, halves to even.
  static int64_t GetTimeStamp(int64_t localMicros);
  int64_t GetTimeStamp(const engine::WallClock::Civil& local) const;
  // The local date-time of the Unix epoch plus `ts` seconds.
  engine::WallClock::Civil GetDateTime(int64_t ts) const;
  // The device's local date-time now, as GetTimeStamp takes it.
  int64_t LocalNowMicros() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnableMask();
  void LocalTimeRequest();
  void TimeMask(int64_t ts);
  void Holiday(int64_t ts);
  void RequestSpecialDay();
  void RequestAdress();
  void BjTimeRequest();

  void OpenScreenVido();
  void ShowVideo(const std::function<void()>& action);
  void ShowYS() {}
  void ShowYS2() {}
  void ShowBanner() {}
  static void AddIcon(const std::function<void()>&, const std::function<void()>&) {}
  static void HasIconInstalled(const std::function<void()>&, const std::function<void()>&) {}
  void ChangeTimestamp();

  // The next 20:00 slot after `local` (see ChangeTimestamp).
  static engine::WallClock::Civil NextEveningSlot(const engine::WallClock::Civil& local);

  // Masked by the working-day rule and the calendar at this date-time.
  void MaskAt(const engine::WallClock::Civil& t);
  void HolidayAt(const engine::WallClock::Civil& t);

  bool requestPending() const { return pending_ > 0; }

 private:
  engine::Routine AddressRoutine();
  engine::Routine TimeRoutine();
  engine::Routine OpenScreenDelay();
  void LoadSettings();
  // A text for the log with the access key taken out, whatever put it there.
  std::string Scrub(std::string text) const;
  int pending_ = 0;
};

}  // namespace cubedig
