/*
 * Sets an element's width each frame to its preferred width or maxWidth, whichever is smaller,
 * switching the size fitter's horizontal mode to match.
 */
#include "game/ui/ContentSizeFitterMaxWidth.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

void ContentSizeFitterMaxWidth::LateUpdate() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* fitter = GetComponent<engine::ContentSizeFitter>();
  if (!rect || !fitter) return;
  const float preferred = engine::LayoutUtility::GetPreferredWidth(*rect);
  if (preferred <= maxWidth) {
    fitter->horizontalFit = engine::FitMode::PreferredSize;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, preferred);
  } else {
    // The fitter has to let go of the width here, or it would stretch the element back to its
    // preferred size.
    fitter->horizontalFit = engine::FitMode::Unconstrained;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, maxWidth);
  }
}

}  // namespace cubedig
