#pragma once
// The on-screen joystick: pressing or dragging inside its background moves
// the knob (handle) and gives a direction inside the unit circle; inputs
// shorter than the dead zone read as zero; releasing snaps it back to the
// centre. The first pointer (mouse or a finger) that presses it owns it
// until it lifts, so a second finger elsewhere does not disturb it.
// FixedJoystick stays where it is placed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public Component,
                 public MoveDirection,
                 public PointerDownHandler,
                 public DragHandler,
                 public PointerUpHandler {
 public:
  void OnDisable() override;

  Ref<RectTransform> background;  // this rectangle when unset
  Ref<RectTransform> handle;
  float handleRange = 1.0f;       // how far the knob travels, in background radii
  float deadZone = 0.05f;
  JoystickAxes axes = JoystickAxes::Both;

  Vec2 Direction() const override { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool isHeld() const { return pointer_ != kNone; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  static constexpr int kNone = -1000;
  RectTransform* Background() const;
  void Follow(Vec2 screenPoint);
  void Release();
  Vec2 input_{0.0f};
  int pointer_ = kNone;
};

class FixedJoystick final : public Joystick {};

}  // namespace engine
