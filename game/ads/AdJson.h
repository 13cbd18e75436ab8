#pragma once
// Field-by-name reads of untrusted JSON: a member that is missing or of
// another type leaves the default in place, and nothing throws.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace cubedig::AdJson {

inline void Read(const nlohmann::json& o, const char* name, bool& out) {
  if (!o.is_object()) return;
  auto it = o.find(name);
  if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}

inline void Read(const nlohmann::json& o, const char* name, std::string& out) {
  if (!o.is_object()) return;
  auto it = o.find(name);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

// Whole numbers only, and only those the field can hold.
inline void Read(const nlohmann::json& o, const char* name, int64_t& out) {
  if (!o.is_object()) return;
  auto it = o.find(name);
  if (it == o.end()) return;
  if (it->is_number_integer()) {
    if (it->is_number_unsigned()) {
      const uint64_t u = it->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) out = static_cast<int64_t>(u);
    } else {
      out = it->get<int64_t>();
    }
  }
}

inline void Read(const nlohmann::json& o, const char* name, int& out) {
  int64_t v = out;
  Read(o, name, v);
  if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
}

}  // namespace cubedig::AdJson
