#pragma once
// A ten-second countdown label that a tap skips.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class Label;
}

namespace cubedig {

class DelayAction;

class CountDown : public engine::Component {
 public:
  engine::Ref<engine::Label> _timer;

  static constexpr float kSeconds = 10.0f;
  static constexpr const char* kTimesUp = "TIME'S UP";
  static constexpr const char* kTapToSkip = "\ntap to skip";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DisplayTimer(float time);
  void DisplayTimer(const std::string& text);
  void ColorTimer(engine::Color color);

  // The running delayed call, null once it has ended.
  DelayAction* delay() const;

 private:
  engine::Ref<engine::Component> delay_;
};

}  // namespace cubedig
