#pragma once
// What digging feels like: sparks and dust where the saw bites, more of
// them the faster cubes break; a small shake of the picture when a lot
// goes at once; the progress bar pulsing with a chime as it passes a
// quarter, a half and three quarters. Only presentation: the particles
// draw from their own generators and the shake from the camera's own,
// nothing the game reads changes, and where no pixels are drawn it is
// never switched on. (A loose cube's pop is the head's, game logic.)

#include <deque>

#include "engine/core/Engine.h"

namespace engine {
class ParticleSystem;
}

namespace cubedig {

class Cam;
class Progress;

class DigFx : public engine::Component {
 public:
  // How quickly the shown break rate follows the real one, seconds.
  static constexpr float kRateTime = 0.35f;
  // The slower rate a break is measured against.
  static constexpr float kSteadyTime = 1.2f;
  // A big break: at least this many cubes within the window, and at least
  // twice what the steady rate would break in it.
  static constexpr int kBigBreak = 6;
  static constexpr float kBurstWindow = 0.12f;
  static constexpr float kShakeGap = 0.35f;
  static constexpr float kMinShake = 2.0f;
  static constexpr float kMaxShake = 4.0f;

  engine::Ref<Progress> progress;
  // Punched at each milestone (the bar itself, not the box the camera
  // reads the HUD's edge from).
  engine::Ref<engine::Transform> bar;
  engine::Ref<Cam> cam;
  engine::Ref<engine::ParticleSystem> sparks;
  engine::Ref<engine::ParticleSystem> dust;

  void Start() override;
  void Update() override;

  // Switches the effects on (Start does where pixels are drawn): listens
  // to the heads and makes the emitters it was not given.
  void Enable();
  bool on() const { return on_; }

  // Cubes broken per second, smoothed; the milestones passed (0..3).
  float rate() const { return rate_; }
  int milestone() const { return milestone_; }
  int pulses() const { return pulses_; }

  static int MilestoneOf(float fill);
  // Particles for `cubes` broken this frame at a break rate of `rate`.
  static int SparksFor(int cubes, float rate);
  static int DustFor(int cubes, float rate);
  // The shake for a burst of cubes over a steady rate: 0, or 2 to 4 px.
  static float ShakePixels(int burst, float steadyRate);

 private:
  void Knocked(engine::Vec3 where);
  void Milestones();
  engine::ParticleSystem& MakeSparks();
  engine::ParticleSystem& MakeDust();

  bool on_ = false;
  int frameCubes_ = 0;
  engine::Vec3 frameAt_{0.0f};
  float rate_ = 0.0f;
  float steady_ = 0.0f;
  std::deque<double> recent_;
  double lastShake_ = -1e9;
  int milestone_ = 0;
  int pulses_ = 0;
  float lastFill_ = 0.0f;
};

}  // namespace cubedig
