#pragma once
// The languages an operating system can report, with Chinese simplified and
// traditional told apart. DetectSystemLanguage reads the locale settings of
// the environment as the C library ranks them, then the user's preferred
// locales (SDL), and maps the first one it knows.

#include <functional>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};

SystemLanguage DetectSystemLanguage();
// The language the environment asks messages in: LANGUAGE's list (unless
// the locale is plain C), else LC_ALL, LC_MESSAGES, LANG in that order.
// Unknown when none of them names a language this knows.
SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& env);
// For tests and for the locale strings SDL reports ("zh_TW", "pt-BR", "he").
SystemLanguage LanguageFromLocale(const char* language, const char* country);
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
