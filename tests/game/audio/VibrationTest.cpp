/*
 * Checks vibration from the scheme tables down to the requests recorded by the input system.
 * ControllerVibrations turns a scheme into timed rumble requests, and GameplayHaptic decides
 * whether a game event may start one. PulsesOf derives the expected pulses from the same scheme
 * tables, so the playback tests check order and timing, while the vocabulary test pins the numbers
 * themselves. Playing needs frames to pass, and a scheme that is interrupted leaves an additional
 * record with zero strength and duration. Tests therefore compare exact record counts from a
 * remembered starting index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/audio/ControllerVibrations.h"
#include "game/audio/GameplayHaptic.h"
#include "game/foundation/PlatformPrefs.h"
#include "tests/game/audio/AudioFixture.h"

namespace cubedig {
namespace {

using VT = ControllerVibrations::VibrationType;
using CV = ControllerVibrations;

constexpr float kFrame = 1.0f / 60.0f;

// A pulse the controller should feel: the motor levels of an amplitude and
// the step's duration.
struct Pulse {
  float low, high, seconds;
};

// The pulses of a scheme, in order: steps of duration 0 are skipped and
// silent steps are the gaps between pulses.
std::vector<Pulse> PulsesOf(VT type) {
  const auto scheme = CV::GetVibrationScheme(type);
  std::vector<Pulse> out;
  for (size_t i = 0; i < scheme.durations.size(); ++i) {
    // Success has the durations 0, 0.1, 0.1 and 0.4 s with the amplitudes 0, 0.01, 0 and 0.05. The
    // first step has no length and the third is a silent gap, which leaves a light pulse of 0.1 s
    // and a heavy one of 0.4 s.
    if (scheme.durations[i] <= 0.0f || scheme.amplitudes[i] <= 0.0f) continue;
    const auto m = CV::MotorStrength(scheme.amplitudes[i]);
    out.push_back({m.low, m.high, scheme.durations[i]});
  }
  return out;
}

class VibrationTest : public testing::AudioFixture {
 protected:
  // Replaces the fixture's 1/64 s step. Frames runs at 60 frames per second here, so a frame no
  // longer holds exactly one physics step.
  VibrationTest() { engine.time().SetFixedDeltaTime(0.02f); }
  CV& MakeVibrations() {
    auto& go = engine.CreateGameObject("Manager");
    vibrations = &go.AddComponent<CV>();
    return *vibrations;
  }
  // With false the scene has no ControllerVibrations, for the test that adds one later. HapticOn
  // is called here as no switcher does it.
  GameplayHaptic& MakeHaptic(bool withVibrations = true) {
    if (withVibrations && !vibrations) MakeVibrations();
    auto& h = engine.CreateGameObject("Haptic").AddComponent<GameplayHaptic>();
    h.HapticOn();
    return h;
  }
  void Frames(float seconds) { engine.RunSeconds(seconds, 60.0f); }
  // Compares all records from index `from` on. The exact count also catches stray stop records,
  // which would be hidden if the pulses were merely searched for.
  void ExpectPulses(const std::vector<Pulse>& expected, size_t from = 0) {
    ASSERT_EQ(Rumble().size() - from, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("pulse " + std::to_string(i));
      EXPECT_FLOAT_EQ(Rumble()[from + i].lowFrequency, expected[i].low);
      EXPECT_FLOAT_EQ(Rumble()[from + i].highFrequency, expected[i].high);
      EXPECT_FLOAT_EQ(Rumble()[from + i].seconds, expected[i].seconds);
    }
  }
  CV* vibrations = nullptr;
};

TEST_F(VibrationTest, SchemesAreTheVibrationVocabulary) {
  constexpr float L = CV::LightDuration, M = CV::MediumDuration, H = CV::HeavyDuration, R = CV::RigidDuration;
  constexpr float La = CV::LightAmplitude, Ma = CV::MediumAmplitude, Ha = CV::HeavyAmplitude,
                  Ra = CV::RigidAmplitude;
  // Durations and amplitudes run in parallel. The longer schemes open with an empty step and then
  // alternate pulse and gap. Type 8 and the unknown values 9 and 100 share one empty step, so an
  // unexpected type gives no pulse.
  struct Case {
    int type;
    std::vector<float> durations, amplitudes;
  } cases[] = {
      {0, {L}, {La}},
      {1, {0, L, L, H}, {0, La, 0, Ha}},
      {2, {0, H, L, M}, {0, Ha, 0, Ma}},
      {3, {0, M, L, M, L, H, L, L}, {0, Ma, 0, Ma, 0, Ha, 0, La}},
      {4, {L}, {La}},
      {5, {M}, {Ma}},
      {6, {H}, {Ha}},
      {7, {R}, {Ra}},
      {8, {0}, {0}},
      {9, {0}, {0}},
      {100, {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto scheme = CV::GetVibrationScheme(static_cast<VT>(c.type));
    EXPECT_EQ(scheme.durations, c.durations);
    EXPECT_EQ(scheme.amplitudes, c.amplitudes);
    EXPECT_EQ(scheme.repeat, -1);
  }
  // The table above uses the constants by name and would follow them if they changed; these lines
  // hold the actual values.
  EXPECT_FLOAT_EQ(CV::LightDuration, 0.1f);
  EXPECT_FLOAT_EQ(CV::MediumDuration, 0.2f);
  EXPECT_FLOAT_EQ(CV::HeavyDuration, 0.4f);
  EXPECT_FLOAT_EQ(CV::RigidDuration, 0.01f);
  EXPECT_FLOAT_EQ(CV::LightAmplitude, 0.01f);
  EXPECT_FLOAT_EQ(CV::MediumAmplitude, 0.03f);
  EXPECT_FLOAT_EQ(CV::HeavyAmplitude, 0.05f);
  EXPECT_FLOAT_EQ(CV::RigidAmplitude, 0.4f);
}

TEST_F(VibrationTest, StrongerAmplitudesRumbleHarder) {
  EXPECT_FLOAT_EQ(CV::MotorStrength(0.0f).high, 0.0f);
  EXPECT_FLOAT_EQ(CV::MotorStrength(0.0f).low, 0.0f);
  float lastLow = 0.0f, lastHigh = 0.0f;
  // The amplitudes are listed in rising order, so comparing with the previous result is enough to
  // show that both motors grow with them.
  for (float a : {CV::LightAmplitude, CV::MediumAmplitude, CV::HeavyAmplitude, CV::RigidAmplitude}) {
    const auto m = CV::MotorStrength(a);
    EXPECT_GT(m.high, lastHigh);
    EXPECT_GT(m.low, lastLow);
    EXPECT_LE(m.high, 1.0f);
    EXPECT_LE(m.low, m.high) << "the light motor carries taps";
    lastLow = m.low;
    lastHigh = m.high;
  }
  EXPECT_GE(CV::MotorStrength(CV::LightAmplitude).high, 0.15f) << "a light tap is still felt";
  EXPECT_FLOAT_EQ(CV::MotorStrength(CV::RigidAmplitude).high, 1.0f);
}

// Every named trigger reaches the controller with its scheme's pulses, each
// pulse after the previous steps' durations.
TEST_F(VibrationTest, EveryTriggerRumblesItsScheme) {
  struct Case {
    const char* name;
    std::function<void(CV&)> trigger;
    VT type;
  } cases[] = {
      {"Selection", [](CV& v) { v.TriggerSelection(); }, VT::Selection},
      {"Success", [](CV& v) { v.TriggerSuccess(); }, VT::Success},
      {"Warning", [](CV& v) { v.TriggerWarning(); }, VT::Warning},
      {"Failure", [](CV& v) { v.TriggerFailure(true); }, VT::Failure},
      {"LightImpact", [](CV& v) { v.TriggerLightImpact(); }, VT::LightImpact},
      {"MediumImpact", [](CV& v) { v.TriggerMediumImpact(); }, VT::MediumImpact},
      {"HeavyImpact", [](CV& v) { v.TriggerHeavyImpact(); }, VT::HeavyImpact},
      {"RigidImpact", [](CV& v) { v.VibrateUsingType(VT::RigidImpact, true); }, VT::RigidImpact},
      {"None", [](CV& v) { v.VibrateUsingType(VT::None, false); }, VT::None},
  };
  CV& v = MakeVibrations();
  Frames(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t from = Rumble().size();
    c.trigger(v);
    // Longer than the longest scheme: Failure takes 0.2 + 0.1 + 0.2 + 0.1 + 0.4 + 0.1 + 0.1 = 1.2
    // s. A scheme still running would be stopped by the next trigger and spoil its count.
    Frames(2.0f);
    ExpectPulses(PulsesOf(c.type), from);
    EXPECT_FALSE(v.IsPlaying());
    // Pulses start where the steps before them end (frames at 60 per second).
    const auto scheme = CV::GetVibrationScheme(c.type);
    // For Failure the pulses start at 0, 0.3, 0.6 and 1.1 s, which is 0, 18, 36 and 66 frames
    // after the first.
    float at = 0.0f;
    std::vector<float> starts;
    for (size_t i = 0; i < scheme.durations.size(); ++i) {
      if (scheme.durations[i] > 0.0f && scheme.amplitudes[i] > 0.0f) starts.push_back(at);
      at += scheme.durations[i];
    }
    for (size_t i = 1; i < starts.size(); ++i) {
      const auto frames = Rumble()[from + i].frame - Rumble()[from].frame;
      // A pulse can begin only on a frame, so a start may miss its ideal time by one frame; the
      // 0.01 absorbs float rounding.
      EXPECT_NEAR(static_cast<float>(frames), starts[i] * 60.0f, 1.01f) << "pulse " << i;
    }
  }
}

TEST_F(VibrationTest, ANewSchemeStopsThePlayingOneFirst) {
  CV& v = MakeVibrations();
  Frames(kFrame);
  v.TriggerWarning();  // a 0.4 s heavy pulse, a gap, a medium pulse
  Frames(0.1f);
  v.TriggerSuccess();
  Frames(2.0f);
  const auto warning = PulsesOf(VT::Warning);
  const auto success = PulsesOf(VT::Success);
  // The warning's second pulse never comes. The entry of zeros is the stop request, and it must
  // precede the new pulses, or it would silence them.
  ExpectPulses({warning[0], {0.0f, 0.0f, 0.0f}, success[0], success[1]});
}

TEST_F(VibrationTest, SinglePulsesDoNothing) {
  CV& v = MakeVibrations();
  Frames(kFrame);
  v.VibrateOneShot(0.5f, 1.0f, 0, true);
  v.PlayerVibrate(0.5f, 1.0f, 0, false);
  Frames(1.0f);
  EXPECT_TRUE(Rumble().empty());
  EXPECT_FALSE(v.IsPlaying());
}

TEST_F(VibrationTest, SchemesRunOnThroughAPauseAndStopWithTheirObject) {
  CV& v = MakeVibrations();
  Frames(kFrame);
  // Game time stands still, yet Success (0.6 s) finishes within the second, so schemes have to run
  // on unscaled time.
  engine.time().SetTimeScale(0.0f);
  v.TriggerSuccess();
  Frames(1.0f);
  EXPECT_EQ(Rumble().size(), 2u);
  EXPECT_FALSE(v.IsPlaying());
  engine.time().SetTimeScale(1.0f);

  v.TriggerHeavyImpact();
  Frames(0.1f);
  v.gameObject().SetActive(false);
  // Two pulses from Success, one from the heavy impact, and the stop sent 0.1 s into its 0.4 s.
  ASSERT_EQ(Rumble().size(), 4u);
  EXPECT_FLOAT_EQ(Rumble().back().seconds, 0.0f) << "the motors stop with the object";
  EXPECT_FALSE(v.IsPlaying());
}

TEST_F(VibrationTest, TheSingleOneRegistersOnCreation) {
  CV& v = MakeVibrations();
  EXPECT_EQ(CV::I.Get(), &v);
  engine.DestroyImmediate(&v.gameObject());
  EXPECT_EQ(CV::I.Get(), nullptr);
}

// ---- vibration requests

TEST_F(VibrationTest, EveryRequestKindRumblesItsScheme) {
  struct Case {
    HapticType type;
    VT scheme;
  } cases[] = {
      {HapticType::Dig, VT::LightImpact},    {HapticType::Win, VT::Success}, {HapticType::LostFuel, VT::Failure},
      {HapticType::Small, VT::LightImpact},  {HapticType::Big, VT::HeavyImpact},
      {HapticType::Button, VT::Selection},
  };
  GameplayHaptic& h = MakeHaptic();
  // Cleared so that the player has to look the component up; the last check of this test shows
  // that it keeps what it found.
  h._controllerVibrations = nullptr;  // found by itself
  Frames(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(GameplayHaptic::SchemeFor(c.type), c.scheme);
    const size_t from = Rumble().size();
    h.PlayHaptic(c.type);
    // Lets each scheme end, since a later request would otherwise be held back or add a stop
    // record.
    Frames(2.0f);
    ExpectPulses(PulsesOf(c.scheme), from);
    EXPECT_FALSE(PulsesOf(c.scheme).empty()) << "every kind is felt";
  }
  EXPECT_EQ(h._controllerVibrations.Get(), vibrations);
}

TEST_F(VibrationTest, HapticSettingZeroSilencesEveryKind) {
  GameplayHaptic& h = MakeHaptic();
  Frames(kFrame);
  PlatformPrefs::SetInt("Haptic", 0);
  // The values 0 to 5 cover the six kinds. The switch is on, so the saved setting alone refuses
  // them.
  for (int t = 0; t <= 5; ++t) h.PlayHaptic(static_cast<HapticType>(t));
  Frames(1.0f);
  EXPECT_TRUE(Rumble().empty());
  EXPECT_FALSE(vibrations->IsPlaying());

  PlatformPrefs::SetInt("Haptic", 1);
  h.PlayHaptic(HapticType::Big);
  EXPECT_EQ(Rumble().size(), 1u) << "the saved setting is read on every request";
}

TEST_F(VibrationTest, SwitchAndTimerHoldRequestsBack) {
  GameplayHaptic& h = MakeHaptic();
  Frames(kFrame);
  EXPECT_LT(h.hapticTimer, 0.0f) << "counts down from 0 every frame";
  h.HapticOff();
  h.PlayHaptic(HapticType::Win);
  EXPECT_TRUE(Rumble().empty());
  h.HapticOn();

  // The first request meets 0.25 s, the second about 0.05 s, and both are refused. After 0.3 s in
  // total the timer is below 0 and the third passes. Refused requests are not kept, so there is
  // one record at the end.
  h.hapticTimer = 0.25f;
  h.PlayHaptic(HapticType::Win);
  Frames(0.2f);
  h.PlayHaptic(HapticType::Win);
  EXPECT_TRUE(Rumble().empty());
  Frames(0.1f);
  h.PlayHaptic(HapticType::Win);
  EXPECT_EQ(Rumble().size(), 1u);
}

TEST_F(VibrationTest, NoControllerSchemesInTheSceneIsQuiet) {
  GameplayHaptic& h = MakeHaptic(false);
  Frames(kFrame);
  h.PlayHaptic(HapticType::Win);
  EXPECT_TRUE(Rumble().empty());
  // One that comes alive later registers itself and is used from then on.
  MakeVibrations();
  h.PlayHaptic(HapticType::Win);
  EXPECT_EQ(Rumble().size(), 1u);
}

// Digging asks on every physics step: the pulses follow one another without
// restarting each other, and a win cuts in at once.
TEST_F(VibrationTest, DiggingChainsPulsesAndAWinCutsIn) {
  // Asks about 50 times in the second that follows, far more often than a 0.1 s pulse can be
  // played.
  struct Digger : engine::Component {
    GameplayHaptic* haptic = nullptr;
    void FixedUpdate() override { haptic->PlayHaptic(HapticType::Dig); }
  };
  GameplayHaptic& h = MakeHaptic();
  auto& digger = engine.CreateGameObject("Head").AddComponent<Digger>();
  digger.haptic = &h;
  Frames(1.0f);
  const auto light = PulsesOf(VT::LightImpact)[0];
  // Pulses of 0.1 s placed end to end give at most 10 in a second, and waiting for the next frame
  // or step may cost one or two. Restarting on each request would add stop records with a strength
  // of 0.
  ASSERT_GE(Rumble().size(), 8u);
  ASSERT_LE(Rumble().size(), 10u);
  for (const auto& r : Rumble()) EXPECT_FLOAT_EQ(r.highFrequency, light.high) << "no stops between pulses";

  // Makes sure that a light pulse is running when the win arrives, even if the last dig pulse has
  // just ended, so that there is something to stop.
  h.PlayHaptic(HapticType::Small);
  const size_t beforeWin = Rumble().size();
  h.PlayHaptic(HapticType::Win);
  // Otherwise the digger would start new pulses once the win is over and break the exact count
  // below.
  digger.SetEnabled(false);
  Frames(2.0f);
  const auto win = PulsesOf(VT::Success);
  ASSERT_GE(Rumble().size(), beforeWin + 1 + win.size());
  EXPECT_FLOAT_EQ(Rumble()[beforeWin].seconds, 0.0f) << "the running pulse is stopped";
  ExpectPulses(win, beforeWin + 1);

  // A small request does not cut a win short.
  const size_t from = Rumble().size();
  h.PlayHaptic(HapticType::Win);
  // The win lasts 0.6 s, so both weaker requests fall into its first pulse. Had either cut in, a
  // stop record and a light pulse would follow.
  Frames(0.05f);
  h.PlayHaptic(HapticType::Small);
  h.PlayHaptic(HapticType::Dig);
  Frames(2.0f);
  ExpectPulses(win, from);
}

}  // namespace
}  // namespace cubedig
