#pragma once
// A vibration player that the vibration setting switches on and off.

namespace cubedig {

class ISwichHaptic {
 public:
  virtual ~ISwichHaptic() = default;
  virtual void HapticOff() = 0;
  virtual void HapticOn() = 0;
};

}  // namespace cubedig
