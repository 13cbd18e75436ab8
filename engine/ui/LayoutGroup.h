#pragma once
// Layout groups place their active children (those not ignoring layout):
// in a row, in a column, or in a grid of equal cells. Children are anchored
// to the group's top-left corner; the group reports the size it would like
// so that a content-size fitter can size it.

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  RectOffset padding;
  TextAlignment childAlignment = TextAlignment::TopLeft;

 protected:
  std::vector<RectTransform*> Children() const;
  RectTransform& Self() const;
  // Fraction along an axis for the alignment (0 start, 0.5 middle, 1 end);
  // vertical fractions count from the top.
  float AlignFraction(int axis) const;
  // Places a child along one axis: its start at `pos` from the group's
  // left (axis 0) or top (axis 1) edge, with a size.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void ApplyLayout(int axis) override;
  float minWidth() const override { return Total(0, false); }
  float minHeight() const override { return Total(1, false); }
  float preferredWidth() const override { return Total(0, true); }
  float preferredHeight() const override { return Total(1, true); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  float Total(int axis, bool preferred) const;
  void ChildSizes(RectTransform& child, int axis, float& min, float& pref, float& flex) const;
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout(int axis) override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override;
  float minHeight() const override { return preferredHeight(); }

  // Columns the grid uses at its current width.
  int Columns() const;
};

}  // namespace engine
