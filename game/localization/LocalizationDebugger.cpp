/*
 * Polls two keys each frame and switches what lookups return, through forcedLanguage or the
 * longest-string flag, then has all labels translated again.
 */
#include "game/localization/LocalizationDebugger.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/localization/Localization.h"

namespace cubedig {

void LocalizationDebugger::Awake() { _languageCodes = Localization::LanguageCodes(); }

void LocalizationDebugger::Update() {
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  if (input->GetKeyDown(_debugKeyForNextLanguage)) NextLanguage();
  if (input->GetKeyDown(_debugKeyForLongestStringMode)) EnableLongestStringMode();
}

void LocalizationDebugger::NextLanguage() {
  if (_languageCodes.empty()) return;
  // While this flag is set, lookups ignore the language, so the switch would not show.
  longestStringModeEnabled = false;
  // Starts at -1: three languages give 0, 1, 2, then 0.
  _forcedIndex = (_forcedIndex + 1) % static_cast<int>(_languageCodes.size());
  Localization::forcedLanguage = _languageCodes[static_cast<size_t>(_forcedIndex)];
  Localization::TranslateAll();
}

void LocalizationDebugger::EnableLongestStringMode() {
  longestStringModeEnabled = true;
  Localization::TranslateAll();
}

}  // namespace cubedig
