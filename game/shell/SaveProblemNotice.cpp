/*
 * Polls for the first failed save and shows its reason in a panel for showSeconds, then hides it.
 * A flag shared by all instances prevents a repeat until ResetSession clears it.
 */
#include "game/shell/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/foundation/SteamSaveable.h"
#include "game/localization/Translator.h"

namespace cubedig {
namespace {
bool& ShownFlag() {
  static bool shown = false;
  return shown;
}
}  // namespace

bool SaveProblemNotice::Shown() { return ShownFlag(); }
void SaveProblemNotice::ResetSession() { ShownFlag() = false; }

void SaveProblemNotice::Start() {
  if (panel) panel->SetActive(false);
}

void SaveProblemNotice::Update() {
  if (left_ > 0.0f) {
    // Unscaled time lets the notice close while the game is paused.
    left_ -= engine().time().UnscaledDeltaTime();
    if (left_ <= 0.0f && panel) panel->SetActive(false);
    return;
  }
  if (ShownFlag()) return;
  const std::string& reason = SteamSaveable::FirstWriteFailure();
  if (reason.empty()) return;
  ShownFlag() = true;
  if (text) Translator::Show(*text, kTextKey, {reason});
  if (panel) panel->SetActive(true);
  left_ = showSeconds;
}

}  // namespace cubedig
