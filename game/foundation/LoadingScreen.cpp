/*
 * Switches the panel on and off, doing nothing when none is set.
 */
#include "game/foundation/LoadingScreen.h"

namespace cubedig {

void LoadingScreen::Show() {
  if (!panel) return;
  panel->SetActive(false);
  panel->SetActive(true);
}

void LoadingScreen::Hide() {
  if (panel) panel->SetActive(false);
}

}  // namespace cubedig
