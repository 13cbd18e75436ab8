// The dig's effects are presentation: a run of one seed digs, sells, moves
// the camera and draws from the game's generator exactly the same with the
// effects on (as in a window) and off (as headless).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/excavator/DigFx.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Preloader.h"
#include "game/level/Cam.h"
#include "game/level/Progress.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Plays the same scripted dig twice, once with the effects and once without, and compares the two
// results. Dig builds a fresh engine with the same seed and an empty save directory each time, so
// the effects are the only difference between the runs. Everything is copied into this plain
// struct before the engine shuts down, since no object of the scene may be read afterwards.
struct DigOutcome {
  int count = 0;
  int maxCount = 0;
  int earnings = 0;
  engine::Vec3 camera{0.0f};
  int nextDraw = 0;
  int sparks = 0;
  int pulses = 0;
};

DigOutcome Dig(bool effects) {
  Preloader::ResetFeatureConfiguration();
  engine::Log::SetQuiet(true);
  testing::TempDataDir data;
  auto content = std::make_shared<GamePlayContent>();
  std::string error;
  EXPECT_TRUE(LoadGamePlayContent(*content, error)) << error;
  engine::Engine e{5};
  auto& input = e.AddSystem<engine::InputSystem>();
  e.AddSystem<engine::AudioSystem>();
  e.AddSystem<engine::PhysicsSystem>();
  engine::Renderer* renderer = engine::Renderer::Install(e, {});
  engine::InstallInterfaceBridge(e, renderer, nullptr);
  RegisterGamePlayScene(e, content);
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(5, 1.0f / 60.0f);
  DigOutcome out;
  DigFx* fx = e.FindObjectOfType<DigFx>();
  GameManager* gm = GameManager::Instance();
  EXPECT_TRUE(fx && gm);
  // The function returns a value, so fatal assertions cannot be used; after a failed check it
  // leaves with the default outcome.
  if (!fx || !gm) return out;
  if (effects) fx->Enable();
  gm->StartGame();
  engine::VirtualInput& v = input.virtualInput();
  // 48 steps of 10 frames are 480 frames, or 8 seconds of play, with the stick changing direction
  // halfway.
  for (int i = 0; i < 48; ++i) {
    v.SetStick(i < 24 ? engine::Vec2(-0.7f, 0.5f) : engine::Vec2(-0.2f, 0.9f));
    e.RunFrames(10, 1.0f / 60.0f);
    // Keeps the highest number of live particles, because short-lived ones may be gone by the end.
    // Without effects the reference is empty and the peak stays 0.
    if (fx->sparks) out.sparks = std::max(out.sparks, fx->sparks->particleCount() + fx->dust->particleCount());
  }
  out.pulses = fx->pulses();
  out.count = Progress::Instance()->currentCount;
  out.maxCount = Progress::Instance()->maxCount;
  out.earnings = gm->DeltaMoney();
  out.camera = gm->state().Cam->transform().position();
  // One more draw from the game's generator. Had an effect taken even one number from it, the
  // sequence would have shifted and this value would almost surely differ.
  out.nextDraw = e.random().Range(0, 1 << 30);
  e.Shutdown();
  Preloader::ResetFeatureConfiguration();
  return out;
}

TEST(DigFxSceneTest, ARunIsTheSameWithTheEffectsOnOrOff) {
  const DigOutcome off = Dig(false);
  const DigOutcome on = Dig(true);
  EXPECT_EQ(off.sparks, 0);
  EXPECT_GT(on.sparks, 0) << "the effects did play";
  // The count falls as cubes are dug, so more than 10 must be gone. Otherwise two idle runs would
  // agree and prove nothing.
  EXPECT_LT(off.count, off.maxCount - 10) << "the head dug";
  EXPECT_EQ(on.count, off.count);
  EXPECT_EQ(on.earnings, off.earnings);
  // Compared exactly, without a tolerance: even a tiny drift of the camera would mean the effects
  // touched the run.
  EXPECT_EQ(on.camera, off.camera);
  EXPECT_EQ(on.nextDraw, off.nextDraw);
}

}  // namespace
}  // namespace cubedig
