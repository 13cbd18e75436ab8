#pragma once
// The drilling drone machine: one drone docked beside the excavator, sized
// by the number of drones owned and dressed in the equipped skin's look.
// Each run sends it out for 15 seconds plus one per drone owned; the
// in-run offer sends it (or, with none owned, a loaned one) for 30 more.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

class DroneHandler;

class DroneManager : public engine::Component {
 public:
  static constexpr int kBaseSeconds = 15;
  static constexpr int kOfferSeconds = 30;

  ItemRef DroneItem;
  engine::Prefab DefaultSkin;
  // Builds a drone around a skin's look: the handler, its drill and dock.
  std::function<engine::GameObject&(engine::Transform& parent, const engine::Prefab& look)> buildDrone;
  std::vector<engine::Ref<DroneHandler>> _currentDrone;
  // The pad the drone rests on; it stands beside the arm's base, on the
  // outer side, and moves with it when a level changes sides.
  engine::Ref<engine::Transform> dock;
  engine::Vec3 dockOffset{1.7f, 0.9f, -0.45f};
  // The drone hovers this far above its pad.
  float hover = 0.45f;

  void Start() override;

  void SetDroneSkin();
  void OnItemPurchased();
  void OnGameStarted();
  void OnGameFinished();
  void OnRVTaken();
  bool IsDrilling() const;

  void PlaceDock();
  engine::Vec3 DockPose() const;
  int OwnedCount() const;
  static float ScaleFor(int owned);
  static int FlightSeconds(int owned) { return owned + kBaseSeconds; }

 private:
  bool Unlocked() const;
  void Rescale(DroneHandler& drone) const;
};

}  // namespace cubedig
