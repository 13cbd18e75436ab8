#pragma once
// Builders of the authored fuel pieces: the HUD gauge, the out-of-fuel
// screen with its timing game, and the tank on the machine.

#include "engine/core/Engine.h"

namespace cubedig::FuelPrefabs {

// The fuel gauge for the game HUD: a frame that grows with tank machines,
// the main and bonus bars, the low-fuel warning and the eco-mode bar with
// its sun. The root is named "Oil" (tap steering looks the gauge up by that
// name) and carries the Oil and the OilUISwitcher that hands it to the game
// manager. Put it under the HUD canvas.
engine::Prefab Gauge();

// The out-of-fuel screen: the run's earnings and the timing game (a track
// with the target zone, the sweeping needle and three hit dots). It starts
// hidden; its root carries LostFuelScreen and NoGasMiniGame and is the game
// manager's _outOfOilRv. Put it under a full-screen canvas.
engine::Prefab OutOfFuelScreen();

// The 3D tank on the machine, growing with the tank machines owned. The
// root is the mount that is hidden when the upgrade shop is off.
engine::Prefab FuelTank();

}  // namespace cubedig::FuelPrefabs
