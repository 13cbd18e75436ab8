#pragma once
// Base of the widgets the player presses: interactable flag (and-ed with
// the canvas groups above), a target graphic tinted by state, and the
// pointer state (hovered, pressed) that picks the tint.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own flag and every canvas group above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);
  ColorBlock colors;
  bool tintEnabled = true;

  SelectionState currentState() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }
  // Re-applies the tint for the current state.
  void RefreshTint();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

 private:
  bool interactable_ = true;
  bool inside_ = false;
  bool down_ = false;
  Ref<Graphic> target_;
};

}  // namespace engine
