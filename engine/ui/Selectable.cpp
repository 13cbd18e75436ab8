/*
 * Reduces the pointer flags and the interactable checks to one selection state and shows it as a
 * tint on the target graphic. Setters and pointer handlers change their flag first and then call
 * RefreshTint, which works the state out afresh. LateUpdate repeats this, so a change in a canvas
 * group above, which passes through none of these setters, still shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  inside_ = down_ = false;
  RefreshTint();
}

void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Ends a press under way, so switching back on before the release does not show Pressed again.
  if (!on) down_ = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::At(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_ = g;
  RefreshTint();
}

SelectionState Selectable::currentState() const {
  // The order is the priority: a pressed widget under the pointer is Pressed, not Highlighted.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (down_) return SelectionState::Pressed;
  if (inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshTint() {
  Graphic* g = target_.Get();
  if (!g || !tintEnabled) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    default: break;
  }
  const float m = colors.colorMultiplier;
  g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)});
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) down_ = true;
  RefreshTint();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  down_ = false;
  RefreshTint();
}
void Selectable::OnPointerEnter(const PointerEventData&) {
  inside_ = true;
  RefreshTint();
}
void Selectable::OnPointerExit(const PointerEventData&) {
  inside_ = false;
  RefreshTint();
}

}  // namespace engine
