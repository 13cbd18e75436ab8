/*
 * Keeps the drone built, docked and in step with the player's inventory. Start hooks the run,
 * inventory and arm events; a skin change rebuilds the drone, and a newly mounted arm moves its
 * dock. A run's start sends the drone out for a time set by the number owned, and its end puts it
 * back at once. The flight itself belongs to DroneHandler, which needs its InitialPos set before
 * it is reset.
 */
#include "game/boosters/DroneManager.h"

#include <algorithm>

#include "game/boosters/DroneHandler.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

// Grows from 0.9 with none owned to 1.5 at seven, then stays there: three owned give 0.9 + 0.6 * 3
// / 7, about 1.16.
float DroneManager::ScaleFor(int owned) {
  return 0.9f + 0.6f * std::min(1.0f, static_cast<float>(std::max(0, owned)) / 7.0f);
}

int DroneManager::OwnedCount() const {
  InventoryManager* inventory = InventoryManager::Instance();
  return inventory && DroneItem ? inventory->GetInventoryCount(*DroneItem) : 0;
}

bool DroneManager::Unlocked() const {
  InventoryManager* inventory = InventoryManager::Instance();
  return inventory && DroneItem && inventory->IsUnlocked(*DroneItem);
}

void DroneManager::Start() {
  if (!Preloader::ShopConfig.DrillingDrone) {
    SetEnabled(false);
    gameObject().SetActive(false);
    return;
  }
  RunEvents& run = RunEvents::Of(*this);
  engine::Listen(run.OnGameStart, *this, [this] { OnGameStarted(); });
  engine::Listen(run.OnGameEnd, *this, [this] { OnGameFinished(); });
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    engine::Listen(inventory->OnSkinChanged, *this, [this] { SetDroneSkin(); });
    engine::Listen(inventory->OnItemPurchased, *this, [this] { OnItemPurchased(); });
  }
  engine::Listen(run.armMounted, *this, [this] { PlaceDock(); });
  SetDroneSkin();
  PlaceDock();
  // Hidden only after the listeners are in place, so that a later purchase can bring the drone
  // back.
  if (!Unlocked()) gameObject().SetActive(false);
}

engine::Vec3 DroneManager::DockPose() const {
  engine::Vec3 base(3.7f, 2.2f, 0.0f);
  if (const auto& mount = RunState::Of(*this).armMount) base = mount->position;
  // Mirrors the sideways offset with the arm: for an offset x of 1, a base at 3.7 puts the dock at
  // 4.7 and a base at -3.7 puts it at -4.7. A base at exactly 0 counts as the right side.
  const float side = base.x >= 0.0f ? 1.0f : -1.0f;
  return base + engine::Vec3(side * dockOffset.x, dockOffset.y, dockOffset.z);
}

void DroneManager::PlaceDock() {
  const engine::Vec3 pad = DockPose();
  if (engine::Transform* d = dock.Get()) d->SetPosition(pad);
  for (auto& drone : _currentDrone) {
    if (!drone) continue;
    drone->InitialPos = pad + engine::Vec3(0.0f, hover, 0.0f);
    // A drone in the air is not reset, as that would snap it to the dock and end its run. It still
    // gets the new InitialPos, which the flight home reads on every frame.
    if (!drone->IsDrilling() && !drone->IsReturning()) drone->DoReset();
  }
}

void DroneManager::SetDroneSkin() {
  const engine::Prefab* look = &DefaultSkin;
  if (InventoryManager* inventory = InventoryManager::Instance())
    if (Item* skin = inventory->CurrentlySelected(ItemType::Skin); skin && skin->Drone && skin->Drone->build)
      look = skin->Drone.get();
  for (auto& d : _currentDrone)
    if (d) engine().Destroy(&d->gameObject());
  _currentDrone.clear();
  if (!buildDrone) return;
  engine::GameObject& drone = buildDrone(transform(), *look);
  auto* handler = drone.GetComponent<DroneHandler>();
  if (!handler) return;
  handler->InitialPos = DockPose() + engine::Vec3(0.0f, hover, 0.0f);
  handler->FuelDock = dock ? &dock->gameObject() : nullptr;
  // The reset moves the drone to InitialPos and switches FuelDock on, so both have to be set
  // first. The new drone starts idle even if the one it replaces was drilling.
  handler->DoReset();
  Rescale(*handler);
  _currentDrone.emplace_back(handler);
}

void DroneManager::Rescale(DroneHandler& drone) const {
  // The look grows with the fleet; the drill keeps its reach.
  if (engine::Transform* model = drone.transform().Find("Model")) model->SetLocalScale(engine::Vec3(ScaleFor(OwnedCount())));
}

void DroneManager::OnItemPurchased() {
  // The event brings no item along, so the lock is asked again on every purchase.
  if (!Unlocked()) return;
  gameObject().SetActive(true);
  if (_currentDrone.empty() || !_currentDrone.front()) return;
  DroneHandler& first = *_currentDrone.front();
  if (first.DepleteFX) {
    first.DepleteFX->SetActive(false);
    first.DepleteFX->SetActive(true);
  }
  Rescale(first);
}

void DroneManager::OnGameStarted() {
  if (RunState::Of(*this).IsDuelMode) return;
  const int owned = OwnedCount();
  // An unlocked drone with a count of zero stays at its dock.
  if (owned < 1) return;
  for (auto& d : _currentDrone)
    if (d) d->OnGameStarted(FlightSeconds(owned));
}

void DroneManager::OnGameFinished() {
  // The instant stop skips the flight home and must come before the object is hidden. Hiding then
  // takes away a drone that OnRVTaken had shown without an unlock.
  for (auto& d : _currentDrone)
    if (d) d->StopDrilling(true);
  if (!Unlocked()) gameObject().SetActive(false);
}

void DroneManager::OnRVTaken() {
  // The object has to be active before the drones start, since one that is still locked is hidden.
  // The handler sets its tank to 30 seconds, replacing what was left, and flies on from where it
  // is.
  gameObject().SetActive(true);
  for (auto& d : _currentDrone)
    if (d) d->OnRVTaken();
}

// False during the flight home, because the drill time is already zero by then.
bool DroneManager::IsDrilling() const {
  return std::any_of(_currentDrone.begin(), _currentDrone.end(), [](const auto& d) { return d && d->IsDrilling(); });
}

}  // namespace cubedig
