#include "game/foundation/TextExtension.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cubedig {
namespace {

// tenths / 10 with one decimal: 123 -> "12.3".
std::string OneDecimal(int64_t tenths) {
  const bool negative = tenths < 0;
  const uint64_t t = negative ? static_cast<uint64_t>(-tenths) : static_cast<uint64_t>(tenths);
  return (negative ? "-" : "") + std::to_string(t / 10) + "." + std::to_string(t % 10);
}

}  // namespace

std::string TextExtension::TextNumber(int v) {
  if (v <= 1000) return std::to_string(v);
  if (v % 1000 == 0) return std::to_string(v / 1000) + "k";
  // v / 1000 to one decimal, exactly: v / 100 rounded half away from zero.
  const int64_t tenths = (static_cast<int64_t>(v) + 50) / 100;
  return OneDecimal(tenths) + "k";
}

std::string TextExtension::NumberTextInt(int v, bool needDollar) {
  return TextNumber(v) + (needDollar ? "$" : "");
}

std::string TextExtension::NumberText(float v, bool needDollar) {
  std::string text;
  if (v > 1000.0f) {
    const double d = static_cast<double>(v);
    if (std::fmod(d, 1000.0) > 0.0) {
      // d / 100 is exact enough that a true half never rounds the wrong way.
      text = OneDecimal(static_cast<int64_t>(std::round(d / 100.0))) + "k";
    } else {
      text = ShortestFloat(static_cast<float>(d / 1000.0)) + "k";
    }
  } else {
    text = ShortestFloat(v);
  }
  return needDollar ? text + "$" : text;
}

std::string TextExtension::ShortestFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.0f) return "0";  // no "-0"
  char buf[48];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

}  // namespace cubedig
