#pragma once
// The translation service. On first use it loads the sheet, builds the set,
// picks the language from the system (English when the sheet lacks it) and
// fills every translated label. A missing key shows as empty text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "game/localization/LocalizationData.h"
#include "game/localization/LocalizationSet.h"
#include "game/localization/SaveKeys.h"

namespace engine {
class Engine;
}

namespace cubedig {

class LocalizationDebugger;

class Localization {
 public:
  // A language that overrides the detected one; empty for none.
  static inline std::string forcedLanguage;
  // The player's choice of language, a saved text: empty (the default)
  // follows the system's language. Read on first use.
  static constexpr const char* kForcedLanguageKey = LocalizationKeys::ForcedLanguage;

  // The player picks a language (empty: the system's): saved, applied and
  // every label translated again. A code the sheet lacks is refused.
  static bool ChooseLanguage(const std::string& code);
  // The language the system asks for, as the sheet's code.
  static std::string SystemLanguageCode();

  static std::string LanguageCode();
  static const std::vector<std::string>& LanguageCodes();
  static bool IsRightToLeftLanguage();

  // The text of `key` in `languageCode` (the current language when empty).
  static std::string GetTranslation(std::string_view key, std::string_view languageCode = {},
                                    bool logError = true);
  static bool KeyExist(std::string_view key);
  // The roughly widest translation of the key over all languages.
  static std::string GetLongestString(std::string_view key);
  // Counted per character (code point), not per byte: a kana counts once.
  static int GetRoughLength(std::string_view word);

  // Every live Translator translates itself; then languageChanged.
  static void TranslateAll();
  static engine::Event<>& languageChanged();

  // Loads (once) and mounts the shipped sheet, or the one set with
  // SetSheetPath. Safe to call often.
  static void EnsureLoaded();
  // Once per engine in debug builds: the debug component's object.
  static void AttachDebugger(engine::Engine& engine);
  static void Mount(const LocalizationData& data);
  // Frees the set when the game quits; a later use loads the sheet again.
  static void Dispose();

  static void SetSheetPath(std::string path);
  static void SetSystemLanguageSource(std::function<engine::SystemLanguage()> source);
  static engine::SystemLanguage SystemLanguage();
  static void SetDebugToolsEnabled(bool on);
  static bool DebugToolsEnabled();
  static LocalizationDebugger* Debugger();

  // Labels that translate themselves register here (Translator).
  using TranslateHook = std::function<void()>;
  static uint64_t AddTranslateHook(TranslateHook hook);
  static void RemoveTranslateHook(uint64_t id);

  // Back to the state before first use (tests).
  static void Reset();

  // "{0}", "{1}"... replaced by the arguments.
  static std::string Format(std::string_view text, const std::vector<std::string>& args);
};

}  // namespace cubedig
