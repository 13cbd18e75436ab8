#pragma once
// The city's texts in the player's language.

#include <string>

namespace cubedig::CityText {

// The translation of `key`, "{0}" replaced by `argument`.
std::string Get(const char* key, const std::string& argument = {});
// "Level 3".
std::string Level(int shownLevel);

}  // namespace cubedig::CityText
