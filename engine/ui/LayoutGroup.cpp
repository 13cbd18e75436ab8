/*
 * Arranges child rectangles in rows, columns or grids, one axis per ApplyLayout call. Children
 * selects who takes part, both when measuring and when placing, and SetChildAlongAxis writes each
 * result to the child. Positions count from the group's left or top edge, with y growing downwards
 * until that last step. Widths must be applied before heights, because a flexible grid derives its
 * rows from its current width.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Looks at direct children only, in hierarchy order. Inactive ones and those without a
// RectTransform take no space.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeSelf()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
  }
  return out;
}

// Adds a RectTransform when the object has none, so even a const measuring call can change the
// object.
RectTransform& LayoutGroup::Self() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  return *rt;
}

float LayoutGroup::AlignFraction(int axis) const {
  int a = static_cast<int>(childAlignment);
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  Vec2 amin = child.anchorMin(), amax = child.anchorMax();
  amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(amin, amax);
  Vec2 sd = child.sizeDelta();
  sd[axis] = size;
  child.SetSizeDelta(sd);
  Vec2 ap = child.anchoredPosition();
  ap[axis] = axis == 0 ? pos + size * child.pivot().x : -(pos + size * (1.0f - child.pivot().y));
  child.SetAnchoredPosition(ap);
}

// A child whose size is not controlled reports its current size as both minimum and preferred.
// Forced expansion gives a weight of at least 1, so such a child still gets a share of spare space
// around it.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& pref,
                                                float& flex) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = LayoutUtility::GetMinSize(child, axis);
    pref = std::max(min, LayoutUtility::GetPreferredSize(child, axis));
    flex = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    min = pref = child.rect().size()[axis];
    flex = 0.0f;
  }
  if (expand) flex = std::max(flex, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
  // True when the axis is the one the children are lined up on. Sizes add up along it, and the
  // largest counts across it. Heights 30 and 50 with spacing 10 and padding 5 + 5 ask for 100 in a
  // column but 60 in a row.
  const bool along = (axis == 1) == vertical_;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float total = 0.0f;
  auto kids = Children();
  for (RectTransform* c : kids) {
    float mn, pf, fx;
    ChildSizes(*c, axis, mn, pf, fx);
    float v = preferred ? pf : mn;
    total = along ? total + v : std::max(total, v);
  }
  if (along && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
  return total + pad;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout(int axis) {
  auto kids = Children();
  if (kids.empty()) return;
  UiRect r = Self().rect();
  const float inner = axis == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
  const float start = axis == 0 ? padding.left : padding.top;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool along = (axis == 1) == vertical_;

  if (!along) {
    for (RectTransform* c : kids) {
      float mn, pf, fx;
      ChildSizes(*c, axis, mn, pf, fx);
      // Across the line each child is sized alone. A controlled child fills the inner space when
      // expanding, otherwise keeps its preferred size within that space, and never goes below its
      // minimum.
      float s = control ? (expand ? std::max(inner, mn) : std::clamp(pf, mn, std::max(mn, inner))) : pf;
      SetChildAlongAxis(*c, axis, start + (inner - s) * AlignFraction(axis), s);
    }
    return;
  }

  std::vector<float> size(kids.size()), flex(kids.size());
  float totalPref = spacing * static_cast<float>(kids.size() - 1), totalFlex = 0.0f;
  for (size_t i = 0; i < kids.size(); ++i) {
    float mn, pf, fx;
    ChildSizes(*kids[i], axis, mn, pf, fx);
    size[i] = pf;
    flex[i] = fx;
    totalPref += pf;
    totalFlex += fx;
  }
  // Spare space is shared by flexible weight. With inner 300, preferred sizes 50 and 100, spacing
  // 10 and equal weights, 140 is left and the cells become 120 and 170. With no weights the whole
  // line is shifted by the alignment instead. A negative leftover shrinks nothing, so children run
  // past the end.
  float leftover = inner - totalPref;
  float pos = start;
  if (leftover > 0.0f && totalFlex <= 0.0f) pos += leftover * AlignFraction(axis);
  for (size_t i = 0; i < kids.size(); ++i) {
    float extra = leftover > 0.0f && totalFlex > 0.0f ? leftover * flex[i] / totalFlex : 0.0f;
    float cell = size[i] + extra;
    // An uncontrolled child keeps its size and is aligned inside its larger cell.
    float s = control ? cell : size[i];
    SetChildAlongAxis(*kids[i], axis, pos + (control ? 0.0f : (cell - s) * AlignFraction(axis)), s);
    pos += cell + spacing;
  }
}

int GridLayoutGroup::Columns() const {
  int n = static_cast<int>(Children().size());
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 rows need 3 columns.
    return std::max(1, (n + rows - 1) / rows);
  }
  float w = Self().rect().width - padding.left - padding.right;
  // One spacing is added to the width because the last column has no gap after it: width 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra term keeps rounding from
  // losing a column that fits exactly.
  int cols = static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return std::max(1, cols);
}

float GridLayoutGroup::minWidth() const {
  int cols = constraint == GridConstraint::FixedColumnCount ? std::max(1, constraintCount) : 1;
  return padding.left + padding.right + cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
}

float GridLayoutGroup::preferredWidth() const {
  int n = static_cast<int>(Children().size());
  int cols;
  if (constraint == GridConstraint::FixedColumnCount) cols = std::max(1, constraintCount);
  else if (constraint == GridConstraint::FixedRowCount) cols = std::max(1, (n + constraintCount - 1) / std::max(1, constraintCount));
  else cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  return padding.left + padding.right + cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
}

float GridLayoutGroup::preferredHeight() const {
  int n = static_cast<int>(Children().size());
  int cols = Columns();
  int rows = std::max(1, (n + cols - 1) / cols);
  return padding.top + padding.bottom + cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::ApplyLayout(int axis) {
  auto kids = Children();
  if (kids.empty()) return;
  UiRect r = Self().rect();
  // Capped at the child count so that alignment works on the columns really filled.
  int cols = std::min(Columns(), static_cast<int>(kids.size()));
  int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
  float bw = cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
  float bh = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  float x0 = padding.left + (r.width - padding.left - padding.right - bw) * AlignFraction(0);
  float y0 = padding.top + (r.height - padding.top - padding.bottom - bh) * AlignFraction(1);
  for (size_t i = 0; i < kids.size(); ++i) {
    // Fills row by row: with 3 columns, index 5 lands in column 2, row 1.
    int cx = static_cast<int>(i) % cols, cy = static_cast<int>(i) / cols;
    if (axis == 0) SetChildAlongAxis(*kids[i], 0, x0 + static_cast<float>(cx) * (cellSize.x + spacing.x), cellSize.x);
    else SetChildAlongAxis(*kids[i], 1, y0 + static_cast<float>(cy) * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace engine
