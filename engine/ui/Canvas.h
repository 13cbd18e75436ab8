#pragma once
// The root of an interface tree, drawn over the 3D scene in screen space.
// Canvases draw in ascending sort order (later ones on top); inside a
// canvas, children draw after (over) their parents, in sibling order.
// A Canvas below another canvas is an ordinary element of its parent.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay };

class Canvas final : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Interface units to pixels, from the CanvasScaler (1 without one).
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Sizes the root rectangle to the screen; the layout pass calls it.
  void FitToScreen(int width, int height);
  uint64_t registrationOrder() const { return order_; }

 private:
  float scaleFactor_ = 1.0f;
  uint64_t order_ = 0;
  bool registered_ = false;
};

}  // namespace engine
