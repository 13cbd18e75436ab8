/*
 * Animates an integer in a label from one value to another. CountFrom sets the target and restarts
 * the clock, Update moves the shown number along an easing curve, and onReached fires on arrival.
 */
#include "game/ui/CountUpLabel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace cubedig {

void CountUpLabel::Show(int v) {
  shown_ = v;
  if (!label) label = GetComponent<engine::Label>();
  if (engine::Label* l = label.Get()) l->SetText(prefix + std::to_string(v) + suffix);
}

void CountUpLabel::CountTo(int target) { CountFrom(shown_, target); }

void CountUpLabel::CountFrom(int from, int target) {
  from_ = from;
  to_ = target;
  elapsed_ = 0.0f;
  Show(from);
  // Equal ends or a duration of zero or less finish at once, and onReached still runs, inside this
  // call.
  counting_ = from != target && seconds > 0.0f;
  if (!counting_) {
    Show(target);
    if (onReached) onReached();
  }
}

void CountUpLabel::Snap(int value) {
  from_ = to_ = value;
  counting_ = false;
  Show(value);
}

void CountUpLabel::Update() {
  if (!counting_) return;
  elapsed_ += engine().time().UnscaledDeltaTime();
  const float t = elapsed_ >= seconds ? 1.0f : elapsed_ / seconds;
  // Out-cubic: the digits race first and settle on the figure.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  // Subtracted as doubles because the distance between two ints can overflow an int.
  const double span = static_cast<double>(to_) - static_cast<double>(from_);
  // From 0 to 1250 at half time, eased is 0.875 and 1093.75 shows as 1093. The last step uses to_
  // itself, free of rounding.
  const int v = t >= 1.0f ? to_ : from_ + static_cast<int>(std::floor(span * static_cast<double>(eased)));
  if (v != shown_) Show(v);
  if (t >= 1.0f) {
    // Cleared before the callback, so a new count started from onReached is not cancelled on
    // return.
    counting_ = false;
    if (onReached) onReached();
  }
}

}  // namespace cubedig
