#pragma once
// A label that counts up to its figure: the figure is known at once
// (value()), the label follows it over a short while, easing out, so that
// the player sees the amount grow. Anything that needs the amount reads
// value(); the label lags it on purpose.
//
//   count.prefix = "+"; count.suffix = "$";
//   count.CountFrom(0, 1250);   // "+0$" ... "+1250$" in `seconds`

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
}

namespace cubedig {

class CountUpLabel : public engine::Component {
 public:
  // Its own object's label when not set.
  engine::Ref<engine::Label> label;
  std::string prefix;
  std::string suffix;
  // How long a count takes, whatever the distance; on unscaled time, so a
  // paused game still counts.
  float seconds = 1.2f;
  // Runs once when the label reaches the figure (not after Snap).
  std::function<void()> onReached;

  // From what the label shows now to `target`.
  void CountTo(int target);
  void CountFrom(int from, int target);
  // Shows `value` at once; a count in flight ends there.
  void Snap(int value);

  int value() const { return to_; }
  int shown() const { return shown_; }
  bool counting() const { return counting_; }

  void Update() override;

 private:
  void Show(int v);
  int from_ = 0;
  int to_ = 0;
  int shown_ = 0;
  float elapsed_ = 0.0f;
  bool counting_ = false;
};

}  // namespace cubedig
