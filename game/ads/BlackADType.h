#pragma once
// How the ad scheduler decides whether ads are masked (held back) now.
// 0 is no mode at all: the scheduler then leaves its mask as it found it.

namespace cubedig {

enum class BlackADType : int {
  TimeStemp = 1,  // never masked
  LocalTime = 2,  // working hours on the device's clock
  Area = 4,       // the player's region
  RealTime = 8,   // working hours on the network's time
};

}  // namespace cubedig
