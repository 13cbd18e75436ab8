/*
 * Combines the group rules by walking from an object up to the root, starting from fully open
 * defaults.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

CanvasGroup::Effective CanvasGroup::At(const GameObject& object) {
  Effective e;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyPending()) continue;
      e.alpha *= g->alpha();
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // Only flags the stop, so other groups on this same object still count before the walk ends.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
