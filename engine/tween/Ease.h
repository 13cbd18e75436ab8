#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1;
// out-back overshoots past 1 on the way).

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
