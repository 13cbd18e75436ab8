/*
 * Maps the platform's language to a sheet code and settles on English when the sheet has no such
 * column. Mount calls GetLanguageCode with the new set to find the starting language.
 */
#include "game/localization/LocalizationLanguageCode.h"

#include "engine/core/Log.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationSet.h"

namespace cubedig {

std::string LocalizationLanguageCode::SystemLanguageToLanguageCode(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Arabic: return "AR";
    // Chinese without a stated script is treated as Simplified.
    case L::Chinese:
    case L::ChineseSimplified: return "ZH-CN";
    case L::ChineseTraditional: return "ZH-TW";
    case L::French: return "FR";
    case L::German: return "DE";
    case L::Hebrew: return "HE";
    case L::Indonesian: return "ID";
    case L::Italian: return "IT";
    case L::Japanese: return "JA";
    case L::Korean: return "KO";
    case L::Portuguese: return "PT";
    case L::Russian: return "RU";
    case L::Spanish: return "ES";
    case L::Thai: return "TH";
    // A language not listed here becomes English without a log entry.
    default: return englishLanguageCode;
  }
}

std::string LocalizationLanguageCode::SystemLanguageToLanguageCode() {
  return SystemLanguageToLanguageCode(Localization::SystemLanguage());
}

// The English fallback is returned without checking that the set has it, so callers must cope with
// a missing column.
std::string LocalizationLanguageCode::GetLanguageCode(const LocalizationSet& set) {
  const std::string code = SystemLanguageToLanguageCode();
  if (set.Has(code)) return code;
  engine::Log::Error(code + " is not defined in the localization registry. Switching to English as default.");
  return englishLanguageCode;
}

}  // namespace cubedig
