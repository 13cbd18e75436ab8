#pragma once
// Fills the hook slots through which the run's parts reach the players and
// services of other parts (sound and vibration requests of the head, the
// selling zone and the gauges). Idempotent.

namespace cubedig {

void InstallGameHooks();

}  // namespace cubedig
