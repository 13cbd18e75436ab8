#pragma once
// Steps the physics of the active scene (and of the scene of objects that
// survive loads, when it has any) once per fixed step, after FixedUpdate:
// transforms of kinematic bodies and moved static colliders are read, the
// world advances by the fixed step, dynamic bodies write their poses back,
// and trigger enter/stay/exit reach the components of both objects.
//
//   engine.AddSystem<PhysicsSystem>();

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class PhysicsWorld;

// The last fixed step of the active scene's world, for the debug overlay.
struct PhysicsStepStats {
  double stepMs = 0.0;
  int awakeBodies = 0;
  int contacts = 0;
  // Fixed steps taken in the last frame that had any.
  int stepsInFrame = 0;
};

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem() = default;

  const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(const Vec3& g);
  // At least 1. The game lowers it to 2 for speed.
  void SetSolverIterations(int n);
  void SetQueriesHitTriggers(bool on);
  // Applies to existing contacts too, in every world.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return !settings_.LayersCollide(a, b); }

  const PhysicsStepStats& lastStep() const { return lastStep_; }

  void Attached(Engine& engine) override { engine_ = &engine; }
  void FixedStep(Engine& engine) override;
  void SceneUnloading(Engine& engine, Scene& scene) override;

 private:
  // Into every existing world: the game changes settings while its first
  // scene is being built, before any step.
  void Apply();
  PhysicsSettings settings_;
  Engine* engine_ = nullptr;
  PhysicsStepStats lastStep_;
  int64_t lastFrame_ = -1;
};

}  // namespace engine
