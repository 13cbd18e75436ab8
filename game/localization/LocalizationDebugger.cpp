#include "game/localization/LocalizationDebugger.h"

#include "game/localization/Localization.h"

namespace cubedig {

void LocalizationDebugger::Awake() { _languageCodes = Localization::LanguageCodes(); }

void LocalizationDebugger::Update() {
  if (!keyPressed) return;
  if (keyPressed(_debugKeyForNextLanguage)) NextLanguage();
  if (keyPressed(_debugKeyForLongestStringMode)) EnableLongestStringMode();
}

void LocalizationDebugger::NextLanguage() {
  if (_languageCodes.empty()) return;
  longestStringModeEnabled = false;
  _forcedIndex = (_forcedIndex + 1) % static_cast<int>(_languageCodes.size());
  Localization::forcedLanguage = _languageCodes[static_cast<size_t>(_forcedIndex)];
  Localization::TranslateAll();
}

void LocalizationDebugger::EnableLongestStringMode() {
  longestStringModeEnabled = true;
  Localization::TranslateAll();
}

}  // namespace cubedig
