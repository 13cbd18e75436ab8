#pragma once
// Debug builds only: L cycles the languages, O shows every key's longest
// translation, to test layouts. The keys are read from the engine's input
// system each frame (nothing happens without one).

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace cubedig {

class LocalizationDebugger : public engine::Component {
 public:
  char _debugKeyForNextLanguage = 'L';
  char _debugKeyForLongestStringMode = 'O';
  bool longestStringModeEnabled = false;
  int _forcedIndex = -1;
  std::vector<std::string> _languageCodes;

  void Awake() override;
  void Update() override;

  void NextLanguage();
  void EnableLongestStringMode();
};

}  // namespace cubedig
