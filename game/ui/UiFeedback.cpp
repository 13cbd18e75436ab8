#include "game/ui/UiFeedback.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace cubedig::UiFeedback {

namespace {

constexpr float kPi = 3.14159265f;

// Each effect keys its tween by a distinct address inside the target, so a
// punch and a shake of one card do not stop each other, and the helpers
// that kill by the target itself (Tweens::Kill) leave them alone.
const void* Key(const engine::Component& c, int which) { return reinterpret_cast<const char*>(&c) + 1 + which; }

// Stopping the running one runs its OnKill, which puts the target back at
// rest first.
void KillKey(engine::Component& c, int which) { engine::TweenManager::Of(c.engine()).Kill(Key(c, which), false); }

engine::Tween Progress(engine::Component& target, int which, float seconds, std::function<void(float)> set) {
  return engine::Tweens::To(target.engine(), [] { return 0.0f; }, std::move(set), 1.0f, seconds)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetLink(target)
      .SetId(Key(target, which));
}

}  // namespace

engine::Tween Punch(engine::Transform& t, float amount, float seconds) {
  KillKey(t, 0);
  engine::Ref<engine::Transform> ref(&t);
  auto set = [ref, amount](float p) {
    if (!ref) return;
    // A swell, a smaller dip past the rest size, and rest.
    const float s = 1.0f + amount * std::sin(p * 2.0f * kPi) * (1.0f - p) * (p < 0.5f ? 1.0f : 0.45f);
    ref->SetLocalScale(engine::Vec3(s, s, 1.0f));
  };
  return Progress(t, 0, seconds, set).OnKill([ref] {
    if (ref) ref->SetLocalScale(engine::Vec3(1.0f));
  });
}

engine::Tween Shake(engine::RectTransform& rect, float amplitude, float seconds) {
  KillKey(rect, 1);
  const engine::Vec2 base = rect.anchoredPosition();
  engine::Ref<engine::RectTransform> ref(&rect);
  const float swings = std::max(2.0f, 15.0f * seconds);
  auto set = [ref, base, amplitude, swings](float p) {
    if (!ref) return;
    const float x = amplitude * (1.0f - p) * (1.0f - p) * std::sin(p * swings * 2.0f * kPi);
    ref->SetAnchoredPosition({base.x + x, base.y});
  };
  return Progress(rect, 1, seconds, set).OnKill([ref, base] {
    if (ref) ref->SetAnchoredPosition(base);
  });
}

engine::Tween Flash(engine::Graphic& g, engine::Color flash, engine::Color settle, float seconds) {
  KillKey(g, 2);
  engine::Ref<engine::Graphic> ref(&g);
  g.SetColor(flash);
  auto set = [ref, flash, settle](float p) {
    if (!ref) return;
    // Holds the flash a moment before it drains away.
    const float k = p < 0.35f ? 0.0f : (p - 0.35f) / 0.65f;
    ref->SetColor(engine::Color(flash.r + (settle.r - flash.r) * k, flash.g + (settle.g - flash.g) * k,
                                flash.b + (settle.b - flash.b) * k, flash.a + (settle.a - flash.a) * k));
  };
  return Progress(g, 2, seconds, set).OnKill([ref, settle] {
    if (ref) ref->SetColor(settle);
  });
}

engine::Tween RiseAndFade(engine::Label& label, const std::string& text, engine::Vec2 start, float rise, float seconds) {
  KillKey(label, 3);
  engine::RectTransform* rect = label.gameObject().GetComponent<engine::RectTransform>();
  label.SetText(text);
  label.gameObject().SetActive(true);
  const engine::Color color = label.color().WithAlpha(1.0f);
  label.SetColor(color);
  if (rect) rect->SetAnchoredPosition(start);
  engine::Ref<engine::Label> ref(&label);
  engine::Ref<engine::RectTransform> rref(rect);
  auto set = [ref, rref, start, rise, color](float p) {
    if (!ref) return;
    const float eased = 1.0f - (1.0f - p) * (1.0f - p);
    if (rref) rref->SetAnchoredPosition({start.x, start.y + rise * eased});
    // Fully there for the first half, then gone by the end.
    ref->SetColor(color.WithAlpha(p < 0.5f ? 1.0f : 1.0f - (p - 0.5f) / 0.5f));
  };
  return Progress(label, 3, seconds, set).OnComplete([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
}

engine::Tween RiseAndFade(engine::CanvasGroup& badge, engine::Vec2 start, float rise, float seconds) {
  KillKey(badge, 4);
  engine::RectTransform* rect = badge.gameObject().GetComponent<engine::RectTransform>();
  badge.gameObject().SetActive(true);
  badge.SetAlpha(1.0f);
  if (rect) rect->SetAnchoredPosition(start);
  engine::Ref<engine::CanvasGroup> ref(&badge);
  engine::Ref<engine::RectTransform> rref(rect);
  auto set = [ref, rref, start, rise](float p) {
    if (!ref) return;
    const float eased = 1.0f - (1.0f - p) * (1.0f - p);
    if (rref) rref->SetAnchoredPosition({start.x, start.y + rise * eased});
    ref->SetAlpha(p < 0.5f ? 1.0f : 1.0f - (p - 0.5f) / 0.5f);
  };
  return Progress(badge, 4, seconds, set).OnComplete([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
}

}  // namespace cubedig::UiFeedback
