#pragma once
// The rectangle of an interface element, kept next to the object's
// Transform. Anchors (fractions of the parent rectangle) and the pivot
// (fraction of this rectangle) place it; the anchored position is the
// pivot's offset from the anchor reference point; the size delta is how
// much larger it is than the space between its anchors.
//
// The Transform stays the one source of the pose: the rectangle writes the
// pivot's place into the local position, so scale, rotation and position
// tweens of the Transform move interface elements too, and a Transform
// moved from outside is read back into the anchored position. Under a
// screen-space canvas, world coordinates are screen pixels, y up from the
// bottom-left corner.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // The anchored position stays, so the rectangle moves around the pivot's
  // new place (the game's own helper keeps it in place when it needs to).
  void SetPivot(Vec2 v);

  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);

  // Edge offsets from the anchors: lower-left corner and upper-right corner.
  Vec2 offsetMin();
  Vec2 offsetMax();
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Places the rectangle at an inset from a parent edge with a size, as the
  // anchors of that edge.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // This rectangle in its own local space (pivot at the origin).
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The rectangle's parent rectangle, null at a root.
  RectTransform* parentRect() const;

  // Brings the Transform's local position in line with the rectangle after
  // the parent changed size; called by the layout pass.
  void Apply();

 private:
  Vec2 AnchorReference() const;
  void Pull();
  // Anchors, pivot or size of some rectangle changed: every cached size is
  // stale (a child's size follows its parent's).
  static void SizesChanged();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // The parent's rectangle, looked up again when the parent changes or dies.
  mutable const Transform* parentT_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
  const Transform* writtenParent_ = nullptr;
  Vec2 written_{0.0f, 0.0f};
  Vec2 writtenRef_{0.0f, 0.0f};
  bool hasWritten_ = false;
  // rect(), kept while no rectangle's size inputs and no parent changed: the
  // layout pass asks for it at every node, and each answer walks to the root.
  mutable UiRect rect_;
  mutable uint64_t rectSizes_ = 0, rectParents_ = 0;
  mutable const Transform* rectParent_ = nullptr;
};

// Screen-space helpers for overlay canvases (screen = world, y up).
namespace RectUtility {
// The screen point in the rectangle's local space; false when the
// rectangle's plane cannot be inverted (zero scale).
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
}  // namespace RectUtility

}  // namespace engine
