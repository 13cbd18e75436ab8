#pragma once
// A scroll view: a content rectangle moved inside a viewport (which clips
// it) by dragging, by the wheel, or by code through the normalised
// positions (0 left / bottom, 1 right / top). Content is kept inside the
// viewport; after a drag it coasts and slows down.
//
// The content is expected to be a direct child of the viewport without
// rotation, as scroll views are built.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Clamped, Unrestricted };

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  void LateUpdate() override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 20.0f;  // units per wheel notch
  Vec2 velocity{0.0f};
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity = Vec2(0.0f); }

  // Content and view rectangles in the viewport's space.
  UiRect contentBounds();
  UiRect viewBounds();

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;

 private:
  RectTransform* View();
  // Moves the content by a delta in viewport space, kept in bounds.
  void MoveContent(Vec2 delta);
  Vec2 ClampOffset();
  bool dragging_ = false;
  Vec2 dragStartPointer_{0.0f};
  Vec2 dragStartContent_{0.0f};
  Vec2 lastContent_{0.0f};
  bool haveLast_ = false;
};

}  // namespace engine
