/*
 * Shows or hides the group by alpha and input together, doing nothing when no group is assigned.
 */
#include "game/economy/ShopCanvas.h"

namespace cubedig {

void ShopCanvas::Show() {
  if (!Group) return;
  Group->interactable = true;
  Group->blocksRaycasts = true;
  Group->SetAlpha(1.0f);
}

void ShopCanvas::Hide() {
  if (!Group) return;
  Group->interactable = false;
  Group->blocksRaycasts = false;
  Group->SetAlpha(0.0f);
}

}  // namespace cubedig
