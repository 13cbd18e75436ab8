#pragma once
// The regions where ads are masked in the region mode, and the two web
// answers the scheduler reads. Texts compare exactly ("石家庄" has no
// trailing "市", unlike most cities of the list).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cubedig {

struct AddressData {
  std::string country, province, city, ip;
  int64_t server_time = 0;
};

struct AddressResponseBody {
  int code = 0;
  std::optional<AddressData> data;  // empty when the answer has none
};

struct TimeBeijingResponseBody {
  int code = 0;
  int64_t msg = 0;  // Unix time, seconds
};

namespace AdRegions {

const std::vector<std::string>& Provinces();
const std::vector<std::string>& Cities();

bool IsMasked(const AddressData& where);

// Never throw; empty when the text is not a JSON object.
std::optional<AddressResponseBody> ParseAddress(std::string_view body);
std::optional<TimeBeijingResponseBody> ParseTime(std::string_view body);

// A text from outside as it may go into the log: control characters and
// broken UTF-8 become '?', and it is cut at `maxBytes` on a character
// boundary.
std::string ForLog(std::string_view text, size_t maxBytes = 64);

}  // namespace AdRegions
}  // namespace cubedig
