/*
 * Resizes one axis per call to the minimum or preferred size that LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::ApplyLayout(int axis) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  {
    FitMode m = axis == 0 ? horizontalFit : verticalFit;
    if (m == FitMode::Unconstrained) return;
    float want = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    // The resolved size is compared, so an axis that already fits is not written again.
    if (rt->rect().size()[axis] != want)
      rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, want);
  }
}

}  // namespace engine
