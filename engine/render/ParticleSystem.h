#pragma once
// Simple particle effects: bursts and continuous emission from a shape,
// gravity, drag, size and colour over lifetime, drawn as camera-facing
// quads in one draw call per system. Simulated in Update with game time, so
// headless runs step them too. Its random stream is its own and never
// disturbs the game's seeded generator.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameData.h"
#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  float rotation = 0.0f;
  Color color;
};

class ParticleSystem : public RenderedComponent {
 public:
  ParticleSystem() : RenderedComponent(RenderKind::Particles) {}

  // Main
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;
  Vec2 startLifetime{0.6f, 1.0f};  // random in [x, y]
  Vec2 startSpeed{1.0f, 3.0f};
  Vec2 startSize{0.08f, 0.16f};
  Color startColorA = Color::White();
  Color startColorB = Color::White();  // each particle picks between A and B
  float gravityModifier = 0.0f;        // times 9.81 downward
  float drag = 0.0f;                   // fraction of speed lost per second
  int maxParticles = 1000;
  // World-space particles stay where they were born when the emitter moves.
  bool worldSpace = true;
  // Emission
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape (local to the emitter; the cone opens along +z)
  ParticleShape shape = ParticleShape::Sphere;
  float radius = 0.25f;
  float coneAngle = 25.0f;
  Vec3 boxSize{1.0f, 1.0f, 1.0f};
  // Over lifetime: size multiplied from 1 to this, colour toward endColor.
  float endSizeFactor = 1.0f;
  Color endColor = Color::White().WithAlpha(0.0f);
  // Look
  std::shared_ptr<Texture> texture;  // null: a soft round sprite
  BlendMode blend = BlendMode::Alpha;

  void Play();
  // Stops emitting; live particles play out unless `clear`.
  void Stop(bool clear = false);
  void Restart();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float playbackTime() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  void SetSeed(uint64_t seed) { rng_ = seed ? seed : 1; }

  // Advances the simulation by dt (Update does this with game time).
  void Simulate(float dt);
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Two triangles per particle, camera-facing, in world space.
  void AppendBillboards(const Vec3& right, const Vec3& up, std::vector<ParticleVertex>& out) const;

 private:
  float Rand01();
  float Range(Vec2 r) { return r.x + (r.y - r.x) * Rand01(); }
  void Spawn();
  Mat4 EmitterMatrix() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  size_t nextBurst_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace engine
