/*
 * Works out one minimum, preferred or flexible size for a rectangle from the LayoutSource
 * components on its own object. The getters hand a LayoutSource accessor to Property, which
 * settles competing answers by priority; the axis versions take 0 for width and any other value
 * for height. Nothing is cached, so each call scans the components again.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace LayoutUtility {

namespace {

float Property(const RectTransform& rect, float (LayoutSource::*get)() const, float fallback) {
  float best = fallback;
  int bestPriority = -1000;
  for (const auto& c : rect.gameObject().components()) {
    auto* src = dynamic_cast<const LayoutSource*>(c.get());
    if (!src || !c->enabled() || c->IsDestroyPending()) continue;
    float v = (src->*get)();
    // A negative value means no opinion: it must not claim the priority, or it would hide a
    // lower-priority source that has a real size.
    if (v < 0.0f) continue;
    int pr = src->layoutPriority();
    // Priority beats size: 30 at priority 1 wins over 50 at priority 0. Equal priorities take the
    // larger value, so component order does not matter.
    if (pr > bestPriority) {
      best = v;
      bestPriority = pr;
    } else if (pr == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float GetMinWidth(const RectTransform& r) { return Property(r, &LayoutSource::minWidth, 0.0f); }
float GetMinHeight(const RectTransform& r) { return Property(r, &LayoutSource::minHeight, 0.0f); }
float GetPreferredWidth(const RectTransform& r) {
  return std::max(GetMinWidth(r), Property(r, &LayoutSource::preferredWidth, 0.0f));
}
float GetPreferredHeight(const RectTransform& r) {
  return std::max(GetMinHeight(r), Property(r, &LayoutSource::preferredHeight, 0.0f));
}
float GetFlexibleWidth(const RectTransform& r) { return Property(r, &LayoutSource::flexibleWidth, 0.0f); }
float GetFlexibleHeight(const RectTransform& r) { return Property(r, &LayoutSource::flexibleHeight, 0.0f); }
float GetPreferredSize(const RectTransform& r, int axis) { return axis ? GetPreferredHeight(r) : GetPreferredWidth(r); }
float GetMinSize(const RectTransform& r, int axis) { return axis ? GetMinHeight(r) : GetMinWidth(r); }
float GetFlexibleSize(const RectTransform& r, int axis) { return axis ? GetFlexibleHeight(r) : GetFlexibleWidth(r); }

bool IgnoresLayout(const RectTransform& r) {
  for (const auto& c : r.gameObject().components()) {
    auto* src = dynamic_cast<const LayoutSource*>(c.get());
    if (src && c->enabled() && src->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace LayoutUtility

}  // namespace engine
