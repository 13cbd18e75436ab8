#include "game/excavator/DigFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/Cam.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"
#include "game/run/UISoundType.h"

namespace cubedig {

namespace {
engine::Color Rgb(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}
// In front of the cubes still in the wall and of the loose ones stepping
// out of it, so nothing hides the effect where it starts.
constexpr float kInFront = 0.2f;
}  // namespace

int DigFx::MilestoneOf(float fill) {
  if (!(fill > 0.0f)) return 0;
  return std::clamp(static_cast<int>(std::floor(fill * 4.0f + 1e-4f)), 0, 3);
}

int DigFx::SparksFor(int cubes, float rate) {
  if (cubes <= 0) return 0;
  // A nibble throws a couple per cube; a head tearing through the wall
  // throws a spray, up to a handful per cube, and never floods the screen.
  const float perCube = 3.0f + std::min(std::max(rate, 0.0f), 60.0f) / 20.0f;
  return std::min(static_cast<int>(std::lround(static_cast<float>(cubes) * perCube)), 40);
}

int DigFx::DustFor(int cubes, float rate) {
  if (cubes <= 0) return 0;
  const float puffs = 1.0f + static_cast<float>(cubes) / 3.0f + std::min(std::max(rate, 0.0f), 90.0f) / 30.0f;
  return std::min(static_cast<int>(puffs), 6);
}

float DigFx::ShakePixels(int burst, float steadyRate) {
  if (burst < kBigBreak) return 0.0f;
  // A head that has been eating this fast all along is no surprise.
  if (static_cast<float>(burst) < 2.0f * std::max(steadyRate, 0.0f) * kBurstWindow) return 0.0f;
  return std::clamp(kMinShake + static_cast<float>(burst - kBigBreak) * 0.15f, kMinShake, kMaxShake);
}

void DigFx::Start() {
  const engine::Renderer* renderer = engine().GetSystem<engine::Renderer>();
  if (renderer && renderer->drawsPixels()) Enable();
}

void DigFx::Enable() {
  if (on_) return;
  on_ = true;
  if (!sparks) sparks = &MakeSparks();
  if (!dust) dust = &MakeDust();
  if (Progress* p = progress.Get()) {
    lastFill_ = p->FillAmount();
    milestone_ = MilestoneOf(lastFill_);
  }
  engine::Listen(RunEvents::Of(*this).cubeKnocked, *this, [this](engine::Vec3 where, bool player) {
    if (player) Knocked(where);
  });
}

void DigFx::Knocked(engine::Vec3 where) {
  // Averaged over the frame: one spray from where the saw is, not one per cube.
  frameAt_ = (frameAt_ * static_cast<float>(frameCubes_) + where) / static_cast<float>(frameCubes_ + 1);
  ++frameCubes_;
  recent_.push_back(time().TimeAsDouble());
}

void DigFx::Update() {
  if (!on_) return;
  const float dt = time().DeltaTime();
  const double now = time().TimeAsDouble();
  if (dt > 0.0f) {
    const float instant = static_cast<float>(frameCubes_) / dt;
    rate_ += (instant - rate_) * (1.0f - std::exp(-dt / kRateTime));
    steady_ += (instant - steady_) * (1.0f - std::exp(-dt / kSteadyTime));
  }
  while (!recent_.empty() && recent_.front() < now - kBurstWindow) recent_.pop_front();

  if (frameCubes_ > 0) {
    const engine::Vec3 at(frameAt_.x, frameAt_.y, frameAt_.z - kInFront);
    if (engine::ParticleSystem* s = sparks.Get()) {
      s->transform().SetPosition(at);
      s->Emit(SparksFor(frameCubes_, rate_));
    }
    if (engine::ParticleSystem* d = dust.Get()) {
      d->transform().SetPosition(at);
      d->Emit(DustFor(frameCubes_, rate_));
    }
    const float pixels = ShakePixels(static_cast<int>(recent_.size()), steady_);
    if (pixels > 0.0f && now - lastShake_ >= kShakeGap) {
      if (Cam* c = cam.Get()) c->Shake(pixels);
      lastShake_ = now;
    }
  }
  frameCubes_ = 0;
  frameAt_ = engine::Vec3(0.0f);
  Milestones();
}

void DigFx::Milestones() {
  Progress* p = progress.Get();
  if (!p) return;
  const float fill = p->FillAmount();
  const int passed = MilestoneOf(fill);
  // A bar that went back (a new level, a reset) starts counting again.
  if (fill + 1e-4f < lastFill_) milestone_ = passed;
  lastFill_ = fill;
  if (passed <= milestone_) return;
  milestone_ = passed;
  ++pulses_;
  if (engine::Transform* t = bar.Get()) {
    engine::Tweens::Kill(*t, true);
    t->SetLocalScale(engine::Vec3(1.0f));
    engine::Tweens::PunchScale(*t, {0.08f, 0.45f, 0.0f}, 0.45f, 6, 0.6f);
  }
  RunEvents::Of(*this).uiSoundRequested.Invoke(UISoundType::Milestone);
}

engine::ParticleSystem& DigFx::MakeSparks() {
  engine::GameObject& go = engine().CreateGameObject("DigSparks", &transform());
  // The cone opens along +z; turned round, it sprays towards the viewer.
  go.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = true;
  fx.rateOverTime = 0.0f;
  fx.maxParticles = 400;
  fx.shape = engine::ParticleShape::Cone;
  fx.coneAngle = 75.0f;
  fx.radius = 0.08f;
  fx.startLifetime = {0.18f, 0.42f};
  fx.startSpeed = {2.0f, 5.5f};
  fx.startSize = {0.11f, 0.18f};
  // Opaque orange, not added light: on a pale picture added light is lost
  // in the white.
  fx.startColorA = Rgb(255, 226, 96);
  fx.startColorB = Rgb(255, 138, 28);
  fx.endColor = Rgb(255, 90, 40, 0);
  fx.endSizeFactor = 0.45f;
  fx.gravityModifier = 0.7f;
  fx.drag = 0.8f;
  fx.blend = engine::BlendMode::Alpha;
  return fx;
}

engine::ParticleSystem& DigFx::MakeDust() {
  engine::GameObject& go = engine().CreateGameObject("DigDust", &transform());
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = true;
  fx.rateOverTime = 0.0f;
  fx.maxParticles = 160;
  fx.shape = engine::ParticleShape::Hemisphere;
  fx.radius = 0.15f;
  fx.startLifetime = {0.55f, 1.0f};
  fx.startSpeed = {0.25f, 0.8f};
  fx.startSize = {0.14f, 0.26f};
  // Pale and only fading: a colour that darkened over its life read as smoke.
  fx.startColorA = Rgb(250, 244, 230, 170);
  fx.startColorB = Rgb(232, 222, 200, 140);
  fx.endColor = Rgb(255, 255, 255, 0);
  fx.endSizeFactor = 2.6f;
  fx.gravityModifier = -0.01f;
  fx.drag = 2.2f;
  fx.blend = engine::BlendMode::Alpha;
  return fx;
}

}  // namespace cubedig
