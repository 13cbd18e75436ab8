/*
 * Fetches translations by key and fills in at most one argument.
 */
#include "game/city/CityText.h"

#include "game/localization/Localization.h"

namespace cubedig::CityText {

std::string Get(const char* key, const std::string& argument) {
  std::string text = Localization::GetTranslation(key);
  // Only the first "{0}" is replaced; a text without one comes back unchanged.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

std::string Level(int shownLevel) { return Get("Generic_Level", std::to_string(shownLevel)); }

}  // namespace cubedig::CityText
