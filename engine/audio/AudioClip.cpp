/*
 * Builds audio clips from float or 16-bit samples and writes them out as 16-bit WAV. Both
 * factories end in FromFloat, so its checks on rate, channel count and whole frames apply to
 * either source. Samples are stored as floats without clamping, so Peak can report more than 1;
 * only SaveWav limits them, and only in the file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int frequency, int channels,
                                                std::vector<float> samples) {
  if (frequency < 1000 || frequency > 192000)
    throw std::invalid_argument("AudioClip '" + name + "': rate " + std::to_string(frequency) +
                                " Hz outside 1000..192000");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("AudioClip '" + name + "': " + std::to_string(channels) +
                                " channels (1 or 2 supported)");
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                                " samples is not a whole number of frames");
  // NaN and infinity become silence here, so Peak and the integer conversion in SaveWav get finite
  // numbers.
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->frequency_ = frequency;
  clip->channels_ = channels;
  clip->data_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int frequency, int channels,
                                                const int16_t* samples, size_t sampleCount) {
  std::vector<float> f(sampleCount);
  // Maps -32768 to exactly -1 and 32767 to just under 1.
  for (size_t i = 0; i < sampleCount; ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return FromFloat(std::move(name), frequency, channels, std::move(f));
}

float AudioClip::Peak() const {
  float p = 0.0f;
  for (float s : data_) p = std::max(p, std::fabs(s));
  return p;
}

namespace {
void Put32(std::FILE* f, uint32_t v) {
  // Lowest byte first, as WAV requires, whatever the host's byte order: 44100 is written as 44 AC
  // 00 00 in hex.
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool AudioClip::SaveWav(const std::string& path, std::string* error) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  const uint32_t bytes = static_cast<uint32_t>(data_.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 1000 samples give 2000
  // data bytes and a size of 2036.
  Put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, static_cast<uint16_t>(channels_));
  Put32(f, static_cast<uint32_t>(frequency_));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(f, static_cast<uint32_t>(frequency_ * channels_ * 2));
  Put16(f, static_cast<uint16_t>(channels_ * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, bytes);
  for (float s : data_) {
    // Without the clamp a sample of 1.5 would scale to about 49150, which does not fit in 16 bits.
    // Full scale is 32767 both ways, so -1 is written as -32767.
    const float c = std::clamp(s, -1.0f, 1.0f);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(c * 32767.0f))));
  }
  const bool ok = std::fclose(f) == 0;
  if (!ok && error) *error = "cannot write '" + path + "'";
  return ok;
}

}  // namespace engine
