#include "game/excavator/TreadmillController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/InventoryManager.h"
#include "game/excavator/FuelSellHooks.h"
#include "game/excavator/TextureScroller.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

namespace {
// DuelUpgradeTypes value of the treadmill.
constexpr int kDuelTreadmill = 4;
}  // namespace

bool TreadmillController::InDuel() const {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsDuelMode;
}

int TreadmillController::Items() const { return std::max(0, InventoryManager::CountOf(TreadmillItem.get())); }

engine::Vec3 TreadmillController::PushForce() const {
  return right ? engine::Vec3(-multiplier, 0.0f, 0.0f) : engine::Vec3(1.0f, 0.0f, 0.0f);
}

void TreadmillController::ShowExtraPieces(bool log) {
  for (const auto& piece : extraVisuals)
    if (engine::GameObject* go = piece.Get()) go->SetActive(false);
  const int n = Items();
  const int shown = std::min<int>(n, static_cast<int>(extraVisuals.size()));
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
    gameObject().SetActive(false);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) {
    manager_ = gm;
    gm->OnGameStart.Subscribe([this] { GameStarted(); }, this);
  }
  ShowExtraPieces(false);
  if (InDuel() && FuelSellHooks::SubscribeDuelUpgrade) {
    FuelSellHooks::SubscribeDuelUpgrade(engine(), IsPlayer, this, [this] { GameStarted(); });
    duelSubscribed_ = true;
  }
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    inventory_ = inventory;
    inventory->OnItemPurchased.Subscribe([this] { GameStarted(); }, this);
  }
}

void TreadmillController::OnDestroy() {
  if (auto* gm = static_cast<GameManager*>(manager_.Get())) gm->OnGameStart.UnsubscribeOwner(this);
  if (auto* inventory = static_cast<InventoryManager*>(inventory_.Get())) inventory->OnItemPurchased.UnsubscribeOwner(this);
  if (duelSubscribed_ && FuelSellHooks::UnsubscribeDuelUpgrade) FuelSellHooks::UnsubscribeDuelUpgrade(engine(), this);
}

void TreadmillController::GameStarted() {
  if (InDuel()) {
    const int t = FuelSellHooks::DuelLevel ? FuelSellHooks::DuelLevel(engine(), IsPlayer, kDuelTreadmill) : 0;
    multiplier = (IsPlayer ? 0.1f : -0.1f) * static_cast<float>(t);
    if (engine::GameObject* belt = Visuals.Get()) belt->SetActive(t > 0);
    if (TextureScroller* s = scroll.Get()) s->speedX = -engine::Mathf::Lerp(0.5f, 6.0f, static_cast<float>(t) / 20.0f);
  } else if (Preloader::ShopConfig.UpgradeShop) {
    multiplier = 0.02f * static_cast<float>(Items());
    ShowExtraPieces(true);
  }
}

void TreadmillController::DrillBoosterModeStart() {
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
