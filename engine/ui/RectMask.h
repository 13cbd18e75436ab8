#pragma once
// Clips the drawing and the pointer targets of its subtree to its own
// rectangle (the screen-aligned bounds of it). Scroll view viewports use it.

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {
 public:
  // Nothing beyond being present and enabled.
};

}  // namespace engine
