/*
 * Logs one warning on the first call and does nothing on later ones.
 */
#include "game/ads/AudienceMeasurement.h"

#include "engine/core/Log.h"

namespace cubedig::AudienceMeasurement {

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  engine::Log::Warning("Comscore is not supported on this platform");
}

}  // namespace cubedig::AudienceMeasurement
