/*
 * Builds the world the physics tests run in: a test makes bodies with the helpers, advances time
 * with Steps and reads the outcome from world() or from log. TriggerLog components append to log
 * in call order, so a test can compare whole sequences of callbacks. The order of the fixture's
 * members matters: physics is obtained from engine in the constructor, so engine has to be
 * declared before it.
 */
#pragma once
// A headless engine with physics, and helpers to build bodies in it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using namespace engine;

// Writes every trigger callback it receives as "<owner>.<kind>.<other>".
class TriggerLog : public Component {
 public:
  TriggerLog(std::vector<std::string>* log, std::string owner) : log_(log), owner_(std::move(owner)) {}
  // The entry is written before the hook runs, so it is in the log even when the hook disables or
  // destroys the other object. An unset hook is skipped.
  void OnTriggerEnter(Collider& other) override {
    log_->push_back(owner_ + ".enter." + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override {
    log_->push_back(owner_ + ".stay." + other.name());
    if (onStay) onStay(other);
  }
  void OnTriggerExit(Collider& other) override {
    log_->push_back(owner_ + ".exit." + other.name());
    if (onExit) onExit(other);
  }
  std::function<void(Collider&)> onEnter, onStay, onExit;

 private:
  std::vector<std::string>* log_;
  std::string owner_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(engine.AddSystem<PhysicsSystem>()) {}

  PhysicsWorld& world() { return engine.activeScene().Service<PhysicsWorld>(); }
  void Steps(int n) { engine.RunFrames(n, 0.02f); }

  // size holds full edge lengths: a box of size 1 at z = 5 has its near face at 4.5.
  GameObject& Box(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1.0f)) {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<BoxCollider>(size);
    return go;
  }
  GameObject& Sphere(const std::string& name, const Vec3& pos, float radius = 0.5f) {
    GameObject& go = engine.CreateGameObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<SphereCollider>(radius);
    return go;
  }
  Rigidbody& Dynamic(GameObject& go, float mass = 1.0f) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }

  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine engine;
  PhysicsSystem& physics;
};

}  // namespace physicstest
