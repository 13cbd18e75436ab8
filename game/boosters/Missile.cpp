/*
 * Each physics step moves the missile and then turns it slightly, until touching an intact cube
 * sets off the blast or its lifetime runs out. The exploded_ flag stops both flight and
 * collisions, and a blast and Disarm both raise it. A blast frees cubes through Head and reports
 * each freed cube to Progress when there is one.
 */
#include "game/boosters/Missile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void Missile::Start() {
  if (!thisRigid) thisRigid = GetComponent<engine::Rigidbody>();
  engine().Destroy(&gameObject(), kLife);
}

void Missile::FixedUpdate() {
  if (exploded_) return;
  const float dt = time().FixedDeltaTime();
  const engine::Vec3 next = transform().position() + transform().right() * Speed * dt;
  if (engine::Rigidbody* body = thisRigid.Get()) body->MovePosition(next);
  else transform().SetPosition(next);
  // At -6 degrees a second, a full five-second life bends the path by 30 degrees over about 35
  // units.
  transform().Rotate({0.0f, 0.0f, DropRate * dt});
}

void Missile::OnTriggerEnter(engine::Collider& other) {
  // Several cubes entered in one step: one blast.
  if (exploded_ || !other.gameObject().CompareTag("Finish")) return;
  Explode();
}

int Missile::Explode() {
  exploded_ = true;
  const engine::Vec3 at = transform().position();
  if (ExplosionEffect.build) {
    engine::GameObject& fx = engine().Instantiate(ExplosionEffect, at, engine::Rotation::Identity());
    engine().Destroy(&fx, 3.0f);
  }
  Head* head = nullptr;
  // The player's own head is preferred, because a plain search could return another one. With no
  // head at all no cube is freed, yet the missile is still used up.
  if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) head = u->PlayerHead();
  if (!head) head = engine().FindObjectOfType<Head>();
  Progress* progress = Progress::Instance();
  int knocked = 0;
  for (engine::Collider* c : scene().Service<engine::PhysicsWorld>().OverlapSphere(at, blastRadius)) {
    // Cubes already loose carry another tag: counted once, by whoever freed them.
    if (!c || !c->gameObject().CompareTag("Finish") || !head) continue;
    head->AddPhysics(*c);
    if (progress) progress->KillBlock();
    ++knocked;
  }
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Big);
  engine().Destroy(&gameObject());
  return knocked;
}

}  // namespace cubedig
