#pragma once
// A sound in memory: float samples in [-1, 1], mono or stereo interleaved,
// at the clip's own rate (the mixer resamples). Clips are shared read-only
// between every voice that plays them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Throw std::invalid_argument on a rate outside 1000..192000 Hz, a
  // channel count other than 1 or 2, or a sample count that is not a whole
  // number of frames.
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int frequency, int channels,
                                              std::vector<float> samples);
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, int frequency, int channels,
                                              const int16_t* samples, size_t sampleCount);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames (one sample per channel).
  size_t samples() const { return data_.size() / static_cast<size_t>(channels_); }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

  float Peak() const;
  // 16-bit PCM WAV; false (and `error`) when the file cannot be written.
  bool SaveWav(const std::string& path, std::string* error = nullptr) const;

 private:
  AudioClip() = default;
  std::string name_;
  int frequency_ = 44100;
  int channels_ = 1;
  std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
