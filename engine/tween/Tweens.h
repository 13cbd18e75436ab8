#pragma once
// Ready-made tweens of transforms, interface rectangles, images, labels and
// canvas groups, and of any value through a getter and a setter. Each one
// starts at once (after its delay) with the default out-quad curve, is
// linked to the component it moves (it stops quietly when that dies) and
// has that component as id, so Tweens::Kill(component) stops it.

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class CanvasGroup;
class Engine;
class Graphic;
class Image;
class RectTransform;
class Transform;

enum class RotateMode {
  Fast,           // the shortest way to the target orientation
  FastBeyond360,  // Euler angles interpolated, full turns included
};

namespace Tweens {

// Any value.
Tween To(Engine& engine, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(Engine& engine, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(Engine& engine, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(Engine& engine, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Sequence NewSequence(Engine& engine);

// Interface rectangles.
Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);

// Transforms.
Tween Move(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Swings the scale out by `punch` and back, oscillating `vibrato` times a
// second; elasticity 0..1 is how far it swings back past the start.
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Jitters the local position by up to `strength` per axis, changing
// direction `vibrato` times a second within `randomness` degrees of the
// reverse direction, fading to nothing when fadeOut; it ends where it began.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);

// Images, labels and groups.
Tween Fill(Image& image, float end, float duration);
Tween ColorTo(Graphic& graphic, Color end, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

// Stops the tweens whose id is this object (every helper above uses its
// target); with complete they jump to their ends first. Returns how many.
int Kill(const Object& target, bool complete = false);

}  // namespace Tweens

}  // namespace engine
