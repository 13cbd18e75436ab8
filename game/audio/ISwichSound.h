#pragma once
// A sound player that the sound setting switches on and off.

namespace cubedig {

class ISwichSound {
 public:
  virtual ~ISwichSound() = default;
  virtual void SoundOff() = 0;
  virtual void SoundOn() = 0;
};

}  // namespace cubedig
