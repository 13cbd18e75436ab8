/*
 * Caches the element's RectTransform, creating it when absent, and hit-tests against its
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  // A null reference here leads to a fresh lookup.
  if (RectTransform* r = rect_.Get()) return *r;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  rect_ = rt;
  return *rt;
}

bool Graphic::HitTest(Vec2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace engine
