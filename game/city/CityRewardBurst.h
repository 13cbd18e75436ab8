#pragma once
// Icons that burst from a collected building's badge and fly to the
// counter the yield went to. Purely for the eye: the balance has changed
// already when they start.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class RectTransform;
}

namespace cubedig {

class CityRewardBurst : public engine::Component {
 public:
  static constexpr float kBurstSeconds = 0.35f;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr float kStagger = 0.025f;

  // Screen pixels, bottom-left origin.
  void SetDefaultOriginPosition(engine::Vec2 screenPoint) { origin_ = screenPoint; }
  // `steps` icons of `iconSize` spread over a circle of `spread` canvas
  // units around the origin, then flown to `destination`.
  void AnimateCurrency(int quantity, int steps, engine::RectTransform* destination, engine::Vec2 iconSize, float spread,
                       std::shared_ptr<engine::Sprite> icon);
  int flying() const { return flying_; }

 private:
  engine::Vec2 origin_{0.0f};
  int flying_ = 0;
};

}  // namespace cubedig
