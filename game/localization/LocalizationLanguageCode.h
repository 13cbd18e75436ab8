#pragma once
// Language codes of the translation sheet and the mapping from the
// system's language.

#include <string>

#include "engine/platform/SystemLanguage.h"

namespace cubedig {

class LocalizationSet;

struct LocalizationLanguageCode {
  static constexpr const char* englishLanguageCode = "EN";
  static constexpr const char* hebrewLanguageCode = "HE";

  static std::string SystemLanguageToLanguageCode(engine::SystemLanguage language);
  // From the detected system language (Localization::SetSystemLanguageSource).
  static std::string SystemLanguageToLanguageCode();
  // The system language's code if the set has it; otherwise logs the error
  // and answers "EN".
  static std::string GetLanguageCode(const LocalizationSet& set);
};

}  // namespace cubedig
