/*
 * Works out at start whether ads are due and masked, and keeps the answer in flags that the ad
 * calls read later. Start takes the time and hands over to EnableMask, which raises the mask in
 * the modes that use one and then asks the device clock, a region service or a time service. Clock
 * answers go through MaskAt, where the working-hours rule runs first and the calendar may overrule
 * it; a region answer sets currentMask directly. The web questions run as coroutines, so an ad
 * call made before the answer still finds the mask up. One registered instance serves the whole
 * program.
 */
#include "game/ads/ADManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdRegions.h"
#include "game/ads/OpenAD.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig {
namespace {

using Civil = engine::WallClock::Civil;
constexpr int64_t kMicros = 1'000'000;

engine::Ref<ADManager>& Registered() {
  static engine::Ref<ADManager> ref;
  return ref;
}

// Time points are built from microseconds here and their raw counts are read back as microseconds
// elsewhere, so the clock's unit and kMicros must agree.
engine::WallClock::TimePoint At(int64_t micros) {
  return engine::WallClock::TimePoint(std::chrono::microseconds(micros));
}

// Local microseconds already contain the zone offset, so this and its inverse below convert with
// offset 0; passing the real offset would add it twice.
Civil LocalCivil(int64_t localMicros) { return engine::WallClock::ToCivil(At(localMicros), 0); }

int64_t LocalMicros(const Civil& c) { return engine::WallClock::FromCivil(c, 0).time_since_epoch().count(); }

Civil AtHour(Civil c, int hour) {
  c.hour = hour;
  c.minute = 0;
  c.second = 0;
  return c;
}

// Goes through a plain count of microseconds so that month and year ends carry over and the
// weekday is worked out anew: 31 January plus 1 day gives 1 February.
Civil AddDays(const Civil& c, int days) { return LocalCivil(LocalMicros(c) + int64_t{days} * 86400 * kMicros); }

}  // namespace

ADManager* ADManager::Existing() { return Registered().Get(); }

// The configured values are read when the builder runs, not when the template is fetched.
engine::Prefab ADManager::Template() {
  return {kTemplateName, [](engine::GameObject& root) {
            auto& m = root.AddComponent<ADManager>();
            m.blackADType = static_cast<BlackADType>(Preloader::AdLayer.blackADType);
            m.ShowTime = Preloader::AdLayer.ShowTime;
          }};
}

ADManager& ADManager::Instance(engine::Engine& e) {
  if (ADManager* m = Existing()) return *m;
  engine::GameObject& go = e.Instantiate(Template());
  go.SetName(kTemplateName);
  e.DontDestroyOnLoad(go);
  // Taken from the new object and not from Existing(), so the result does not depend on Awake
  // having registered it.
  return *go.GetComponent<ADManager>();
}

void ADManager::Awake() {
  // The first scheduler to wake keeps the place. A second one stays unregistered, and the check in
  // OnDestroy keeps its removal from clearing the first one's entry.
  if (ADManager* other = Existing(); other && other != this) return;
  Registered() = this;
}

void ADManager::OnDestroy() {
  if (Registered().Get() == this) Registered() = nullptr;
}

// ---- time

int64_t ADManager::GetTimeStamp(int64_t localMicros) {
  // The device's local reading is treated as UTC+8 whatever its real zone: 2024-02-02 19:00 on the
  // device gives 1706871600 everywhere.
  const int64_t us = localMicros - int64_t{kCalendarOffsetMinutes} * 60 * kMicros;
  int64_t q = us / kMicros, r = us % kMicros;
  // C++ division rounds towards zero, so times before 1970 leave a negative remainder. Shifting it
  // makes q the floor: -1.5 s becomes q = -2 with half a second left, and since -2 is even it
  // stays. In the same way 2.5 s gives 2 and 3.5 s gives 4.
  if (r < 0) {
    r += kMicros;
    --q;
  }
  if (r > kMicros / 2 || (r == kMicros / 2 && (q & 1) != 0)) ++q;
  return q;
}

int64_t ADManager::GetTimeStamp(const Civil& local) const { return GetTimeStamp(LocalMicros(local)); }

// Uses the device's own offset, unlike GetTimeStamp, so the two are inverses just on a UTC+8
// device. At UTC+0, 10:00 sent through both comes back as 02:00.
Civil ADManager::GetDateTime(int64_t ts) const {
  return engine::WallClock::ToCivil(At(ts * kMicros), engine().wallClock().UtcOffsetMinutes());
}

// The offset is added into the count, so the result is a wall reading and no real instant.
// Converting it again with a zone would shift it twice.
int64_t ADManager::LocalNowMicros() const {
  const engine::WallClock& clock = engine().wallClock();
  return clock.Now().time_since_epoch().count() + int64_t{clock.UtcOffsetMinutes()} * 60 * kMicros;
}

// ---- start and masking

void ADManager::Start() {
  if (ShowYSID.empty() || ShowBannerID.empty() || ShowVidoID.empty()) engine::Log::Error("未设置ID");
  // A snapshot: TimeShowAD is set here and does not follow later changes of ShowTime. EnableMask
  // reads it, so the order matters.
  m_timestamp = GetTimeStamp(LocalNowMicros());
  TimeShowAD = m_timestamp >= ShowTime;
  EnableMask();
}

void ADManager::EnableMask() {
  // In the three masking modes both flags go up before anything is asked. Before ShowTime no
  // question is asked at all, and the mask simply stays.
  switch (blackADType) {
    case BlackADType::TimeStemp:
      enableMask = false;
      currentMask = false;
      return;
    case BlackADType::LocalTime:
      enableMask = currentMask = true;
      if (TimeShowAD) {
        engine::Log::Message("开启本地时间屏蔽");
        LocalTimeRequest();
      }
      return;
    case BlackADType::Area:
      enableMask = currentMask = true;
      if (TimeShowAD) {
        engine::Log::Message("开启地区屏蔽");
        RequestAdress();
      }
      return;
    case BlackADType::RealTime:
      enableMask = currentMask = true;
      if (TimeShowAD) {
        engine::Log::Message("开启真实时间屏蔽");
        BjTimeRequest();
      }
      return;
  }
}

// The device's own clock read in its own zone: 10:00 on the device is
// 10:00 for the working-hours rule wherever the device is. (Going through
// a timestamp and back would shift it by the zone's distance from UTC+8.)
void ADManager::LocalTimeRequest() { MaskAt(LocalCivil(LocalNowMicros())); }

void ADManager::TimeMask(int64_t ts) { MaskAt(GetDateTime(ts)); }

void ADManager::MaskAt(const Civil& t) {
  engine::Log::Message(engine::WallClock::Format(t));
  const int64_t at = LocalMicros(t);
  // Weekdays count from Sunday as 0. On Monday to Friday both limits are already free: 07:00:00
  // and 19:00:00 are unmasked, 07:00:01 and 18:59:59 are masked.
  if (t.weekday >= 1 && t.weekday <= 5) {
    engine::Log::Message("工作日");
    currentMask = true;
    if (at >= LocalMicros(AtHour(t, 19))) {
      engine::Log::Message("大于晚上7点");
      currentMask = false;
    } else if (at <= LocalMicros(AtHour(t, 7))) {
      engine::Log::Message("小于早上7点");
      currentMask = false;
    }
  } else {
    engine::Log::Message("周末");
    currentMask = false;
  }
  // Must come last, because a listed day replaces the result above whatever the hour; an unlisted
  // day leaves it.
  HolidayAt(t);
}

void ADManager::Holiday(int64_t ts) { HolidayAt(GetDateTime(ts)); }

void ADManager::HolidayAt(const Civil& t) {
  RequestSpecialDay();
  if (specialDayList.specialDays.empty()) return;
  const std::string day = AdCalendar::DayText(t.year, t.month, t.day);
  engine::Log::Message(day);
  if (const SpecialDay* d = AdCalendar::Find(specialDayList, day)) {
    engine::Log::Message(d->name);
    currentMask = !d->holiday;
  }
}

void ADManager::RequestSpecialDay() {
  auto parsed = AdCalendar::Parse(AdCalendar::holidayMsg);
  // A failed parse empties the list, so no days from an earlier call linger.
  specialDayList = parsed ? std::move(*parsed) : SpecialDayList{};
}

// ---- the web questions

void ADManager::LoadSettings() {
  if (settingsLoaded) return;
  // Set before loading, so the file is read at most once per scheduler, and settings put in
  // beforehand with the flag raised are kept.
  settingsLoaded = true;
  settings = AdSettings::Load(SteamSaveable::DataDirectory());
}

std::string ADManager::Scrub(std::string text) const {
  const std::string& key = settings.timeKey;
  if (key.empty()) return text;
  // The search resumes behind the inserted stars, so a key made of stars cannot match its own
  // replacement forever. An empty key would match everywhere, hence the early return.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 3)) text.replace(at, key.size(), "***");
  return text;
}

void ADManager::RequestAdress() { StartCoroutine(AddressRoutine()); }

void ADManager::BjTimeRequest() { StartCoroutine(TimeRoutine()); }

namespace {
// A request that was never sent fails the same way one that was sent does.
engine::WebResult NotSent(const char* why) {
  engine::WebResult r;
  r.error = why;
  return r;
}
}  // namespace

engine::Routine ADManager::AddressRoutine() {
  LoadSettings();
  // A count and not a flag, since several requests may be waiting at once; requestPending() holds
  // while the routine is suspended below.
  ++pending_;
  const std::string url = settings.RegionUrl();
  engine::WebClient* web = engine().GetSystem<engine::WebClient>();
  engine::WebResult r;
  if (url.empty()) r = NotSent("no region service configured");
  else if (!web) r = NotSent("no web client");
  else r = co_await web->Get(url, webOptions);
  --pending_;
  std::optional<AddressResponseBody> body;
  if (r.ok()) body = AdRegions::ParseAddress(r.body);
  if (!r.ok() || !body || !body->data) {
    const std::string why = !r.ok() ? r.error : !body ? "the answer is not JSON" : "the answer has no data";
    engine::Log::Error("Failed to get city address: " + Scrub(AdRegions::ForLog(why, 200)));
    co_return;  // still masked
  }
  currentMask = AdRegions::IsMasked(*body->data);
  engine::Log::Message(AdRegions::ForLog(body->data->city) + (currentMask ? "True" : "False"));
}

engine::Routine ADManager::TimeRoutine() {
  LoadSettings();
  ++pending_;
  const std::string url = settings.TimeUrl();
  engine::WebClient* web = engine().GetSystem<engine::WebClient>();
  engine::WebResult r;
  if (url.empty()) r = NotSent("no network time service configured");
  else if (!web) r = NotSent("no web client");
  else r = co_await web->Get(url, webOptions);
  --pending_;
  if (!r.ok()) {
    engine::Log::Message("Error: " + Scrub(AdRegions::ForLog(r.error, 200)));
  } else if (auto body = AdRegions::ParseTime(r.body)) {
    engine::Log::Message("北京时间: " + std::to_string(body->msg));
    // Zero or a negative number counts as no answer. bjTime is in seconds and is scaled to
    // microseconds below.
    if (body->msg > 0) bjTime = body->msg;
  } else {
    engine::Log::Message("Error: the answer is not JSON");
  }
  // Working hours are those of the calendar's own zone, wherever the device
  // is. Without a network time the device's clock decides instead: a
  // blocked request must not lift the mask.
  if (bjTime > 0) MaskAt(engine::WallClock::ToCivil(At(bjTime * kMicros), kCalendarOffsetMinutes));
  else LocalTimeRequest();
}

// ---- ads

void ADManager::OpenScreenVido() {
  if (enableMask && currentMask) return;
  engine::Log::Message(std::string("屏蔽地区") + (enableMask ? "False" : "不屏蔽"));
  // The video follows a second later from the coroutine, while the call below goes out at once.
  StartCoroutine(OpenScreenDelay());
  OpenAD::Instance(engine()).YSAD("HomePage", false);
}

engine::Routine ADManager::OpenScreenDelay() {
  co_await engine::Wait::Seconds(1.0f);
  ShowVideo(nullptr);
}

void ADManager::ShowVideo(const std::function<void()>&) { engine::Log::Message("ShowVido"); }

Civil ADManager::NextEveningSlot(const Civil& now) {
  int days = 1;
  switch (now.weekday) {
    // Slots fall on working days. Friday 2024-02-02 at 11:59 gives 20:00 that evening, at 12:00 it
    // gives Monday the 5th. From Sunday to Thursday it is the next day, even early in the morning.
    case 5: days = now.hour <= 11 ? 0 : 3; break;  // Friday
    case 6: days = 2; break;                       // Saturday
    default: days = 1; break;                      // Sunday to Thursday
  }
  return AtHour(AddDays(now, days), 20);
}

void ADManager::ChangeTimestamp() { ShowTime = GetTimeStamp(NextEveningSlot(LocalCivil(LocalNowMicros()))); }

}  // namespace cubedig
