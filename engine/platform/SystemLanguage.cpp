/*
 * Maps locale strings to one SystemLanguage value. DetectSystemLanguage asks the environment first
 * and turns to SDL's list only when that gives Unknown. Both routes end in LanguageFromLocale,
 * which lowers the text, splits off region and script, and looks the language code up in a table,
 * with Chinese and the C locale handled apart. Unknown serves throughout as the signal to try the
 * next candidate. Nothing is cached, so each detection reads the settings again.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL2/SDL_locale.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

namespace engine {
namespace {

// A null pointer gives an empty string, so callers can pass on an absent country unchecked. The
// cast to unsigned char is needed because tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(const char* s) {
  std::string out;
  if (!s) return out;
  for (; *s; ++s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*s))));
  return out;
}

// One row of the lookup table. The code must be lower case, since it is compared with text that
// Lower has already converted.
struct Entry {
  const char* code;
  SystemLanguage language;
};

// ISO 639-1 codes (plus the few three-letter and legacy codes systems still
// report) of every language the enumeration names.
constexpr Entry kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Chinese is told apart by script first ("zh-Hant"), then by region:
// Taiwan, Hong Kong and Macau write traditional characters.
SystemLanguage Chinese(const std::string& rest, const std::string& country) {
  // The script is searched for anywhere in the remainder and outranks the region: "zh-Hans-HK" is
  // simplified although Hong Kong alone would mean traditional.
  if (rest.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
  if (rest.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
  if (country == "tw" || country == "hk" || country == "mo") return SystemLanguage::ChineseTraditional;
  // Neither script nor a listed region: plain "zh", "zh_CN" and "zh_SG" all come out as
  // simplified.
  return SystemLanguage::ChineseSimplified;
}

}  // namespace

// Traced for "zh_TW.UTF-8" with no country: the text is lowered, the cut at index 2 leaves lang
// "zh" and rest "tw.utf-8", the first part "tw" becomes the region, and Chinese returns
// traditional. Null or empty arguments are allowed; an empty language ends as Unknown.
SystemLanguage LanguageFromLocale(const char* language, const char* country) {
  std::string lang = Lower(language);
  std::string cc = Lower(country);
  // Accept a whole locale in `language` too ("zh_TW.UTF-8", "pt-BR").
  std::string rest;
  // rest must be copied out before lang is shortened, because the resize discards the tail.
  if (auto cut = lang.find_first_of("-_.@"); cut != std::string::npos) {
    rest = lang.substr(cut + 1);
    lang.resize(cut);
    // A country passed by the caller wins over one written inside the language string.
    if (cc.empty()) {
      // The region is the first two-letter part after the language.
      size_t p = 0;
      while (p < rest.size()) {
        size_t q = rest.find_first_of("-_.@", p);
        std::string part = rest.substr(p, q == std::string::npos ? std::string::npos : q - p);
        // Parts of another length are passed over, so in "zh-Hant-HK" the four-letter script is
        // skipped and "hk" is taken.
        if (part.size() == 2) {
          cc = part;
          break;
        }
        // A dot starts the encoding and an at sign the modifier, so the search for a region ends
        // there.
        if (q == std::string::npos || rest[q] == '.' || rest[q] == '@') break;
        p = q + 1;
      }
    }
  }
  // Chinese is decided before the table, which has no row for it. The general Chinese value is
  // therefore not returned from here, only the simplified or traditional one.
  if (lang == "zh" || lang == "cmn" || lang == "yue") return Chinese(rest, cc);
  // The C locale stands for untranslated text, which is taken to be English. "C.UTF-8" arrives
  // here too, as its encoding has been cut off.
  if (lang == "c" || lang == "posix") return SystemLanguage::English;
  // The whole code must match, so "fil" is not mistaken for "fi". The codes are unique, which
  // makes the order of the rows irrelevant.
  for (const Entry& e : kLanguages)
    if (lang == e.code) return e.language;
  return SystemLanguage::Unknown;
}

// The variables are read through env, which may return null for an unset name; that counts the
// same as an empty value. With LANG "de_DE.UTF-8" and LANGUAGE "eo:fr", the entry "eo" is not in
// the table and is skipped, so the result is French, not German.
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& env) {
  auto get = [&env](const char* name) -> std::string {
    const char* v = env(name);
    return v ? v : "";
  };
  // The locale that sets the language of messages, as the C library picks
  // it: LC_ALL over LC_MESSAGES over LANG.
  std::string locale = get("LC_ALL");
  if (locale.empty()) locale = get("LC_MESSAGES");
  if (locale.empty()) locale = get("LANG");
  const std::string lower = Lower(locale.c_str());
  // No locale at all counts as plain too, so LANGUAGE is ignored when the three variables are
  // empty.
  const bool plain = lower.empty() || lower == "c" || lower == "posix" || lower.rfind("c.", 0) == 0;
  // The list of languages in order of preference wins over it, except under
  // the plain C locale (which asks for untranslated text).
  if (!plain) {
    const std::string list = get("LANGUAGE");
    size_t p = 0;
    // The bound includes the list's own size because a trailing colon, as in "fr:", leaves p
    // exactly there; substr accepts that position and yields an empty entry, which is skipped.
    while (p <= list.size()) {
      const size_t q = list.find(':', p);
      const std::string entry = list.substr(p, q == std::string::npos ? std::string::npos : q - p);
      if (!entry.empty())
        if (SystemLanguage l = LanguageFromLocale(entry.c_str(), ""); l != SystemLanguage::Unknown) return l;
      if (q == std::string::npos) break;
      p = q + 1;
    }
  }
  // No setting is different from the C locale: Unknown lets DetectSystemLanguage go on to SDL,
  // whereas "C" yields English and ends the search.
  if (lower.empty()) return SystemLanguage::Unknown;
  return LanguageFromLocale(locale.c_str(), "");
}

SystemLanguage DetectSystemLanguage() {
  // SDL reads only LANG and LANGUAGE: a player who set LC_ALL or
  // LC_MESSAGES would get the wrong language.
  if (SystemLanguage l = LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
      l != SystemLanguage::Unknown)
    return l;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage found = SystemLanguage::Unknown;
  if (locales) {
    // SDL ends the array with an entry whose language is null. Its country may be null as well,
    // which Lower accepts.
    for (const SDL_Locale* l = locales; l->language; ++l) {
      found = LanguageFromLocale(l->language, l->country);
      // Stops at the first known language, as the list is in order of preference. If none is
      // known, found still holds Unknown from the last round.
      if (found != SystemLanguage::Unknown) break;
    }
    // SDL hands the array over to the caller. It is freed as one block, and only after the last
    // use of the strings inside it.
    SDL_free(locales);
  }
  return found;
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. The
// names match the enumerators; a new enumerator needs its own case here or it is reported as
// "Unknown".
const char* SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Afrikaans: return "Afrikaans";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Basque: return "Basque";
    case SystemLanguage::Belarusian: return "Belarusian";
    case SystemLanguage::Bulgarian: return "Bulgarian";
    case SystemLanguage::Catalan: return "Catalan";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Estonian: return "Estonian";
    case SystemLanguage::Faroese: return "Faroese";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Greek: return "Greek";
    case SystemLanguage::Hebrew: return "Hebrew";
    case SystemLanguage::Hungarian: return "Hungarian";
    case SystemLanguage::Icelandic: return "Icelandic";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Latvian: return "Latvian";
    case SystemLanguage::Lithuanian: return "Lithuanian";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Romanian: return "Romanian";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::SerboCroatian: return "SerboCroatian";
    case SystemLanguage::Slovak: return "Slovak";
    case SystemLanguage::Slovenian: return "Slovenian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Ukrainian: return "Ukrainian";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Hindi: return "Hindi";
    case SystemLanguage::Unknown: return "Unknown";
  }
  // Reached only by a value outside the listed cases, such as an integer cast to the type.
  return "Unknown";
}

}  // namespace engine
