/*
 * Compares an address with two fixed name lists, turns the two web answers into structs, and
 * cleans outside text for the log. Both parsers go through Object, which turns away text that is
 * not a JSON object, and then AdJson::Read, which leaves a default in place when a member is
 * missing or of another type. A returned struct therefore does not prove that its fields were
 * present in the answer.
 */
#include "game/ads/AdRegions.h"

#include <algorithm>

#include "game/ads/AdJson.h"

namespace cubedig::AdRegions {

const std::vector<std::string>& Provinces() {
  static const std::vector<std::string> list = {"北京", "上海", "深圳", "重庆", "广东"};
  return list;
}

const std::vector<std::string>& Cities() {
  static const std::vector<std::string> list = {
      "北京市", "上海市", "深圳市", "重庆市", "石家庄", "太原市", "沈阳市", "长春市",
      "哈尔滨市", "南京市", "杭州市", "合肥市", "福州市", "南昌市", "济南市", "郑州市",
      "长沙市", "武汉市", "海口市", "成都市", "贵阳市", "昆明市", "西安市", "兰州市",
      "西宁市", "北京市", "天津市", "上海市", "重庆市", "大连市", "青岛市", "厦门市"};
  return list;
}

// One match is enough, on city or province, and the whole string must be equal: city "石家庄市" with
// province "河北" gives false, because the list holds "石家庄".
bool IsMasked(const AddressData& where) {
  auto in = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  return in(Cities(), where.city) || in(Provinces(), where.province);
}

namespace {
std::optional<nlohmann::json> Object(std::string_view body) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // which the next line tests.
  nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}
}  // namespace

std::optional<AddressResponseBody> ParseAddress(std::string_view body) {
  auto doc = Object(body);
  if (!doc) return std::nullopt;
  AddressResponseBody r;
  AdJson::Read(*doc, "code", r.code);
  // data stays empty unless the member is an object, so a caller can tell a missing address from
  // one whose fields are blank.
  if (auto it = doc->find("data"); it != doc->end() && it->is_object()) {
    AddressData d;
    AdJson::Read(*it, "country", d.country);
    AdJson::Read(*it, "province", d.province);
    AdJson::Read(*it, "city", d.city);
    AdJson::Read(*it, "ip", d.ip);
    AdJson::Read(*it, "server_time", d.server_time);
    r.data = std::move(d);
  }
  return r;
}

std::optional<TimeBeijingResponseBody> ParseTime(std::string_view body) {
  auto doc = Object(body);
  if (!doc) return std::nullopt;
  TimeBeijingResponseBody r;
  AdJson::Read(*doc, "code", r.code);
  AdJson::Read(*doc, "msg", r.msg);
  return r;
}

std::string ForLog(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xE5 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte such as 0x80 gives 0 and is replaced.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = len > 0 && i + len <= text.size();
    for (size_t k = 1; valid && k < len; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid || (len == 1 && (c < 0x20 || c == 0x7F))) {
      if (out.size() + 1 > maxBytes) break;
      out.push_back('?');
      // After a broken sequence only one byte is skipped, so an intact character right behind it
      // is still read.
      i += valid ? len : 1;
      continue;
    }
    // Stops before a character that would not fit whole: with maxBytes 4, two 3-byte characters
    // give only the first, as 3 + 3 > 4.
    if (out.size() + len > maxBytes) break;
    out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace cubedig::AdRegions
