/*
 * Simulates particles on the CPU and turns them into quads for drawing. Update passes the frame
 * time to Simulate, which ages and moves live particles first, then walks the emission cycle and
 * calls Emit, which calls Spawn while there is room under maxParticles. Play, Stop and Restart
 * change the cycle state that Simulate reads, and AppendBillboards only reads the resulting
 * particles. Randomness comes from rng_ through Rand01, so the order of draws in Spawn decides
 * what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

float ParticleSystem::Rand01() {
  // xorshift64*: cheap, and private to this system.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  uint64_t r = rng_ * 2685821657736338717ULL;
  // The top 24 bits fit a float exactly, so the result stays below 1 and never rounds up to it.
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
  // Zero is a fixed point of the xorshift, so it marks "unseeded"; a seed set earlier is kept.
  if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ULL ^ (InstanceId() * 0xBF58476D1CE4E5B9ULL);
}

void ParticleSystem::OnEnable() {
  RenderedComponent::OnEnable();
  if (playOnAwake && !playing_) Restart();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  // A burst at time 0 fires at once, so a one-shot effect shows this frame.
  Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Restart() {
  // playing_ must be false before Play, which otherwise returns without rewinding the cycle.
  Clear();
  playing_ = false;
  Play();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

Mat4 ParticleSystem::EmitterMatrix() const { return transform().localToWorldMatrix(); }

void ParticleSystem::Spawn() {
  // Repeats the check in Awake because Emit can be called before it.
  if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ULL ^ (InstanceId() * 0xBF58476D1CE4E5B9ULL);
  Vec3 pos(0.0f), dir(0, 0, 1);
  auto randomUnit = [&] {
    float z = Rand01() * 2.0f - 1.0f, a = Rand01() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
  };
  switch (shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      dir = randomUnit();
      if (shape == ParticleShape::Hemisphere) dir.y = std::fabs(dir.y);
      // The cube root spreads positions evenly through the ball's volume; a plain random radius
      // would crowd the centre.
      pos = dir * (radius * std::cbrt(Rand01()));
      break;
    }
    case ParticleShape::Cone: {
      float a = Rand01() * 2.0f * Mathf::PI;
      // The square root spreads directions evenly over the cone's cross-section. Position reuses
      // angle a, so particles lean away from the axis.
      float spread = std::tan(coneAngle * Mathf::Deg2Rad) * std::sqrt(Rand01());
      dir = Vector::Normalized(Vec3(std::cos(a) * spread, std::sin(a) * spread, 1.0f));
      float r = radius * std::sqrt(Rand01());
      pos = Vec3(std::cos(a) * r, std::sin(a) * r, 0.0f);
      break;
    }
    case ParticleShape::Box:
      pos = Vec3((Rand01() - 0.5f) * boxSize.x, (Rand01() - 0.5f) * boxSize.y, (Rand01() - 0.5f) * boxSize.z);
      dir = Vec3(0, 0, 1);
      break;
  }
  Particle p;
  float speed = Range(startSpeed);
  if (worldSpace) {
    Mat4 m = EmitterMatrix();
    p.position = Vec3(m * Vec4(pos, 1.0f));
    // With w = 0 the emitter's translation drops out, and normalizing keeps its scale from
    // changing the speed.
    p.velocity = Vector::Normalized(Vec3(m * Vec4(dir, 0.0f))) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // The floor keeps the age / lifetime division in AppendBillboards defined.
  p.lifetime = std::max(0.01f, Range(startLifetime));
  p.size = Range(startSize);
  p.rotation = Rand01() * 360.0f;
  p.color = Color::LerpUnclamped(startColorA, startColorB, Rand01());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Age and move what lives.
  const Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  // Clamped at 0 so that a long step with strong drag stops a particle instead of reversing it.
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;

  // Emission over the cycle [time_, time_ + dt], bursts included.
  float cycleEnd = time_ + dt;
  for (;;) {
    // nextBurst_ only moves forward, so bursts must be sorted by time; one later than duration
    // never fires.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(cycleEnd, duration)) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    float emitUntil = std::min(cycleEnd, duration);
    // Carries the fraction between steps: at rate 10 and dt 0.016 each step adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += rateOverTime * std::max(0.0f, emitUntil - time_);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (cycleEnd < duration) {
      time_ = cycleEnd;
      break;
    }
    if (!looping) {
      time_ = duration;
      playing_ = false;
      break;
    }
    // Wrap into the next cycle.
    cycleEnd -= duration;
    // With duration 1, time_ 0.9 and dt 0.3, the first pass emits for 0.1 s and the next for the
    // remaining 0.2 s.
    time_ = 0.0f;
    nextBurst_ = 0;
    if (duration <= 0.0f) break;
  }
}

void ParticleSystem::Update() { Simulate(Component::time().DeltaTime()); }

void ParticleSystem::AppendBillboards(const Vec3& right, const Vec3& up, std::vector<ParticleVertex>& out) const {
  Mat4 toWorld = worldSpace ? Mat4(1.0f) : EmitterMatrix();
  out.reserve(out.size() + particles_.size() * 6);
  for (const Particle& p : particles_) {
    float t = Mathf::Clamp01(p.age / p.lifetime);
    // For size 0.2 and endSizeFactor 0.5, half-life gives 0.5 * 0.2 * 0.75 = 0.075.
    float half = 0.5f * p.size * (1.0f + (endSizeFactor - 1.0f) * t);
    Color c = Color::LerpUnclamped(p.color, Color(p.color.r * endColor.r, p.color.g * endColor.g, p.color.b * endColor.b,
                                 p.color.a * endColor.a), t);
    Vec3 centre = worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
    float a = p.rotation * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
    Vec3 r = (right * ca + up * sa) * half, u = (up * ca - right * sa) * half;
    auto vtx = [&](Vec3 q, float tu, float tv) {
      out.push_back({q.x, q.y, q.z, tu, tv, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    };
    Vec3 bl = centre - r - u, tl = centre - r + u, tr = centre + r + u, br = centre + r - u;
    vtx(bl, 0, 0);
    vtx(tl, 0, 1);
    vtx(tr, 1, 1);
    vtx(bl, 0, 0);
    vtx(tr, 1, 1);
    vtx(br, 1, 0);
  }
}

}  // namespace engine
