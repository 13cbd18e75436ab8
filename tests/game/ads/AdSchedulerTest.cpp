// The scheduler's clock rules with an injected clock and zone: the
// timestamp conversions, the working-hours rule and its edges, the 2024
// calendar (holidays and make-up working days), the four modes before and
// after ShowTime, the region lists, the untrusted answers, the next
// evening slot, and the Chinese log lines word for word.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdCalendar.h"
#include "game/ads/AdRegions.h"
#include "tests/game/ads/AdFixture.h"

namespace cubedig {
namespace {

using engine::WallClock;
using testing::AdFixture;

// Adds nothing to AdFixture and starts no server. Most tests set the clock, build a scheduler,
// adjust its fields before the first frame, run one frame and then read the flags and the log.
class AdSchedulerTest : public AdFixture {};

// ---- timestamps

TEST_F(AdSchedulerTest, TimestampsAreSecondsOnTheCalendarsClockIn64Bits) {
  ADManager& m = Scheduler(BlackADType::TimeStemp);
  // Gives microseconds for a civil time taken as if at offset 0, so the eight hours to UTC+8 are
  // left for GetTimeStamp to subtract: 08:00 on 1 January 1970 comes out as 0.
  auto local = [](const char* t) { return WallClock::FromCivil(*WallClock::ParseCivil(t), 0).time_since_epoch().count(); };
  EXPECT_EQ(ADManager::GetTimeStamp(local("2024-02-02T19:00:00")), ADManager::kDefaultShowTime);
  EXPECT_EQ(ADManager::GetTimeStamp(local("1970-01-01T08:00:00")), 0);
  // Past 2038: a signed 32-bit count would have wrapped.
  const int64_t y2040 = ADManager::GetTimeStamp(local("2040-01-01T08:00:00"));
  // The 32-bit limit is 2147483647, and this moment lies about 61 million seconds beyond it.
  EXPECT_GT(y2040, int64_t{std::numeric_limits<int32_t>::max()});
  EXPECT_EQ(y2040, 2208988800);
  // Halves round to even.
  const int64_t base = local("2024-01-01T08:00:00");
  // The base is 1704067200 seconds, an even number, so rounding the whole count to even gives the
  // same result as rounding the added part: 1.5 goes up to 2, 2.5 goes down to 2, and one
  // microsecond more makes it 3.
  struct Case {
    int64_t micros;
    int64_t plus;
  } cases[] = {{499'999, 0}, {500'000, 0}, {1'500'000, 2}, {2'500'000, 2}, {2'500'001, 3}, {-500'000, 0}};
  const int64_t ts0 = ADManager::GetTimeStamp(base);
  for (const Case& c : cases) EXPECT_EQ(ADManager::GetTimeStamp(base + c.micros) - ts0, c.plus) << c.micros;

  // In UTC+8 the way back is the inverse; in UTC it is eight hours early.
  auto back = m.GetDateTime(ADManager::kDefaultShowTime);
  EXPECT_EQ(WallClock::Format(back), "2024-02-02T19:00:00");
  // GetTimeStamp has the eight hours built in, while GetDateTime follows the device's zone, so
  // only the second changes here: 19:00 becomes 11:00.
  engine.wallClock().SetUtcOffsetMinutes(0);
  EXPECT_EQ(WallClock::Format(m.GetDateTime(ADManager::kDefaultShowTime)), "2024-02-02T11:00:00");
}

// ---- the working-hours rule and the calendar

struct MaskCase {
  const char* local;  // at UTC+8
  bool masked;
  // Printed when the case fails.
  const char* why;
};

TEST_F(AdSchedulerTest, LocalClockMasksWorkingHoursAndFollowsTheCalendar) {
  // Both edges are open: 07:00:00 and 19:00:00 are unmasked, one second inside either is masked. A
  // calendar entry overrides the weekday and the hour, so a make-up day masks at 22:00 and a
  // holiday does not mask at 10:00. A date without an entry goes by weekday and hour.
  const MaskCase cases[] = {
      {"2024-05-08T10:00:00", true, "a Wednesday morning"},
      {"2024-05-08T19:00:00", false, "19:00 exactly"},
      {"2024-05-08T18:59:59", true, "a second before 19:00"},
      {"2024-05-08T07:00:00", false, "07:00 exactly"},
      {"2024-05-08T07:00:01", true, "a second after 07:00"},
      {"2024-05-08T06:00:00", false, "early morning"},
      {"2024-05-11T22:00:00", true, "Saturday 11 May: a make-up working day, at night too"},
      {"2024-05-12T10:00:00", false, "an ordinary Sunday"},
      {"2024-05-01T10:00:00", false, "Labour Day, a Wednesday"},
      {"2024-04-28T22:00:00", true, "Sunday 28 April: a make-up working day"},
      {"2024-02-04T12:00:00", true, "the Sunday worked before the Spring Festival"},
      {"2024-02-12T12:00:00", false, "the third day of the Spring Festival, a Monday"},
      {"2024-10-07T09:00:00", false, "the last day of the National Day week, a Monday"},
      {"2024-10-12T09:00:00", true, "Saturday 12 October: worked after the National Day week"},
      {"2024-01-01T12:00:00", false, "New Year's Day"},
      {"2025-01-01T12:00:00", true, "1 January 2025: outside the calendar, a Wednesday"},
      {"2023-10-02T12:00:00", true, "2023 is not in the calendar: a Monday"},
  };
  for (const MaskCase& c : cases) {
    AtUtc8(c.local);
    ADManager& m = Scheduler(BlackADType::LocalTime);
    // Puts every case after ShowTime. With the default of 2 February 2024, the January and 2023
    // rows would stay masked for that reason and not by the rule under test.
    m.ShowTime = 0;
    engine.RunFrames(1, testing::kAdDt);
    EXPECT_TRUE(m.enableMask) << c.why;
    EXPECT_EQ(m.currentMask, c.masked) << c.local << ": " << c.why;
    // Each case needs a new scheduler, because the mode is started by its first frame.
    engine.DestroyImmediate(&m.gameObject());
  }
}

TEST_F(AdSchedulerTest, LocalClockReadsTheDevicesOwnZone) {
  // 10:00 on a Wednesday in Berlin (UTC+2 in May) is 10:00 for the rule.
  At("2024-05-08T10:00:00", 120);
  ADManager& m = Scheduler(BlackADType::LocalTime);
  m.ShowTime = 0;
  engine.RunFrames(1, testing::kAdDt);
  EXPECT_TRUE(m.currentMask);
  // And 20:00 there is evening, whatever the hour in UTC+8.
  At("2024-05-08T20:00:00", 120);
  // Calling EnableMask directly reads the clock again, so the same scheduler changes its mask
  // without another frame.
  m.EnableMask();
  EXPECT_FALSE(m.currentMask);
}

TEST_F(AdSchedulerTest, CalendarHoldsThe2024DaysInOrder) {
  auto list = AdCalendar::Parse(AdCalendar::holidayMsg);
  ASSERT_TRUE(list);
  // Stops the test on a wrong size, since front and back below need a list that is not empty. Of
  // the 38 entries, 8 are make-up days, which leaves 30 holidays.
  ASSERT_EQ(list->specialDays.size(), 38u);
  EXPECT_EQ(list->specialDays.front().date, "2024-01-01");
  EXPECT_EQ(list->specialDays.front().name, "元旦");
  EXPECT_TRUE(list->specialDays.front().holiday);
  EXPECT_EQ(list->specialDays.back().date, "2024-10-12");
  EXPECT_EQ(list->specialDays.back().name, "国庆节后补班");
  EXPECT_FALSE(list->specialDays.back().holiday);
  int workdays = 0;
  for (const SpecialDay& d : list->specialDays) workdays += !d.holiday;
  EXPECT_EQ(workdays, 8);
  // Days are found by their full date text.
  EXPECT_EQ(AdCalendar::DayText(2024, 5, 1), "2024-05-01");
  ASSERT_NE(AdCalendar::Find(*list, "2024-09-14"), nullptr);
  EXPECT_EQ(AdCalendar::Find(*list, "2024-09-14")->name, "中秋节前补班");
  // A day without an entry gives a null pointer, so callers must check before using the result.
  EXPECT_EQ(AdCalendar::Find(*list, "2024-09-18"), nullptr);
}

TEST_F(AdSchedulerTest, CalendarTextThatDoesNotReadGivesNoList) {
  // The first four give no list at all: empty text, text that is not JSON, an empty holiday object
  // and a broken literal. The fifth is well formed with wrong types inside, and its entry is kept.
  const char* cases[] = {"", "not json", R"({"code":0,"holiday":{}})", R"({"holiday":tru})",
                         R"({"code":0,"holiday":{"01-01":{"holiday":"yes","name":5}}})"};
  EXPECT_FALSE(AdCalendar::Parse(cases[0]));
  EXPECT_FALSE(AdCalendar::Parse(cases[1]));
  EXPECT_FALSE(AdCalendar::Parse(cases[2]));
  EXPECT_FALSE(AdCalendar::Parse(cases[3]));
  // Wrong types keep the defaults.
  auto odd = AdCalendar::Parse(cases[4]);
  ASSERT_TRUE(odd);
  ASSERT_EQ(odd->specialDays.size(), 1u);
  // The text "yes" is not taken as true, so this entry reads like a make-up day.
  EXPECT_FALSE(odd->specialDays[0].holiday);
  EXPECT_EQ(odd->specialDays[0].name, "");
}

// ---- the modes

TEST_F(AdSchedulerTest, ModesBeforeAndAfterShowTime) {
  // ShowTime keeps its default here, 19:00 on 2 February 2024 at UTC+8. The row at 18:59:59 that
  // day is one second early: the ads are not yet due and the mask holds.
  struct Case {
    BlackADType mode;
    const char* local;
    bool timeShowAD, enableMask, currentMask;
    const char* line;  // logged when the mode starts, or null
  } cases[] = {
      {BlackADType::TimeStemp, "2024-05-08T10:00:00", true, false, false, nullptr},
      {BlackADType::TimeStemp, "2024-01-08T10:00:00", false, false, false, nullptr},
      {BlackADType::LocalTime, "2024-05-08T10:00:00", true, true, true, "开启本地时间屏蔽"},
      {BlackADType::LocalTime, "2024-05-08T20:00:00", true, true, false, "开启本地时间屏蔽"},
      // Before ShowTime every masking mode stays masked and asks nothing.
      {BlackADType::LocalTime, "2024-02-02T18:59:59", false, true, true, nullptr},
      {BlackADType::Area, "2024-01-08T20:00:00", false, true, true, nullptr},
      {BlackADType::RealTime, "2024-01-08T20:00:00", false, true, true, nullptr},
      {static_cast<BlackADType>(0), "2024-05-08T20:00:00", true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    AtUtc8(c.local);
    // The capture opens before the scheduler exists, so no line from its start is missed, and each
    // case has a log of its own.
    engine::LogCapture log;
    ADManager& m = Scheduler(c.mode);
    engine.RunFrames(1, testing::kAdDt);
    EXPECT_EQ(m.TimeShowAD, c.timeShowAD) << c.local;
    EXPECT_EQ(m.enableMask, c.enableMask) << static_cast<int>(c.mode) << " " << c.local;
    EXPECT_EQ(m.currentMask, c.currentMask) << static_cast<int>(c.mode) << " " << c.local;
    // Holds for every row because the Area and RealTime rows lie before ShowTime, when no request
    // is made.
    EXPECT_EQ(m.requestPending(), false);
    // Checks absence as well as presence: a mode may log its own start line and neither of the
    // others. The null test comes first because a std::string cannot be built from a null pointer.
    for (const char* l : {"开启本地时间屏蔽", "开启地区屏蔽", "开启真实时间屏蔽"})
      EXPECT_EQ(log.Contains(l), c.line && std::string(c.line) == l) << l << " at " << c.local;
    engine.DestroyImmediate(&m.gameObject());
  }
}

TEST_F(AdSchedulerTest, WorkingHoursLogTheirLines) {
  // The lines listed must appear, but others may too. 1 May logs 工作日 because it is a Wednesday,
  // and then the holiday's name; that first line describes the weekday, not the final decision.
  struct Case {
    const char* local;
    std::vector<const char*> lines;
  } cases[] = {
      {"2024-05-08T10:00:00", {"2024-05-08T10:00:00", "工作日", "2024-05-08"}},
      {"2024-05-08T19:30:00", {"工作日", "大于晚上7点"}},
      {"2024-05-08T06:30:00", {"工作日", "小于早上7点"}},
      {"2024-05-12T10:00:00", {"周末", "2024-05-12"}},
      {"2024-05-01T10:00:00", {"工作日", "2024-05-01", "劳动节"}},
  };
  for (const Case& c : cases) {
    AtUtc8(c.local);
    engine::LogCapture log;
    ADManager& m = Scheduler(BlackADType::LocalTime);
    m.ShowTime = 0;
    engine.RunFrames(1, testing::kAdDt);
    for (const char* l : c.lines) EXPECT_TRUE(log.Contains(l)) << c.local << ": " << l;
    engine.DestroyImmediate(&m.gameObject());
  }
}

TEST_F(AdSchedulerTest, EmptyPlacementIdsOnlyLogTheirLine) {
  engine::LogCapture log;
  ADManager& m = Scheduler(BlackADType::TimeStemp);
  // Cleared before the first frame, which is when the error is logged. The mask is the one this
  // mode gives with an id.
  m.ShowBannerID.clear();
  engine.RunFrames(1, testing::kAdDt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "未设置ID"));
  EXPECT_FALSE(m.currentMask);
}

// ---- regions and untrusted answers

TEST_F(AdSchedulerTest, RegionListsCompareExactly) {
  // Either part can mask on its own. 厦门市 is masked with no province given, while 佛山市 is masked
  // under 广东 but not under 广东省, so there the province decides. A suffix more or less is a
  // different name: 石家庄 matches and 石家庄市 does not.
  struct Case {
    const char* province;
    const char* city;
    bool masked;
  } cases[] = {
      {"河北", "石家庄", true},     {"河北", "石家庄市", false}, {"广东", "佛山市", true},
      {"广东省", "佛山市", false},  {"", "厦门市", true},        {"四川", "成都", false},
      {"浙江", "杭州市", true},     {"", "", false},
  };
  for (const Case& c : cases) {
    AddressData d;
    d.province = c.province;
    d.city = c.city;
    EXPECT_EQ(AdRegions::IsMasked(d), c.masked) << c.province << " " << c.city;
  }
  // The sizes are fixed here, so a change to either list must be made in this test as well.
  EXPECT_EQ(AdRegions::Provinces().size(), 5u);
  EXPECT_EQ(AdRegions::Cities().size(), 32u);
}

TEST_F(AdSchedulerTest, AnswersAreReadWithoutTrustingThem) {
  // Failure has three levels: text that is not a JSON object gives no result, an object without a
  // data object gives a result with empty data, and a field of the wrong type keeps its default.
  auto ok = AdRegions::ParseAddress(R"({"code":0,"data":{"province":"广东","city":"深圳市","server_time":1715133600}})");
  ASSERT_TRUE(ok && ok->data);
  EXPECT_EQ(ok->data->city, "深圳市");
  EXPECT_EQ(ok->data->server_time, 1715133600);
  EXPECT_FALSE(AdRegions::ParseAddress(R"({"code":0})")->data);
  EXPECT_FALSE(AdRegions::ParseAddress(R"({"code":0,"data":"深圳"})")->data);
  EXPECT_EQ(AdRegions::ParseAddress(R"({"data":{"city":7,"province":["x"]}})")->data->city, "");
  // The list [1,2] and null are valid JSON, but they are refused because they are not objects.
  for (const char* bad : {"", "<html>oops</html>", "[1,2]", "{\"code\":", "null"}) {
    EXPECT_FALSE(AdRegions::ParseAddress(bad)) << bad;
    EXPECT_FALSE(AdRegions::ParseTime(bad)) << bad;
  }
  EXPECT_EQ(AdRegions::ParseTime(R"({"code":1,"msg":1715133600})")->msg, 1715133600);
  // Only a whole number that fits in 64 bits counts. A quoted number, a fraction form such as
  // 1.5e9 and a 20-digit value all leave msg at 0.
  EXPECT_EQ(AdRegions::ParseTime(R"({"code":1,"msg":"1715133600"})")->msg, 0);
  EXPECT_EQ(AdRegions::ParseTime(R"({"code":1,"msg":1.5e9})")->msg, 0);
  EXPECT_EQ(AdRegions::ParseTime(R"({"msg":99999999999999999999})")->msg, 0);
  // What the log may show of an outside text.
  EXPECT_EQ(AdRegions::ForLog("深圳市"), "深圳市");
  // Each control character becomes one question mark, so a newline in an answer cannot begin a log
  // line of its own. Bytes that are not valid UTF-8 are replaced one by one in the same way.
  EXPECT_EQ(AdRegions::ForLog("a\nb\x1b[31m"), "a?b?[31m");
  EXPECT_EQ(AdRegions::ForLog("\xff\xfe""ok"), "??ok");
  // The limit counts bytes. Each of these characters takes three, so 7 has room for two, or 6
  // bytes, and the third is dropped whole.
  EXPECT_EQ(AdRegions::ForLog("深圳市", 7), "深圳");  // never half a character
}

// ---- the next evening slot

TEST_F(AdSchedulerTest, ChangeTimestampPicksTheNextEveningSlot) {
  // Noon on Friday is the dividing line: 11:59 still gets the same evening, 12:00 moves on to
  // Monday. In the last row, Friday 31 May plus three days gives 3 June.
  struct Case {
    const char* now;
    const char* slot;
  } cases[] = {
      {"2024-05-05T09:00:00", "2024-05-06T20:00:00"},  // Sunday: tomorrow
      {"2024-05-09T23:00:00", "2024-05-10T20:00:00"},  // Thursday: tomorrow
      {"2024-05-10T11:59:00", "2024-05-10T20:00:00"},  // Friday before noon: today
      {"2024-05-10T12:00:00", "2024-05-13T20:00:00"},  // Friday from noon: Monday
      {"2024-05-11T08:00:00", "2024-05-13T20:00:00"},  // Saturday: Monday
      {"2024-05-31T15:00:00", "2024-06-03T20:00:00"},  // across a month
  };
  // One scheduler serves all rows; each call replaces the ShowTime left by the row before.
  ADManager& m = Scheduler(BlackADType::TimeStemp);
  for (const Case& c : cases) {
    AtUtc8(c.now);
    m.ChangeTimestamp();
    // Reading ShowTime back works because the device is at UTC+8, where GetDateTime undoes
    // GetTimeStamp.
    EXPECT_EQ(WallClock::Format(m.GetDateTime(m.ShowTime)), c.slot) << c.now;
  }
}

}  // namespace
}  // namespace cubedig
