/*
 * Computes a rectangle's size and pivot position from its parent's rectangle and keeps the
 * Transform's local position in step. Setters call Pull to read back an outside move, change the
 * fields, then call Apply to write the pose. Sizes are cached per rectangle and checked against a
 * counter shared by all rectangles, so any code that changes anchors, pivot or size delta must
 * also call SizesChanged.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ParentEpoch.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Starts above the caches' zero so that a new rectangle computes its size once.
uint64_t gSizes = 1;
}  // namespace

// One global counter is enough because a change anywhere may affect any descendant; the cost is
// that every rectangle recomputes on its next rect() call.
void RectTransform::SizesChanged() { ++gSizes; }

// A new or removed rectangle changes the parent chain its children see.
RectTransform::RectTransform() { SizesChanged(); }
RectTransform::~RectTransform() { SizesChanged(); }

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  // A null cached rectangle is not trusted even for the same parent, so one added to the parent
  // later is still found.
  if (p == parentT_)
    if (RectTransform* r = parentRect_.Get()) return r;
  parentT_ = p;
  parentRect_ = p->gameObject().GetComponent<RectTransform>();
  return parentRect_.Get();
}

UiRect RectTransform::rect() const {
  const Transform* parent = transform().parent();
  const uint64_t parents = ParentEpoch();
  // All three keys must match: the size counter, the parent epoch for changes higher up the chain,
  // and this object's direct parent.
  if (rectSizes_ == gSizes && rectParents_ == parents && rectParent_ == parent) return rect_;
  Vec2 parentSize(0.0f);
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  // Anchors 0 to 1 in an 800x600 parent with size delta (-20, -20) give 780x580. Without a parent
  // rectangle the parent size is zero, so the size delta is the whole size.
  Vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  // The pivot is the local origin, so a width of 780 with pivot 0.5 starts at x = -390.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  rectSizes_ = gSizes;
  rectParents_ = parents;
  rectParent_ = parent;
  return rect_;
}

// Finds the point, in the parent's local space, from which the anchored position is measured: the
// pivot's fraction of the way between the two anchors. With an 800 wide parent whose pivot is 0.5,
// anchors 0.25 and 0.75 lie at -200 and 200, so pivot 0 gives -200 and pivot 0.5 gives 0.
Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return Vec2(0.0f);
  UiRect pr = p->rect();
  Vec2 amin = pr.min() + anchorMin_ * pr.size();
  Vec2 amax = pr.min() + anchorMax_ * pr.size();
  return amin + (amax - amin) * pivot_;
}

void RectTransform::Pull() {
  // Before the first Apply there is no written position to compare with, so the Transform's pose
  // must not overwrite the anchored position.
  if (!hasWritten_) return;
  Vec3 lp = transform().localPosition();
  const bool moved = lp.x != written_.x || lp.y != written_.y;
  if (transform().parent() != writtenParent_) {
    // Re-parented. Keeping the world pose changed the local position: read
    // it against the new parent. Keeping the local pose keeps the anchored
    // position, and the element lands at the same place in the new parent.
    if (moved) anchoredPosition_ = Vec2(lp.x, lp.y) - AnchorReference();
    writtenParent_ = transform().parent();
    written_ = Vec2(lp.x, lp.y);
    writtenRef_ = AnchorReference();
    return;
  }
  // Uses the reference from the last write, not a fresh one: the parent may have been resized
  // since, and that shift would otherwise be counted as movement.
  if (moved) anchoredPosition_ = Vec2(lp.x, lp.y) - writtenRef_;
}

void RectTransform::Apply() {
  Pull();
  Vec2 ref = AnchorReference();
  Vec2 want = ref + anchoredPosition_;
  Vec3 lp = transform().localPosition();
  // Writes only on a real difference, and keeps the local z, which the rectangle does not control.
  if (!hasWritten_ || lp.x != want.x || lp.y != want.y) transform().SetLocalPosition({want.x, want.y, lp.z});
  written_ = want;
  writtenRef_ = ref;
  writtenParent_ = transform().parent();
  hasWritten_ = true;
}

Vec2 RectTransform::anchoredPosition() {
  Pull();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Pull();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Pull();
  if (v != anchorMin_) SizesChanged();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Pull();
  if (v != anchorMax_) SizesChanged();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Pull();
  if (min != anchorMin_ || max != anchorMax_) SizesChanged();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vec2 v) {
  Pull();
  if (v != pivot_) SizesChanged();
  pivot_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Pull();
  if (v != sizeDelta_) SizesChanged();
  sizeDelta_ = v;
  Apply();
}

Vec2 RectTransform::offsetMin() { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() { return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 off = v - offsetMin();
  if (off != Vec2(0.0f)) SizesChanged();
  sizeDelta_ -= off;
  SetAnchoredPosition(anchoredPosition_ + off * (Vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 off = v - offsetMax();
  if (off != Vec2(0.0f)) SizesChanged();
  sizeDelta_ += off;
  SetAnchoredPosition(anchoredPosition_ + off * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int a = axis == RectAxis::Horizontal ? 0 : 1;
  Vec2 parentSize(0.0f);
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vec2 sd = sizeDelta_;
  // The anchors already supply part of the size. For 200 units in an 800 wide parent with anchors
  // 0.25 to 0.75, they span 400, so the size delta becomes -200.
  sd[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  Pull();
  float anchor = end ? 1.0f : 0.0f;
  if (anchorMin_[a] != anchor || anchorMax_[a] != anchor || sizeDelta_[a] != size) SizesChanged();
  anchorMin_[a] = anchor;
  anchorMax_[a] = anchor;
  sizeDelta_[a] = size;
  // Converts the inset of the edge to the pivot's offset. Inset 10 and size 100 with pivot 0.5
  // give 60 from the left or bottom, and -60 from the right or top, where inward is negative.
  anchoredPosition_[a] = end ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
  Apply();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  UiRect r = rect();
  const Mat4& m = transform().localToWorldMatrix();
  auto w = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  return {w(r.xMin(), r.yMin()), w(r.xMin(), r.yMax()), w(r.xMax(), r.yMax()), w(r.xMax(), r.yMin())};
}

namespace RectUtility {

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, Vec2& local) {
  const Mat4& m = rect.transform().localToWorldMatrix();
  // Solve m * (x, y, 0, 1) = (sx, sy, *) for x, y (the plane z = 0).
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  // Inverts only the x and y part of the matrix, so rotation and uneven scale are handled. With
  // scale 2 and translation (100, 50), the point (120, 70) gives px = py = 20, det = 4 and the
  // local point (10, 10).
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float px = screenPoint.x - m[3][0], py = screenPoint.y - m[3][1];
  local = {(d * px - b * py) / det, (-c * px + a * py) / det};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
  Vec2 local;
  return ScreenPointToLocalPoint(rect, screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace RectUtility

}  // namespace engine
