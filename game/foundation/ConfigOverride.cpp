/*
 * Turns a text assignment into a write to one configuration field. The feature list is expanded
 * into a table of names and typed pointers. A target is split at its dot and looked up there, and
 * the pointer's type decides how the value is parsed. Failures return false with a message, and
 * the help listing walks the same table.
 */
#include "game/foundation/ConfigOverride.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "game/foundation/Preloader.h"

namespace cubedig {
namespace {

using Target = std::variant<bool*, int*, float*, std::vector<int>*>;

struct Field {
  std::string_view object;
  std::string_view field;
  Target target;
};

// Each FIELD line becomes one row pointing straight into Preloader's record, so a write through
// the row changes the live configuration. RECORD and END expand to nothing here. The names are
// string literals, which keeps the views valid.
const std::vector<Field>& Fields() {
  using P = Preloader;
#define CUBEDIG_NOTHING(...)
#define CUBEDIG_FIELD(Name, Type, Field, Default) {#Name, #Field, &P::Name.Field},
  static const std::vector<Field> fields = {
      CUBEDIG_FEATURE_CONFIGURATION(CUBEDIG_NOTHING, CUBEDIG_FIELD, CUBEDIG_NOTHING)};
#undef CUBEDIG_FIELD
#undef CUBEDIG_NOTHING
  return fields;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// `out` may be written even when this returns false: for "12x" it holds 12 before the end check
// fails. Callers therefore parse into a local.
bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan"; the finite check keeps them out of the configuration.
  return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

// The case numbers follow the order of the types in Target, so the two must change together.
const char* KindName(const Target& t) {
  switch (t.index()) {
    case 0: return "bool";
    case 1: return "int";
    case 2: return "float";
    default: return "int array";
  }
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

bool Assign(const Field& f, std::string_view raw, std::string& error) {
  const std::string name = std::string(f.object) + "." + std::string(f.field);
  const std::string_view value = Trim(raw);
  if (auto* b = std::get_if<bool*>(&f.target)) {
    if (value == "true" || value == "1") {
      **b = true;
    } else if (value == "false" || value == "0") {
      **b = false;
    } else {
      error = name + " is a bool: expected true or false, got " + Quoted(raw);
      return false;
    }
    return true;
  }
  if (auto* i = std::get_if<int*>(&f.target)) {
    int v;
    // Both int fields are a count and a choice among options.
    if (!ParseInt(value, v) || v < 0) {
      error = name + " is an int: expected a whole number of 0 or more, got " + Quoted(raw);
      return false;
    }
    **i = v;
    return true;
  }
  if (auto* fl = std::get_if<float*>(&f.target)) {
    float v;
    if (!ParseFloat(value, v)) {
      error = name + " is a float: expected a number such as 1.5, got " + Quoted(raw);
      return false;
    }
    **fl = v;
    return true;
  }
  // Items collect in a local so that a bad one late in the list leaves the old table untouched. An
  // empty value skips the loop and stores an empty table.
  std::vector<int> items;
  if (!value.empty()) {
    std::string_view rest = value;
    for (;;) {
      const size_t comma = rest.find(',');
      // Without a comma, substr(0, npos) takes the whole rest. "10, 20" gives "10", then " 20",
      // which ParseInt trims. "10," leaves an empty last item, which is rejected.
      const std::string_view item = rest.substr(0, comma);
      int v;
      // The tables are prices: a negative one would pay the player for
      // buying and run the money counter past its range.
      if (!ParseInt(item, v) || v < 0) {
        error = name + " is an int array: expected whole numbers of 0 or more separated by commas such as "
                "10,20,30, got " + Quoted(raw);
        return false;
      }
      items.push_back(v);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  *std::get<std::vector<int>*>(f.target) = std::move(items);
  return true;
}

}  // namespace

bool ApplyConfigOverride(std::string_view target, std::string_view value, std::string& error) {
  target = Trim(target);
  const size_t dot = target.find('.');
  // Both names must be non-empty: ".x" and "CameraConfig." fail here. Only the outer ends were
  // trimmed, so a space beside the dot counts as part of a name.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()) {
    error = "--set expects Object.Field=value, got " + Quoted(target);
    return false;
  }
  const std::string_view object = target.substr(0, dot);
  const std::string_view field = target.substr(dot + 1);
  bool objectKnown = false;
  std::string fieldList;
  for (const Field& f : Fields()) {
    if (f.object != object) continue;
    objectKnown = true;
    if (f.field == field) return Assign(f, value, error);
    // Gathered along the way for the error message in case no field matches.
    fieldList += (fieldList.empty() ? "" : ", ") + std::string(f.field);
  }
  if (!objectKnown) {
    std::string objects;
    std::string_view last;
    // Comparing with the previous name is enough to list each object once, because a record's
    // fields are adjacent in the table.
    for (const Field& f : Fields())
      if (f.object != last) {
        objects += (objects.empty() ? "" : ", ") + std::string(f.object);
        last = f.object;
      }
    error = "unknown configuration object " + Quoted(object) + " (known: " + objects + ")";
  } else {
    error = std::string(object) + " has no field " + Quoted(field) + " (fields: " + fieldList + ")";
  }
  return false;
}

bool ApplyConfigOverride(std::string_view assignment, std::string& error) {
  // The first '=' ends the target; later ones stay in the value.
  const size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    error = "--set expects Object.Field=value, got " + Quoted(assignment);
    return false;
  }
  return ApplyConfigOverride(assignment.substr(0, eq), assignment.substr(eq + 1), error);
}

std::vector<std::string> ConfigOverrideFields() {
  std::vector<std::string> out;
  for (const Field& f : Fields())
    out.push_back(std::string(f.object) + "." + std::string(f.field) + " (" + KindName(f.target) + ")");
  return out;
}

}  // namespace cubedig
