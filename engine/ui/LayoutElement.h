#pragma once
// Layout sizes an element asks for. Labels, images and layout groups
// report them; a LayoutElement overrides them (any value below 0 means
// "not set"). Layout groups and content-size fitters read them through
// LayoutUtility.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual float minWidth() const { return -1.0f; }
  virtual float minHeight() const { return -1.0f; }
  virtual float preferredWidth() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float flexibleHeight() const { return -1.0f; }
  virtual int layoutPriority() const { return 0; }
  virtual bool ignoreLayout() const { return false; }
};

class LayoutElement final : public Component, public LayoutSource {
 public:
  bool ignore = false;
  float minW = -1, minH = -1, preferredW = -1, preferredH = -1, flexibleW = -1, flexibleH = -1;

  float minWidth() const override { return minW; }
  float minHeight() const override { return minH; }
  float preferredWidth() const override { return preferredW; }
  float preferredHeight() const override { return preferredH; }
  float flexibleWidth() const override { return flexibleW; }
  float flexibleHeight() const override { return flexibleH; }
  int layoutPriority() const override { return 1; }
  bool ignoreLayout() const override { return ignore; }
};

// Components that size or place rectangles during the layout pass
// (content-size fitters, layout groups). The pass visits the whole tree
// top-down for widths (axis 0), then again for heights (axis 1), because a
// wrapped label's preferred height depends on its width; at each object
// fitters run before groups.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ApplyLayout(int axis) = 0;
  // Fitters (0) before groups (1) on the same object.
  virtual int layoutOrder() const { return 1; }
};

namespace LayoutUtility {
float GetMinWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
// At least the minimum.
float GetPreferredWidth(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
float GetFlexibleWidth(const RectTransform& rect);
float GetFlexibleHeight(const RectTransform& rect);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetMinSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
