// OLE Automation dates: known days both ways (including the backwards
// whole part with a forward fraction before 30 December 1899), the edges
// of the range, and reading text written under either decimal mark.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/serial/OleDate.h"

namespace engine {
namespace {

constexpr int64_t kDay = 86'400'000'000LL;
constexpr int64_t kHour = 3'600'000'000LL;
// Days from 1 January 1970 to 30 December 1899.
constexpr int64_t kOleEpoch = -25569 * kDay;

// Pairs one instant in both forms: micros counts microseconds from 1 January 1970, ole counts days
// from 30 December 1899.
struct Known {
  const char* what;
  int64_t micros;
  double ole;
};

TEST(OleDateTest, KnownDatesBothWays) {
  // A negative value takes its day from the whole part and then adds the fraction forward in time:
  // -1.25 is day -1, 29 December, plus a quarter day, so 06:00. The micros column spells this out
  // as the epoch less one day plus 6 hours.
  const Known cases[] = {
      {"the epoch", kOleEpoch, 0.0},
      {"noon of the epoch", kOleEpoch + 12 * kHour, 0.5},
      {"1 January 1970", 0, 25569.0},
      {"10 February 2024, 08:00", (45332 - 25569) * kDay + 8 * kHour, 45332.0 + 8.0 / 24.0},
      {"29 December 1899, 06:00", kOleEpoch - kDay + 6 * kHour, -1.25},
      {"29 December 1899, 00:00", kOleEpoch - kDay, -1.0},
      {"28 December 1899, 18:00", kOleEpoch - 2 * kDay + 18 * kHour, -2.75},
      {"1 January 100", (-657435 - 25569) * kDay, OleDate::kMin},
  };
  for (const Known& k : cases) {
    SCOPED_TRACE(k.what);
    const auto ole = OleDate::FromMicros(k.micros);
    ASSERT_TRUE(ole.has_value());
    // 1e-9 of a day is about 86 microseconds, ample for double rounding.
    EXPECT_NEAR(*ole, k.ole, 1e-9);
    const auto back = OleDate::ToMicros(k.ole);
    ASSERT_TRUE(back.has_value());
    // Exact equality needs rounding to the nearest microsecond: near 45332 neighbouring doubles
    // lie about 0.6 microseconds apart, so truncation could lose one.
    EXPECT_EQ(*back, k.micros);
  }
}

TEST(OleDateTest, OutsideTheRangeIsNoDate) {
  EXPECT_FALSE(OleDate::ToMicros(OleDate::kMax + 1.0).has_value());
  EXPECT_FALSE(OleDate::ToMicros(OleDate::kMin - 1.0).has_value());
  // NaN compares false with both limits, so a check written only as "below the minimum or above
  // the maximum" would let it through.
  EXPECT_FALSE(OleDate::ToMicros(std::nan("")).has_value());
  EXPECT_FALSE(OleDate::ToMicros(INFINITY).has_value());
  EXPECT_FALSE(OleDate::FromMicros((3'000'000LL - 25569) * kDay).has_value());
  // The upper limit itself is still a date.
  EXPECT_TRUE(OleDate::ToMicros(OleDate::kMax).has_value());
}

TEST(OleDateTest, WrittenWithAPointAndReadBackExactly) {
  // The last sample is one second past midnight, 1/86400 of a day, whose digits are lost if the
  // text is cut short.
  const double samples[] = {0.0, 45332.333333333336, -1.25, 45123.5, 2958465.5, 36526.000011574074};
  for (double d : samples) {
    const std::string text = OleDate::Format(d);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find(','), std::string::npos);
    const auto back = OleDate::Parse(text);
    ASSERT_TRUE(back.has_value());
    // Compared without tolerance, so the text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(*back, d);
  }
}

TEST(OleDateTest, ReadsEitherDecimalMarkAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Either mark may stand once, but "1,234.5" has both and fails, so there is no digit grouping.
  // "3000000" and "-700000" are well-formed numbers outside the date range.
  const Case cases[] = {
      {"45123.5", true, 45123.5},  {"45123,5", true, 45123.5},  {" 45123.25 ", true, 45123.25},
      {"45123", true, 45123.0},    {"-1,25", true, -1.25},       {"+2.5", true, 2.5},
      {"", false, 0},              {"   ", false, 0},             {"abc", false, 0},
      {"1,234.5", false, 0},       {"45123.5x", false, 0},       {"1e5", false, 0},
      {"NaN", false, 0},           {"inf", false, 0},            {"3000000", false, 0},
      {"-700000", false, 0},       {"--1", false, 0},            {".", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = OleDate::Parse(c.text);
    ASSERT_EQ(v.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*v, c.value);
    }
  }
}

}  // namespace
}  // namespace engine
