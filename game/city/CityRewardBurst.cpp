/*
 * Spawns small image objects under this component's object and moves each with tweens in two
 * stages: outward to a random point around the stored origin, then on to the destination. Screen
 * positions are converted into this rect's local space first, so the origin has to be set before a
 * burst starts. The count of flying icons goes up at each spawn and down as each flight completes.
 */
#include "game/city/CityRewardBurst.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {
namespace {

engine::Vec2 ToLocal(const engine::RectTransform& parent, engine::Vec2 screen) {
  engine::Vec2 local{0.0f};
  engine::RectUtility::ScreenPointToLocalPoint(parent, screen, local);
  return local;
}

}  // namespace

void CityRewardBurst::AnimateCurrency(int quantity, int steps, engine::RectTransform* destination,
                                      engine::Vec2 iconSize, float spread, std::shared_ptr<engine::Sprite> icon) {
  auto* self = GetComponent<engine::RectTransform>();
  // The quantity only decides whether anything is shown; the number of icons comes from steps
  // alone.
  if (!self || quantity <= 0 || steps <= 0) return;
  const engine::Vec2 from = ToLocal(*self, origin_);
  // Without a destination the icons fly back to the origin.
  engine::Vec2 to = from;
  if (destination) {
    const auto c = destination->GetWorldCorners();
    // The average of two opposite corners is the centre of the destination.
    to = ToLocal(*self, {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
  }
  engine::Random& random = engine().random();
  engine::Ref<CityRewardBurst> owner(this);
  for (int i = 0; i < steps; ++i) {
    engine::GameObject& go = engine().CreateGameObject("RewardIcon", &transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(iconSize * 0.6f);
    rect.SetAnchoredPosition(from);
    auto& img = go.AddComponent<engine::Image>();
    img.SetSprite(icon);
    img.preserveAspect = true;
    img.raycastTarget = false;
    const float angle = random.Range(0.0f, 6.2831853f);
    // The square root spreads the icons evenly over the disc; without it they would crowd the
    // middle. A random value of 0.25 lands at half the radius, so a spread of 200 gives 50.
    const float radius = spread * 0.5f * std::sqrt(random.Value());
    const engine::Vec2 burst = from + engine::Vec2(std::cos(angle), std::sin(angle)) * radius;
    ++flying_;
    engine::Ref<engine::GameObject> handle(&go);
    engine::Ref<engine::RectTransform> r(&rect);
    engine::Tweens::AnchorPos(rect, burst, kBurstSeconds).SetEase(engine::Ease::OutQuad);
    engine::Tweens::SizeDelta(rect, iconSize, kBurstSeconds).SetEase(engine::Ease::OutBack);
    // The flight waits for the burst, plus a stagger: icon 0 leaves at 0.35 s, icon 10 at 0.6 s,
    // arriving at 1.2 s.
    engine::Tweens::AnchorPos(rect, to, kFlySeconds)
        .SetEase(engine::Ease::InCubic)
        .SetDelay(kBurstSeconds + kStagger * static_cast<float>(i))
        .OnComplete([owner, handle] {
          if (owner) --owner->flying_;
          if (handle && owner) owner->engine().Destroy(*handle.Get());
        });
  }
}

}  // namespace cubedig
