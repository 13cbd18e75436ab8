#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

float MaxStep(const std::vector<float>& d) {
  float m = 0.0f;
  for (size_t i = 1; i < d.size(); ++i) m = std::max(m, std::fabs(d[i] - d[i - 1]));
  return m;
}

TEST(SoundBankTest, EverySoundIsShortCleanAndBelowFullScale) {
  for (const SoundBank::Entry& e : SoundBank::All()) {
    SCOPED_TRACE(e.name);
    const AudioClip& c = *e.clip;
    ASSERT_GT(c.samples(), 0u);
    EXPECT_GT(c.Peak(), 0.1f) << "audible";
    EXPECT_LE(c.Peak(), 0.5f + 1e-4f) << "headroom for overlapping sounds";
    for (float s : c.data()) ASSERT_TRUE(std::isfinite(s));
    const std::vector<float>& d = c.data();
    if (e.loop) {
      EXPECT_GE(c.length(), 1.0f);
      EXPECT_LE(c.length(), 8.0f);
      // The jump from the last sample back to the first is no bigger than
      // the steps inside the clip, so the loop has no audible seam.
      EXPECT_LE(std::fabs(d.front() - d.back()), MaxStep(d) * 1.5f);
    } else {
      EXPECT_LE(c.length(), 1.5f);
      EXPECT_LT(std::fabs(d.front()), 0.01f) << "starts without a click";
      EXPECT_LT(std::fabs(d.back()), 0.01f) << "ends without a click";
    }
  }
}

TEST(SoundBankTest, SoundsAreTheSameEveryTimeAndVariantsDiffer) {
  EXPECT_EQ(SoundBank::Coin()->data(), SoundBank::Coin()->data());
  EXPECT_EQ(SoundBank::DigCrunch(2)->data(), SoundBank::DigCrunch(2)->data());
  EXPECT_NE(SoundBank::DigCrunch(0)->data(), SoundBank::DigCrunch(1)->data());
  EXPECT_NE(SoundBank::Scratch(0)->data(), SoundBank::Scratch(2)->data());
  EXPECT_EQ(SoundBank::DigCrunch(SoundBank::kDigVariants)->data(), SoundBank::DigCrunch(0)->data());
}

// The busiest moment of a run: the loops, five dig sounds and five coin
// sounds starting 0.05 s apart (the closest the gameplay limits allow) at
// the pool's volume 0.5, three scratches, and a win jingle over it all.
TEST(SoundBankTest, BusiestGameplayMixDoesNotClip) {
  Mixer m(48000);
  m.Play(SoundBank::EngineHum(), {1.0f, 1.1f, true});
  m.Play(SoundBank::Ambience(), {0.4f, 1.0f, true});
  std::vector<float> out;
  float block[2 * 2400];
  for (int step = 0; step < 12; ++step) {
    if (step < 5) {
      m.Play(SoundBank::DigCrunch(step), {0.5f, 1.0f + 0.06f * static_cast<float>(step), false});
      m.Play(SoundBank::Coin(), {0.5f, 1.0f, false});
    }
    if (step < 3) m.Play(SoundBank::Scratch(step), {0.5f, 1.0f + 0.2f * static_cast<float>(step), false});
    if (step == 2) m.Play(SoundBank::Win(), {1.0f, 1.0f, false});
    m.Mix(block, 2400);  // 0.05 s
    out.insert(out.end(), block, block + 2 * 2400);
  }
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 0.99f);
}

}  // namespace
}  // namespace engine
