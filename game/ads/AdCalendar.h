#pragma once
// The calendar the clock-based masking follows: the built-in 2024 list of
// public holidays and make-up working days, and its parsing. The text is
// cut into its day records with a pattern and read as a list, so a
// calendar that grows more members per day still reads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cubedig {

struct SpecialDay {
  bool holiday = false;  // true: a day off; false: a make-up working day
  std::string name;
  int wage = 0;
  bool after = false;
  std::string date;  // "2024-05-01"
  int rest = 0;
};

struct SpecialDayList {
  std::vector<SpecialDay> specialDays;
};

namespace AdCalendar {

// The built-in calendar (one JSON text).
extern const char* const holidayMsg;

// Every day record of `text`, in order, as one list; empty when the text
// holds none or they do not read as JSON. Never throws.
std::optional<SpecialDayList> Parse(std::string_view text);

// "2024-05-01" for the given date.
std::string DayText(int year, int month, int day);

// The first record of `date`, or null.
const SpecialDay* Find(const SpecialDayList& list, std::string_view date);

}  // namespace AdCalendar
}  // namespace cubedig
