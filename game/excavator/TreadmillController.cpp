/*
 * Drives a belt that pushes bodies inside its trigger, with strength and looks taken from the
 * owned treadmill items or, in a duel, from that side's treadmill level. Start only subscribes and
 * shows the extra pieces; GameStarted computes the multiplier and runs again after each purchase
 * or matching duel upgrade. The drill booster overrides these values until its finish call
 * recomputes them.
 */
#include "game/excavator/TreadmillController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/inventory/InventoryManager.h"
#include "game/excavator/TextureScroller.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

bool TreadmillController::InDuel() const { return RunState::Of(*this).IsDuelMode; }

int TreadmillController::Items() const { return std::max(0, InventoryManager::CountOf(TreadmillItem.get())); }

engine::Vec3 TreadmillController::PushForce() const {
  return right ? engine::Vec3(-multiplier, 0.0f, 0.0f) : engine::Vec3(1.0f, 0.0f, 0.0f);
}

// Hides all pieces first, then shows one per item up to the number available, so a lower count
// also displays correctly.
void TreadmillController::ShowExtraPieces(bool log) {
  for (const auto& piece : extraVisuals)
    if (engine::GameObject* go = piece.Get()) go->SetActive(false);
  const int n = Items();
  const int shown = std::min<int>(n, static_cast<int>(extraVisuals.size()));
  // Negative speed scrolls the texture backwards along u. Ten items give Lerp(0.5, 1, 0.5) = 0.75,
  // hence -1.5.
  const float speed = -2.0f * engine::Mathf::Lerp(0.5f, 1.0f, static_cast<float>(n) / 20.0f);
  for (int i = 0; i < shown; ++i) {
    if (engine::GameObject* go = extraVisuals[static_cast<size_t>(i)].Get()) go->SetActive(true);
    if (static_cast<size_t>(i) < extraScroll.size())
      if (TextureScroller* s = extraScroll[static_cast<size_t>(i)].Get()) s->speedX = speed;
    if (log) engine::Log::Message("INDEX " + std::to_string(i));
  }
}

void TreadmillController::Start() {
  if (!Preloader::ShopConfig.UpgradeShop) {
    // Returns before subscribing, so a belt without the upgrade shop never reacts to these events.
    gameObject().SetActive(false);
    return;
  }
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { GameStarted(); });
  ShowExtraPieces(false);
  if (InDuel())
    engine::Listen(RunModes::Of(*this).duelUpgraded, *this, [this](bool side) {
      // The event carries the side that upgraded; the other side's belt ignores it.
      if (side == IsPlayer) GameStarted();
    });
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    inventory_ = inventory;
    inventory->OnItemPurchased.Subscribe([this] { GameStarted(); }, this);
  }
}

void TreadmillController::OnDestroy() {
  // The purchase handler captures this, so it must be gone before the component is.
  if (auto* inventory = static_cast<InventoryManager*>(inventory_.Get())) inventory->OnItemPurchased.UnsubscribeOwner(this);
}

void TreadmillController::GameStarted() {
  if (InDuel()) {
    const int t = RunModes::Of(*this).DuelLevel(IsPlayer, DuelUpgradeTypes::Treadmill);
    // The sign differs per side, so the two multipliers oppose each other: level 5 gives 0.5 for
    // the player and -0.5 for the opponent.
    multiplier = (IsPlayer ? 0.1f : -0.1f) * static_cast<float>(t);
    if (engine::GameObject* belt = Visuals.Get()) belt->SetActive(t > 0);
    if (TextureScroller* s = scroll.Get()) s->speedX = -engine::Mathf::Lerp(0.5f, 6.0f, static_cast<float>(t) / 20.0f);
  } else if (Preloader::ShopConfig.UpgradeShop) {
    multiplier = 0.02f * static_cast<float>(Items());
    ShowExtraPieces(true);
  }
}

void TreadmillController::DrillBoosterModeStart() {
  // The booster counts at least 8 machines, so even without items the multiplier is 0.8; 12 items
  // give 1.2.
  const int m = std::max(Items(), 8);
  multiplier = 0.1f * static_cast<float>(m);
  if (engine::GameObject* belt = Visuals.Get()) belt->SetActive(true);
  if (TextureScroller* s = scroll.Get()) s->speedX = -engine::Mathf::Lerp(0.5f, 6.0f, static_cast<float>(m) / 20.0f);
}

void TreadmillController::DrillBoosterModeFinish() { GameStarted(); }

void TreadmillController::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (engine::Rigidbody* body = other.attachedRigidbody()) body->AddForce(PushForce());
}

}  // namespace cubedig
