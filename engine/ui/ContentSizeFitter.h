#pragma once
// Sizes its own rectangle to what the element asks for (a label's text, a
// layout group's children), axis by axis, keeping the anchors.

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public LayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyLayout(int axis) override;
  int layoutOrder() const override { return 0; }
};

}  // namespace engine
