/*
 * Turns the built-in calendar text into a list of special days and looks dates up in it. Parse
 * does not read the document as a whole: it cuts out the day records by pattern, joins them into a
 * small JSON array and parses that. DayText writes a date in the same form as the records' date
 * field, and Find compares the two as plain strings, so both must keep that form. Nothing is
 * cached here; the caller owns the list.
 */
#include "game/ads/AdCalendar.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>

#include "game/ads/AdJson.h"

namespace cubedig::AdCalendar {

// The working-day calendar of 2024 the masked hours follow: public holidays
// (ads may run all day) and make-up working days (masked all day, even on
// a weekend). One JSON text, read the same way a downloaded one would be.
const char* const holidayMsg =
    R"({"code":0,"holiday":{)"
    R"("01-01":{"holiday":true,"name":"元旦","wage":3,"date":"2024-01-01","rest":1},)"
    R"("02-04":{"holiday":false,"name":"春节前补班","wage":1,"after":false,"target":"春节","date":"2024-02-04","rest":0},)"
    R"("02-10":{"holiday":true,"name":"初一","wage":3,"date":"2024-02-10","rest":1},)"
    R"("02-11":{"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":1},)"
    R"("02-12":{"holiday":true,"name":"初三","wage":3,"date":"2024-02-12","rest":1},)"
    R"("02-13":{"holiday":true,"name":"初四","wage":2,"date":"2024-02-13","rest":1},)"
    R"("02-14":{"holiday":true,"name":"初五","wage":2,"date":"2024-02-14","rest":1},)"
    R"("02-15":{"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":1},)"
    R"("02-16":{"holiday":true,"name":"初七","wage":2,"date":"2024-02-16","rest":1},)"
    R"("02-17":{"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":1},)"
    R"("02-18":{"holiday":false,"name":"春节后补班","wage":1,"after":true,"target":"春节","date":"2024-02-18","rest":0},)"
    R"("04-04":{"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":1},)"
    R"("04-05":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-05","rest":1},)"
    R"("04-06":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":1},)"
    R"("04-07":{"holiday":false,"name":"清明节后补班","wage":1,"after":true,"target":"清明节","date":"2024-04-07","rest":0},)"
    R"("04-28":{"holiday":false,"name":"劳动节前补班","wage":1,"after":false,"target":"劳动节","date":"2024-04-28","rest":0},)"
    R"("05-01":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-01","rest":1},)"
    R"("05-02":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-02","rest":1},)"
    R"("05-03":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-03","rest":1},)"
    R"("05-04":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-04","rest":1},)"
    R"("05-05":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-05","rest":1},)"
    R"("05-11":{"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":0},)"
    R"("06-08":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-08","rest":1},)"
    R"("06-09":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":1},)"
    R"("06-10":{"holiday":true,"name":"端午节","wage":3,"date":"2024-06-10","rest":1},)"
    R"("09-14":{"holiday":false,"name":"中秋节前补班","wage":1,"after":false,"target":"中秋节","date":"2024-09-14","rest":0},)"
    R"("09-15":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-15","rest":1},)"
    R"("09-16":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16","rest":1},)"
    R"("09-17":{"holiday":true,"name":"中秋节","wage":3,"date":"2024-09-17","rest":1},)"
    R"("09-29":{"holiday":false,"name":"国庆节前补班","wage":1,"after":false,"target":"国庆节","date":"2024-09-29","rest":0},)"
    R"("10-01":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-01","rest":1},)"
    R"("10-02":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":1},)"
    R"("10-03":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-03","rest":1},)"
    R"("10-04":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04","rest":1},)"
    R"("10-05":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-05","rest":1},)"
    R"("10-06":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":1},)"
    R"("10-07":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-07","rest":1},)"
    R"("10-12":{"holiday":false,"name":"国庆节后补班","wage":1,"after":true,"target":"国庆节","date":"2024-10-12","rest":0})"
    R"(}})";

// Each record must begin with its holiday field and contain no inner braces. The outer "holiday"
// object is passed over because its brace comes after the name, not before it. The "01-01" style
// keys are dropped, so a day is known by its date field alone.
std::optional<SpecialDayList> Parse(std::string_view text) {
  // A day record: a brace, "holiday", anything but a closing brace, the
  // closing brace and its comma if any. The comma stays with each match
  // but the last, so the joined matches are a well-formed array.
  static const std::regex day(R"(\{"holiday"[^}]*\},?)");
  std::string joined = R"({"specialDays":[)";
  bool any = false;
  // The regex iterator works on std::string iterators, and this copy has to outlive the loop
  // because the matches point into it.
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), day); it != std::sregex_iterator(); ++it) {
    joined += it->str();
    any = true;
  }
  joined += "]}";
  // A text without records is a failure, not an empty calendar.
  if (!any) return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is answered with nullopt. A comma after the final record would end up here too.
  const nlohmann::json doc = nlohmann::json::parse(joined, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto days = doc.find("specialDays");
  if (days == doc.end() || !days->is_array()) return std::nullopt;
  SpecialDayList list;
  for (const nlohmann::json& d : *days) {
    if (!d.is_object()) continue;
    // A fresh record each time, so no value carries over from the day before. In the built-in
    // text, after is present on make-up days alone, and their target field is not read.
    SpecialDay sd;
    AdJson::Read(d, "holiday", sd.holiday);
    AdJson::Read(d, "name", sd.name);
    AdJson::Read(d, "wage", sd.wage);
    AdJson::Read(d, "after", sd.after);
    AdJson::Read(d, "date", sd.date);
    AdJson::Read(d, "rest", sd.rest);
    list.specialDays.push_back(std::move(sd));
  }
  return list;
}

std::string DayText(int year, int month, int day) {
  char buf[32];
  // Month and day are padded to two digits because the lookup is exact: 2024, 2, 4 must give
  // 2024-02-04, as 2024-2-4 would match no record.
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", year, month, day);
  return buf;
}

// Scans from the front, so the first of two equal dates wins. The year is part of the text, so a
// 2024 record does not apply to the same day in 2025. The pointer leads into the caller's list and
// is valid until that list is changed or replaced; null means an ordinary day.
const SpecialDay* Find(const SpecialDayList& list, std::string_view date) {
  for (const SpecialDay& d : list.specialDays)
    if (d.date == date) return &d;
  return nullptr;
}

}  // namespace cubedig::AdCalendar
