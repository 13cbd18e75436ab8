/*
 * Clears the previous burst, then builds a container beside the receiver's rectangle and launches
 * kCoins coins in it, each on its own tween sequence. Arrival callbacks run when a sequence
 * completes: most request a small haptic, and one carries the caller's completion.
 */
#include "game/excavator/CoinFxEmitter.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/CoinFxReceiver.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void CoinFxEmitter::EmitFxToward(CoinFxReceiver& receiver, float x, float y, std::function<void()> onCompleted) {
  // One burst exists at a time; its coins are children of the container, so destroying that clears
  // them together.
  if (engine::GameObject* previous = m_CurrentCoinContainer.Get()) engine().Destroy(previous);
  engine::RectTransform* target = receiver.m_RectTransform.Get();
  if (!target) target = receiver.GetComponent<engine::RectTransform>();
  // With nothing to fly or nowhere to fly to, completion is reported at once so the caller is not
  // left waiting.
  if (!target || !m_CoinUITemplate.build) {
    if (onCompleted) onCompleted();
    return;
  }
  engine::GameObject& container = engine().CreateGameObject("CoinFxContainer", target->transform().parent());
  auto& rect = container.AddComponent<engine::RectTransform>();
  rect.SetAnchors(target->anchorMin(), target->anchorMax());
  rect.SetAnchoredPosition({0.0f, 0.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  m_CurrentCoinContainer = container;

  const engine::Vec2 destination = target->anchoredPosition();
  for (int i = 0; i < kCoins; ++i) {
    engine::GameObject& coin = engine().Instantiate(m_CoinUITemplate, &container.transform());
    if (auto* coinRect = coin.GetComponent<engine::RectTransform>()) coinRect->SetAnchoredPosition({x, y});
    coin.transform().SetLocalEulerAngles({0.0f, 0.0f, random().Range(0.0f, 360.0f)});
    std::function<void()> arrived;
    // Coins 0 to 28 request a haptic; coin 29 alone carries onCompleted, so it is not called
    // thirty times.
    if (i < kCoins - 1) {
      engine::Ref<CoinFxEmitter> self(this);
      arrived = [self] {
        if (self) RunEvents::Of(*self).hapticRequested.Invoke(HapticType::Small);
      };
    } else {
      arrived = onCompleted;
    }
    Fly(coin, destination, std::move(arrived));
  }
}

void CoinFxEmitter::Fly(engine::GameObject& coin, engine::Vec2 destination, std::function<void()> onArrived) {
  auto* rect = coin.GetComponent<engine::RectTransform>();
  if (!rect) {
    if (onArrived) onArrived();
    return;
  }
  const engine::Vec2 spread{random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f)};
  // Screen width scales both axes: at 1000 wide, a coin bursts up to 300 units either way in x and
  // y.
  const engine::Vec2 burst = rect->anchoredPosition() + spread * (static_cast<float>(engine().screen().width()) * 0.3f);
  coin.transform().SetLocalScale(engine::Vec3(0.0f));
  engine::Tweens::Scale(coin.transform(), 1.0f, 0.05f);
  engine::Ref<engine::GameObject> self(coin);
  // The steps run in order, so a flight lasts 1.4 to 1.6 seconds including the random delay. The
  // shrink starts after at least 1.2 seconds, well clear of the 0.05 second grow.
  engine::Tweens::NewSequence(engine())
      .AppendInterval(random().Range(0.0f, 0.2f))
      .Append(engine::Tweens::AnchorPos(*rect, burst, 0.7f))
      .Append(engine::Tweens::AnchorPos(*rect, destination, 0.5f))
      .Append(engine::Tweens::Scale(coin.transform(), 0.0f, 0.2f))
      .OnComplete([self, onArrived = std::move(onArrived)] {
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
        if (onArrived) onArrived();
      });
}

}  // namespace cubedig
