#pragma once
// The boosters' row of the cheat panel. What the field's draws hand out
// now and then, on demand: a tester (or a scenario) reaches a missile
// strike or a power state without waiting for the draw to fall that way.
// Both act only during a run, as the draws do.

#include "engine/core/Engine.h"
#include "game/debug/CheatRows.h"

namespace cubedig {

class BoosterCheatRow final : public CheatRowBase {
 public:
  // A power pickup's seconds lie between 5 and 19; the cheat takes the middle.
  static constexpr float kPowerSeconds = 10.0f;

  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  // The booster button shows, offering the missile strike.
  void OfferMissile();
  // The head runs at full power for kPowerSeconds, as after a power pickup.
  void Power();
};

engine::Prefab BoosterCheatRowPrefab();

}  // namespace cubedig
