#pragma once
// Debug builds only: L cycles the languages, O shows every key's longest
// translation, to test layouts.

#include <functional>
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

  // Whether a key went down this frame. The input system only maps
  // actions, so the app wires raw keys here.
  static inline std::function<bool(char)> keyPressed;

  void Awake() override;
  void Update() override;

  void NextLanguage();
  void EnableLongestStringMode();
};

}  // namespace cubedig
