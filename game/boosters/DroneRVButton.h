#pragma once
// The in-run drone offer: once the player has burnt some fuel (but still
// has a fair amount), a button sends the drone out for 30 seconds, or
// loans one to a player who owns none. Once per run.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace engine {
class Label;
}

namespace cubedig {

class DroneManager;

class DroneRVButton : public engine::Component {
 public:
  static constexpr float kMinFuel = 30.0f;
  static constexpr float kFuelUsedFirst = 5.0f;

  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::Label> Text;
  ItemRef DroneItem;
  engine::Ref<DroneManager> manager;
  bool _available = false;
  bool _used = false;
  float _startOil = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnClick();

  static bool Shown(bool available, bool used, bool drilling, float fuel, float startFuel) {
    return available && !used && !drilling && fuel > kMinFuel && fuel < startFuel - kFuelUsedFirst;
  }

 private:
  float Fuel() const;
};

}  // namespace cubedig
