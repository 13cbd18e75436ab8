/*
 * Builds tweens from a getter, a setter and an end value, and hands them to TweenManager, which
 * owns them while the caller gets a weak handle. Nothing is read when a tween is built: Startup
 * takes the start value later, then Apply blends from it and writes the result. The setters and
 * getters of the targeted helpers capture raw pointers, so the link to the target's life block is
 * what stops a tween before its pointer goes stale. Punches and shakes are lists of offsets that
 * PathTween walks through.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
float Snap(float v) { return std::round(v); }
Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Colours pass through unchanged; the overload lets ValueTween<Color> share the same Apply.
Color Snap(Color c) { return c; }

// Not clamped, so overshooting curves can pass the end: from 0 to 10 with t at 1.1 gives 11.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// The unclamped variant keeps colours consistent with the other Mix overloads.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

template <class T>
class ValueTween final : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};

 protected:
  void Startup() override { from = get(); }
  void Apply(float e, int, bool) override {
    T v = Mix(from, to, e);
    set(snapping ? Snap(v) : v);
  }
};

// Offsets from the start value along a path of waypoints (punch, shake);
// each leg eases out.
class PathTween final : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  std::vector<Vec3> points;  // offsets; the last is zero
  Vec3 from{0.0f};

 protected:
  void Startup() override { from = get(); }
  // Progress is spread evenly over the legs. With 4 points and e at 0.6, f is 2.4, so leg 2 runs
  // from points[1] to points[2]; its own progress of 0.4 eases out to 0.64. The first leg starts
  // from a zero offset.
  void Apply(float e, int, bool) override {
    if (points.empty()) return;
    // Clamping keeps the index within points even for curves that leave 0..1.
    float f = Mathf::Clamp01(e) * static_cast<float>(points.size());
    // At e = 1 with 4 points f is 4, one past the last leg; the min holds i at 3.
    int i = std::min(static_cast<int>(f), static_cast<int>(points.size()) - 1);
    float s = EaseValue(Ease::OutQuad, f - static_cast<float>(i));
    Vec3 a = i == 0 ? Vec3(0.0f) : points[static_cast<size_t>(i - 1)];
    // At the end the mix factor is exactly 1, so the value lands on the last point without
    // rounding error from the curve.
    Vec3 v = from + Mix(a, points[static_cast<size_t>(i)], e >= 1.0f ? 1.0f : s);
    set(snapping ? Snap(v) : v);
  }
};

class RotateTween final : public TweenCore {
 public:
  Transform* target = nullptr;
  bool local = false;
  RotateMode mode = RotateMode::Fast;
  Vec3 endEuler{0.0f};
  Quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
  Vec3 fromEuler{0.0f};

 protected:
  // Reads local and endEuler here rather than at creation, so changes made before the first run
  // still count; LocalRotate depends on this.
  void Startup() override {
    from = local ? target->localRotation() : target->rotation();
    fromEuler = Rotation::ToEuler(from);
    to = Rotation::Euler(endEuler);
  }
  void Apply(float e, int, bool) override {
    // Going from 0 to 270 degrees about one axis, slerp turns 90 degrees the other way, while the
    // Euler blend passes through 135 at the halfway point. Euler blending also keeps whole turns:
    // 0 to 720 shows 180 at a quarter of the way.
    Quat q = mode == RotateMode::Fast ? glm::slerp(from, to, e) : Rotation::Euler(Mix(fromEuler, endEuler, e));
    if (local) target->SetLocalRotation(q);
    else target->SetRotation(q);
  }
};

template <class T>
Tween Make(Engine& engine, std::function<T()> get, std::function<void(T)> set, T end, float duration,
           const Object* target) {
  auto core = std::make_shared<ValueTween<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->to = end;
  // A negative duration is treated as zero.
  core->duration = std::max(0.0f, duration);
  // Without a target the tween has neither link nor id: whatever the getter and setter capture
  // must outlive it, and killing by target cannot find it.
  if (target) {
    core->link = target->Life();
    core->id = target;
  }
  return TweenManager::Of(engine).Add(core);
}

Engine& EngineOf(const Component& c) { return c.engine(); }

// The local flag selects the property: true drives localPosition, false drives localScale. Both
// are offsets from the value read at Startup.
Tween Path(Transform& t, std::vector<Vec3> points, float duration, bool local, bool snapping) {
  auto core = std::make_shared<PathTween>();
  Transform* tp = &t;
  if (local) {
    core->get = [tp] { return tp->localPosition(); };
    core->set = [tp](Vec3 v) { tp->SetLocalPosition(v); };
  } else {
    core->get = [tp] { return tp->localScale(); };
    core->set = [tp](Vec3 v) { tp->SetLocalScale(v); };
  }
  core->points = std::move(points);
  core->duration = std::max(0.0f, duration);
  // PathTween already eases each leg, so the overall curve stays linear to give the legs equal
  // time.
  core->ease = Ease::Linear;
  core->snapping = snapping;
  core->link = t.Life();
  core->id = &t;
  return TweenManager::Of(t.engine()).Add(core);
}

// Returns swings of alternating sign that fade linearly, then a zero to come back to rest. A punch
// of 1 with vibrato 10, duration 0.5 and elasticity 0.5 gives n = 5 and the points 1, -0.4, 0.6,
// -0.2, 0. Elasticity scales only the backward swings, so at 0 they stop at the start value.
std::vector<Vec3> PunchPoints(Vec3 punch, float duration, int vibrato, float elasticity) {
  // At least two points, so a short duration or low vibrato still has one swing out and the
  // return.
  int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  elasticity = Mathf::Clamp01(elasticity);
  std::vector<Vec3> pts;
  for (int i = 0; i < n - 1; ++i) {
    float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(i % 2 == 0 ? punch * fade : -punch * fade * elasticity);
  }
  pts.push_back(Vec3(0.0f));
  return pts;
}

}  // namespace

namespace Tweens {

// This and the other To overloads pass no target, so lifetime and id are left to SetLink and
// SetId.
Tween To(Engine& e, std::function<float()> g, std::function<void(float)> s, float end, float d) {
  return Make<float>(e, std::move(g), std::move(s), end, d, nullptr);
}
Tween To(Engine& e, std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
  return Make<Vec2>(e, std::move(g), std::move(s), end, d, nullptr);
}
Tween To(Engine& e, std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
  return Make<Vec3>(e, std::move(g), std::move(s), end, d, nullptr);
}
Tween To(Engine& e, std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
  return Make<Color>(e, std::move(g), std::move(s), end, d, nullptr);
}
Sequence NewSequence(Engine& e) { return TweenManager::Of(e).NewSequence(); }

Tween AnchorPos(RectTransform& r, Vec2 end, float d) {
  RectTransform* p = &r;
  return Make<Vec2>(EngineOf(r), [p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); },
                    end, d, &r);
}
Tween AnchorPosX(RectTransform& r, float end, float d) {
  RectTransform* p = &r;
  return Make<float>(EngineOf(r), [p] { return p->anchoredPosition().x; }, [p](float v) { p->SetAnchoredPositionX(v); },
                     end, d, &r);
}
Tween AnchorPosY(RectTransform& r, float end, float d) {
  RectTransform* p = &r;
  return Make<float>(EngineOf(r), [p] { return p->anchoredPosition().y; }, [p](float v) { p->SetAnchoredPositionY(v); },
                     end, d, &r);
}
Tween SizeDelta(RectTransform& r, Vec2 end, float d) {
  RectTransform* p = &r;
  return Make<Vec2>(EngineOf(r), [p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, end, d, &r);
}

Tween Move(Transform& t, Vec3 end, float d) {
  Transform* p = &t;
  return Make<Vec3>(EngineOf(t), [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, d, &t);
}
// The setter rereads the position each time and replaces only x, so MoveX and MoveY can run on one
// transform together. The other single-axis position helpers for transforms work the same way.
Tween MoveX(Transform& t, float end, float d) {
  Transform* p = &t;
  return Make<float>(EngineOf(t), [p] { return p->position().x; },
                     [p](float v) { Vec3 q = p->position(); q.x = v; p->SetPosition(q); }, end, d, &t);
}
Tween MoveY(Transform& t, float end, float d) {
  Transform* p = &t;
  return Make<float>(EngineOf(t), [p] { return p->position().y; },
                     [p](float v) { Vec3 q = p->position(); q.y = v; p->SetPosition(q); }, end, d, &t);
}
Tween LocalMove(Transform& t, Vec3 end, float d) {
  Transform* p = &t;
  return Make<Vec3>(EngineOf(t), [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, d,
                    &t);
}
Tween LocalMoveX(Transform& t, float end, float d) {
  Transform* p = &t;
  return Make<float>(EngineOf(t), [p] { return p->localPosition().x; },
                     [p](float v) { Vec3 q = p->localPosition(); q.x = v; p->SetLocalPosition(q); }, end, d, &t);
}
Tween LocalMoveY(Transform& t, float end, float d) {
  Transform* p = &t;
  return Make<float>(EngineOf(t), [p] { return p->localPosition().y; },
                     [p](float v) { Vec3 q = p->localPosition(); q.y = v; p->SetLocalPosition(q); }, end, d, &t);
}
Tween Scale(Transform& t, Vec3 end, float d) {
  Transform* p = &t;
  return Make<Vec3>(EngineOf(t), [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, d, &t);
}
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3(end), d); }

Tween Rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  auto core = std::make_shared<RotateTween>();
  core->target = &t;
  core->endEuler = euler;
  core->mode = mode;
  core->duration = std::max(0.0f, d);
  core->link = t.Life();
  core->id = &t;
  return TweenManager::Of(t.engine()).Add(core);
}
Tween LocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  Tween tw = Rotate(t, euler, d, mode);
  // Setting local after Add is in time: the manager does not advance a tween in the frame it was
  // created, and Startup reads the flag later. The static cast holds because Rotate always builds
  // a RotateTween.
  if (auto c = std::static_pointer_cast<RotateTween>(tw.core())) c->local = true;
  return tw;
}

Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Path(t, PunchPoints(punch, d, vibrato, elasticity), d, false, false);
}
Tween PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Path(t, PunchPoints(punch, d, vibrato, elasticity), d, true, false);
}

// The whole path is drawn from the engine's random generator at creation, so looping repeats the
// same shake, and each call uses up random numbers even if its tween is killed before it runs.
Tween ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  Random& rng = t.engine().random();
  int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * d));
  std::vector<Vec3> pts;
  float angle = rng.Range(0.0f, 360.0f);
  // With no z strength the shake stays in the XY plane at full radius.
  const bool flat = strength.z == 0.0f;
  for (int i = 0; i < n - 1; ++i) {
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    // Roughly reverses direction each step: from 30 degrees with randomness 90, the next angle
    // lies between 120 and 300.
    if (i > 0) angle = angle + 180.0f + rng.Range(-randomness, randomness);
    float a = angle * Mathf::Deg2Rad;
    float z = flat ? 0.0f : rng.Range(-1.0f, 1.0f);
    // Makes (cos a * r, sin a * r, z) a unit vector before strength scales it: z = 0.6 gives r =
    // 0.8. The max guards the root against a tiny negative from rounding.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    pts.push_back(Vec3(std::cos(a) * r * strength.x, std::sin(a) * r * strength.y, z * strength.z) * fade);
  }
  // The closing zero offset brings the position back to where it started.
  pts.push_back(Vec3(0.0f));
  return Path(t, std::move(pts), d, true, snapping);
}
// A single strength applies to all three axes, so any non-zero value shakes z as well.
Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return ShakePosition(t, d, Vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Fill(Image& img, float end, float d) {
  Image* p = &img;
  return Make<float>(EngineOf(img), [p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, end, d,
                     &img);
}
Tween ColorTo(Graphic& g, Color end, float d) {
  Graphic* p = &g;
  return Make<Color>(EngineOf(g), [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, end, d, &g);
}
// Has the same id as ColorTo on this graphic, so one Kill stops both.
Tween Fade(Graphic& g, float alpha, float d) {
  Graphic* p = &g;
  return Make<float>(EngineOf(g), [p] { return p->color().a; }, [p](float a) { p->SetAlpha(a); }, alpha, d, &g);
}
Tween Fade(CanvasGroup& g, float alpha, float d) {
  CanvasGroup* p = &g;
  return Make<float>(EngineOf(g), [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, d, &g);
}

// Finds the engine through the object's type; anything but a component or game object yields 0.
// Ids are compared by address, so passing a game object does not reach tweens whose id is one of
// its components.
int Kill(const Object& target, bool complete) {
  const auto* c = dynamic_cast<const Component*>(&target);
  const auto* go = dynamic_cast<const GameObject*>(&target);
  Engine* e = c ? &c->engine() : go ? &go->engine() : nullptr;
  if (!e) return 0;
  // Looks the manager up without creating it, since with no manager there is nothing to kill.
  TweenManager* m = e->persistentScene().FindService<TweenManager>();
  return m ? m->Kill(&target, complete) : 0;
}

}  // namespace Tweens

}  // namespace engine
