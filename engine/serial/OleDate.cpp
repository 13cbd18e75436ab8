#include "engine/serial/OleDate.h"

#include <charconv>
#include <cmath>

namespace engine::OleDate {
namespace {

constexpr double kUnixEpoch = 25569.0;  // 1 January 1970 as an OLE date
constexpr double kMicrosPerDay = 86400.0 * 1e6;
constexpr int64_t kMillisPerDay = 86400LL * 1000;

bool InRange(double d) { return std::isfinite(d) && d >= kMin && d <= kMax; }

}  // namespace

std::optional<double> FromMicros(int64_t micros) {
  // Whole days since the OLE epoch, then the time of day: the negative
  // encoding keeps the fraction counting forward.
  const double days = static_cast<double>(micros) / kMicrosPerDay + kUnixEpoch;
  if (!std::isfinite(days) || days < kMin - 1.0 || days > kMax + 1.0) return std::nullopt;
  const double whole = std::floor(days);
  const double fraction = days - whole;
  const double ole = whole >= 0 ? days : whole - fraction;
  if (!InRange(ole)) return std::nullopt;
  return ole;
}

std::optional<int64_t> ToMicros(double date) {
  if (!InRange(date)) return std::nullopt;
  // Milliseconds as the OLE conversion counts them (rounded away from zero),
  // then the negative encoding turned back into a plain count.
  int64_t millis = static_cast<int64_t>(date * static_cast<double>(kMillisPerDay) + (date >= 0 ? 0.5 : -0.5));
  if (millis < 0) millis -= (millis % kMillisPerDay) * 2;
  const int64_t epochMillis = static_cast<int64_t>(kUnixEpoch) * kMillisPerDay;
  return (millis - epochMillis) * 1000;
}

std::string Format(double date) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, date);
  return std::string(buffer, result.ptr);
}

std::optional<double> Parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 40) return std::nullopt;
  std::string plain(text);
  int marks = 0, digits = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    char& c = plain[i];
    if (c == ',' || c == '.') {
      c = '.';
      ++marks;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else if (!((c == '-' || c == '+') && i == 0)) {
      return std::nullopt;
    }
  }
  if (marks > 1 || digits == 0) return std::nullopt;
  const char* first = plain.data();
  if (*first == '+') ++first;
  double value = 0;
  const auto result = std::from_chars(first, plain.data() + plain.size(), value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  if (!InRange(value)) return std::nullopt;
  return value;
}

}  // namespace engine::OleDate
