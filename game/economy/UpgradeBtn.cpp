/*
 * Falls back to the button on its own object when none is assigned, and switches the highlight
 * object.
 */
#include "game/economy/UpgradeBtn.h"

namespace cubedig {

void UpgradeBtn::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
}

void UpgradeBtn::ShowActiveIcon() {
  if (activeIcon) activeIcon->SetActive(true);
}

void UpgradeBtn::HideActiveIcon() {
  if (activeIcon) activeIcon->SetActive(false);
}

}  // namespace cubedig
