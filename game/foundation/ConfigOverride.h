#pragma once
// The developer option --set Object.Field=value: overrides one field of the
// feature configuration before the game starts, so that every feature can
// be played and tested. Values: bools "true"/"false" (or 1/0), ints,
// floats, and int arrays written "10,20,30" (empty for none).

#include <string>
#include <string_view>
#include <vector>

namespace cubedig {

// "Object.Field=value". False, with what is wrong in `error`, when the
// object or field is unknown or the value is not of the field's kind; the
// configuration is then unchanged.
bool ApplyConfigOverride(std::string_view assignment, std::string& error);
bool ApplyConfigOverride(std::string_view target, std::string_view value, std::string& error);

// Every "Object.Field" that can be set, with its kind, for --help texts.
std::vector<std::string> ConfigOverrideFields();

}  // namespace cubedig
