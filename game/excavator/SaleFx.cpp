#include "game/excavator/SaleFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/FuelSellArt.h"
#include "game/excavator/Money.h"
#include "game/excavator/Sell.h"
#include "game/run/RunState.h"
#include "game/ui/OldGenericRewardAnimator.h"

namespace cubedig {

int SaleFx::CoinsFor(int amount) { return std::clamp(amount / 4, 1, 6); }

void SaleFx::Start() {
  const engine::Renderer* renderer = engine().GetSystem<engine::Renderer>();
  drawn_ = renderer && renderer->drawsPixels();
}

void SaleFx::Update() {
  if (!drawn_) return;
  Sell* sell = Sell::PlayerSell(engine());
  if (!sell) return;
  const float earnings = sell->deltaMoney;
  // A new run (the earnings went back to 0) starts counting afresh.
  if (earnings < shownEarnings_) shownEarnings_ = 0.0f;
  // The coins fly over every screen: none while a window (the timing game,
  // the finish screen) is up, and what sold meanwhile is not shown later.
  if (RunState::Of(*this).windowActive) {
    shownEarnings_ = earnings;
    return;
  }
  const double now = engine().time().UnscaledTimeAsDouble();
  if (now < nextBatch_) return;
  const int gained = static_cast<int>(std::ceil(earnings) - std::ceil(shownEarnings_));
  if (gained < 1) return;
  shownEarnings_ = earnings;
  nextBatch_ = now + interval;
  OldGenericRewardAnimator* fx = animator.Get();
  Money* counter = money.Get();
  engine::RectTransform* from = origin.Get();
  engine::Camera* camera = engine::Camera::main(engine());
  if (!fx || !counter || !from || !camera) return;
  auto* target = counter->GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = from->parentRect();
  if (!target || !parent) return;
  // The coins of the sale spring up where the zone shows its own.
  engine::Transform* at = sell->_spawnPoint ? sell->_spawnPoint.Get() : &sell->transform();
  const engine::Vec3 screen = camera->WorldToScreenPoint(at->position());
  if (engine::Vec2 local; engine::RectUtility::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, local)) {
    from->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    from->SetAnchoredPosition(local - parent->rect().center());
  }
  engine::Ref<engine::Transform> label = counter->text ? &counter->text->transform() : nullptr;
  fx->AnimateCurrency(gained, CoinsFor(gained), from, target, {44.0f, 44.0f}, true, true, [label] {
    engine::Transform* t = label.Get();
    if (!t) return;
    engine::Tweens::Kill(*t, true);
    t->SetLocalScale(engine::Vec3(1.0f));
    engine::Tweens::PunchScale(*t, {0.18f, 0.18f, 0.0f}, 0.25f, 6, 0.5f);
  }, nullptr, 0.0f, nullptr, 60.0f, FuelSellArt::CoinIcon());
}

}  // namespace cubedig
