/*
 * Gives a button a focus highlight that can be shown, hidden and made to pulse. BuildFocusFrame
 * creates the frame but does not attach it to a component: its result has to be stored in
 * activeIcon before ShowActiveIcon, HideActiveIcon or the pulse in Update can act on it.
 */
#include "game/ui/ButtonWithIcon.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

namespace {

engine::Image& Bar(engine::Engine& e, engine::Transform& parent, const char* name, engine::Vec2 anchorMin,
                   engine::Vec2 anchorMax, engine::Vec2 offsetMin, engine::Vec2 offsetMax, engine::Color color) {
  engine::GameObject& go = e.CreateGameObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  auto& img = go.AddComponent<engine::Image>();
  img.SetColor(color);
  // The bars are decoration and must not catch presses meant for the button.
  img.raycastTarget = false;
  return img;
}

// Four bars around the parent rectangle, `inset` outside its edges.
void Frame(engine::Engine& e, engine::Transform& parent, float outside, float thickness, engine::Color color) {
  // With outside 16 and thickness 6, the top bar covers 10 to 16 units above the parent's edge and
  // runs 16 past each side.
  const float o = outside, t = thickness;
  Bar(e, parent, "Top", {0, 1}, {1, 1}, {-o, o - t}, {o, o}, color);
  Bar(e, parent, "Bottom", {0, 0}, {1, 0}, {-o, -o}, {o, -o + t}, color);
  // The side bars stop one thickness short at both ends, so translucent corners are not drawn
  // twice and do not look denser.
  Bar(e, parent, "Left", {0, 0}, {0, 1}, {-o, -o + t}, {-o + t, o - t}, color);
  Bar(e, parent, "Right", {1, 0}, {1, 1}, {o - t, -o + t}, {o, o - t}, color);
}

}  // namespace

void ButtonWithIcon::Awake() {
  // A button assigned beforehand is kept; only an unset one is looked up on this object.
  if (!btn) btn = GetComponent<engine::Button>();
}

void ButtonWithIcon::Update() {
  if (!activeIcon || !activeIcon->activeSelf()) return;
  // Unscaled time: the highlight keeps breathing in the pause menu.
  if (auto* group = activeIcon->GetComponent<engine::CanvasGroup>()) {
    const float t = time().UnscaledTime();
    // Alpha swings between 0.6 and 1.0, about once every 1.26 s (2 pi / 5).
    group->SetAlpha(0.8f + 0.2f * std::sin(t * 5.0f));
  }
}

void ButtonWithIcon::ShowActiveIcon() {
  if (activeIcon) activeIcon->SetActive(true);
}

void ButtonWithIcon::HideActiveIcon() {
  if (activeIcon) activeIcon->SetActive(false);
}

bool ButtonWithIcon::IsHighlighted() const { return activeIcon && activeIcon->activeSelf(); }

engine::GameObject& ButtonWithIcon::BuildFocusFrame(engine::GameObject& button, engine::Color color) {
  engine::Engine& e = button.engine();
  engine::GameObject& icon = e.CreateGameObject("ActiveIcon", &button.transform());
  auto& rt = icon.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  auto& group = icon.AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  // Keeps the whole frame from blocking pointer input to the button underneath.
  group.blocksRaycasts = false;
  // Soft glow: two faint wide rings outside the solid frame.
  Frame(e, icon.transform(), 16.0f, 6.0f, color.WithAlpha(0.18f));
  Frame(e, icon.transform(), 11.0f, 5.0f, color.WithAlpha(0.38f));
  // The solid ring fills 0 to 6 units outside the button, the middle one 6 to 11 and the faintest
  // 10 to 16, so the glow fades outwards without a gap.
  Frame(e, icon.transform(), 6.0f, 6.0f, color);
  icon.SetActive(false);
  return icon;
}

}  // namespace cubedig
