#pragma once
// OLE Automation dates: a double counting days since 30 December 1899,
// 00:00, the fraction being the time of day. Before that day the whole part
// counts back but the fraction still counts forward: -1.25 is 29 December
// 1899, 06:00. The codec knows nothing of time zones; the caller decides
// which zone the date is read in.
//
//   const double d = *OleDate::FromMicros(localMicros);   // 45123.5 ...
//   const std::string text = OleDate::Format(d);          // always with '.'
//   if (auto back = OleDate::Parse(text)) ...             // '.' or ',' accepted
//
// Text written by another program may use either decimal mark (a comma in
// many languages), so reading accepts both; writing always uses the point
// so that the text means the same wherever it is read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::OleDate {

// The range OLE Automation dates can express: 1 January 100 to
// 31 December 9999, 23:59:59.999.
inline constexpr double kMin = -657435.0;
inline constexpr double kMax = 2958465.99999999;

// Microseconds since 1 January 1970, 00:00, of the same zone.
std::optional<double> FromMicros(int64_t micros);
// Empty for NaN, infinities and dates outside the range. Rounded to the
// millisecond, as OLE dates carry no finer time.
std::optional<int64_t> ToMicros(double date);

// The shortest text that reads back to the same double, with '.'.
std::string Format(double date);
// A decimal number with an optional sign, digits and at most one decimal
// mark ('.' or ','), optionally surrounded by blanks; empty for anything
// else and for dates outside the range.
std::optional<double> Parse(std::string_view text);

}  // namespace engine::OleDate
