#pragma once
// A fill bar: animates a filled image's fill amount towards a target. Each
// SetFill stops the fill in flight where it is and animates from there.
//
//   bar.SetFill(0.75f);                    // 1 s, the tween library's default curve
//   bar.SetFill(1.0f, 0.4f, [] { ... });   // 0.4 s, linear, then the callback

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace cubedig {

class DynamicFilledImage : public engine::Component {
 public:
  // The filled image; its own object's when not set.
  engine::Ref<engine::Image> image;
  engine::Sequence fillSq;

  float FillAmount();
  void SetFillAmount(float fill);

  // 1 s, default curve.
  void SetFill(float fill);
  // 1 s, ease-in-cubic; the flag changes nothing (kept for callers that
  // pass it).
  void SetFill(float fill, bool linear);
  // fill + 1 s, default curve, then the callback.
  void SetFill(float fill, std::function<void()> callback);
  // `time` s, ease-in-cubic.
  void SetFill(float fill, float time);
  // `time` s, linear whatever the flag says.
  void SetFill(float fill, float time, bool linear);
  // `time` s, linear, then the callback.
  void SetFill(float fill, float time, std::function<void()> callback);
  void KillFill();

  void OnDestroy() override;

 private:
  engine::Image* Target();
  void Begin(float fill, float time, engine::Ease ease, std::function<void()> callback);
};

}  // namespace cubedig
