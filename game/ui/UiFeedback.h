#pragma once
// Small answers of the interface to what the player did: a punch of the
// scale, a sideways shake, a tint that flashes and settles, a label that
// rises and fades. All on unscaled time and without random numbers, so they
// look the same every time and never touch the game's draws. Each stops the
// same effect still running on its target first, so repeated presses do not
// pile up.

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

namespace cubedig::UiFeedback {

// The scale swells by `amount` and swings back to 1.
engine::Tween Punch(engine::Transform& t, float amount = 0.15f, float seconds = 0.3f);
// A sideways shake of `amplitude` units that dies away and ends exactly
// where the rectangle was when the first shake began.
engine::Tween Shake(engine::RectTransform& rect, float amplitude = 18.0f, float seconds = 0.45f);
// The graphic turns `flash` at once and goes back to `settle`.
engine::Tween Flash(engine::Graphic& g, engine::Color flash, engine::Color settle, float seconds = 0.45f);
// Shows `text` at `start`, rises `rise` units while fading out, then hides.
engine::Tween RiseAndFade(engine::Label& label, const std::string& text, engine::Vec2 start, float rise = 90.0f,
                          float seconds = 0.9f);
// The same for a whole badge (a backing and its label): the group on the
// badge's object fades it.
engine::Tween RiseAndFade(engine::CanvasGroup& badge, engine::Vec2 start, float rise = 90.0f, float seconds = 0.9f);

}  // namespace cubedig::UiFeedback
