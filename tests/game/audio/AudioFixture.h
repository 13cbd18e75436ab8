#pragma once
// A headless engine with the null audio backend and the input system (its
// rumble record stands in for a controller), a fresh save store, and short
// silent clips whose lengths are whole numbers of steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/audio/RuntimePlatform.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig::testing {

// 64 steps a second: every timer and clip length below is an exact binary
// fraction, so no gate opens a step early or late through rounding.
constexpr float kStep = 1.0f / 64.0f;

inline engine::AudioClipPtr SilentClip(const std::string& name, float seconds) {
  return engine::AudioClip::FromFloat(name, 6400, 1, std::vector<float>(static_cast<size_t>(seconds * 6400.0f), 0.0f));
}

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture()
      : input(engine.AddSystem<engine::InputSystem>()),
        audio(engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::Output::Null)) {
    engine::Log::SetQuiet(true);
    engine.time().SetFixedDeltaTime(kStep);
    RuntimePlatform::SetAndroid(false);
  }
  ~AudioFixture() override { RuntimePlatform::SetAndroid(false); }

  // One frame that holds exactly one physics step.
  void Step(int steps = 1) { engine.RunFrames(steps, kStep); }
  int Voices() { return audio.mixer().ActiveVoices(); }
  const std::vector<engine::VibrationRequest>& Rumble() const { return input.vibrationRequests(); }

  TempDataDir dir;
  engine::Engine engine;
  engine::InputSystem& input;
  engine::AudioSystem& audio;
};

}  // namespace cubedig::testing
