/*
 * Holds the settings shared by the physics worlds and steps the worlds of the active and the
 * persistent scene. Most setters push their change into the existing worlds through Apply. The
 * persistent scene is stepped only if it has a world, and its step is not part of the statistics.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSystem::SetGravity(const Vec3& g) {
  settings_.gravity = g;
  Apply();
}

void PhysicsSystem::SetSolverIterations(int n) {
  settings_.solverIterations = std::max(1, n);
  Apply();
}

// Not pushed through Apply: worlds built with this system keep a pointer to these settings.
void PhysicsSystem::SetQueriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32)
    throw std::out_of_range("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                            std::to_string(b));
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    // Both rows change, keeping the matrix symmetric: for layers 3 and 5, row 3 loses bit 5 and
    // row 5 loses bit 3.
    settings_.collisionMatrix[a] &= ~bitB;
    settings_.collisionMatrix[b] &= ~bitA;
  } else {
    settings_.collisionMatrix[a] |= bitB;
    settings_.collisionMatrix[b] |= bitA;
  }
  Apply();
}

void PhysicsSystem::Apply() {
  if (!engine_) return;
  for (Scene* s : {&engine_->activeScene(), &engine_->persistentScene()})
    if (auto* w = s->FindService<PhysicsWorld>()) w->ApplySettings();
}

void PhysicsSystem::FixedStep(Engine& engine) {
  float dt = engine.time().FixedDeltaTime();
  PhysicsWorld& world = engine.activeScene().Service<PhysicsWorld>();
  const auto start = std::chrono::steady_clock::now();
  world.Step(dt);
  lastStep_.stepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  lastStep_.awakeBodies = world.awakeBodyCount();
  lastStep_.contacts = world.contactCount();
  const int64_t frame = engine.time().FrameCount();
  // Counts up within a frame and restarts at 1 with the next: three steps in one frame give 1, 2,
  // 3.
  lastStep_.stepsInFrame = frame == lastFrame_ ? lastStep_.stepsInFrame + 1 : 1;
  lastFrame_ = frame;
  if (auto* w = engine.persistentScene().FindService<PhysicsWorld>()) w->Step(dt);
}

void PhysicsSystem::SceneUnloading(Engine&, Scene& scene) {
  if (auto* w = scene.FindService<PhysicsWorld>()) w->BeginTeardown();
}

}  // namespace engine
