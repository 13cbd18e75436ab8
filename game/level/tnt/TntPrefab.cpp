/*
 * Builds the explosive charge out of an empty root object. Charge returns a prefab whose function
 * hangs the visible parts and two particle effects under the root as children, then gives the root
 * itself a body, a trigger box and the Tnt component that reacts to it. The children are looks
 * alone; what the charge reaches is set by the root's box. Both the box and the smoke take their
 * size from kHalfSize, so they grow together.
 */
#include "game/level/tnt/TntPrefab.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/level/tnt/Tnt.h"

namespace cubedig::TntPrefab {

namespace {

using engine::Vec3;

// Places a mesh under the parent. Position, angles and scale are local, so the part follows the
// root wherever the charge is put.
engine::GameObject& Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         const std::shared_ptr<engine::Material>& m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0)) {
  engine::GameObject& go = parent.engine().CreateGameObject(name, &parent.transform());
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalEulerAngles(euler);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  go.AddComponent<engine::MeshRenderer>(m);
  return go;
}

void Spark(engine::GameObject& parent, Vec3 at) {
  engine::GameObject& go = parent.engine().CreateGameObject("Spark", &parent.transform());
  go.transform().SetLocalPosition(at);
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = true;
  fx.duration = 0.5f;
  // 50 sparks a second living 0.15 to 0.35 s keep roughly 12 alive at a time.
  fx.rateOverTime = 50.0f;
  fx.shape = engine::ParticleShape::Sphere;
  fx.radius = 0.04f;
  fx.startLifetime = {0.15f, 0.35f};
  fx.startSpeed = {0.8f, 1.8f};
  fx.startSize = {0.04f, 0.09f};
  fx.startColorA = engine::Color(1.0f, 0.92f, 0.45f);
  fx.startColorB = engine::Color(1.0f, 0.55f, 0.1f);
  fx.endColor = engine::Color(1.0f, 0.3f, 0.05f, 0.0f);
  fx.endSizeFactor = 0.3f;
  fx.blend = engine::BlendMode::Additive;
}

// Smoke and fire thrown over the wall for the charge's life.
void Blast(engine::GameObject& parent) {
  engine::GameObject& go = parent.engine().CreateGameObject("Blast", &parent.transform());
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = false;
  // Emission stops together with the charge: 40 particles at once plus 30 a second for 2 s gives
  // about 100. The last ones may linger up to 0.9 s more.
  fx.duration = Tnt::kLife;
  fx.rateOverTime = 30.0f;
  fx.bursts = {{0.0f, 40}};
  fx.shape = engine::ParticleShape::Sphere;
  // 0.6 * 0.8 = 0.48, so particles start inside the blast volume's half size and drift outwards.
  fx.radius = kHalfSize * 0.8f;
  fx.startLifetime = {0.4f, 0.9f};
  fx.startSpeed = {0.5f, 2.0f};
  fx.startSize = {0.2f, 0.45f};
  fx.startColorA = engine::Color(1.0f, 0.7f, 0.2f);
  fx.startColorB = engine::Color(0.45f, 0.42f, 0.40f);
  fx.endColor = engine::Color(0.3f, 0.3f, 0.3f, 0.0f);
  fx.endSizeFactor = 1.6f;
  fx.drag = 1.5f;
}

}  // namespace

engine::Prefab Charge() {
  return engine::Prefab{"Tnt", [](engine::GameObject& root) {
    // Static, so the three materials are made with the first charge and shared by later ones.
    static const auto red = engine::Material::Lit(engine::Color(0.82f, 0.12f, 0.10f), "Charge red");
    static const auto band = engine::Material::Lit(engine::Color(0.18f, 0.18f, 0.20f), "Charge band");
    static const auto fuse = engine::Material::Lit(engine::Color(0.92f, 0.86f, 0.70f), "Charge fuse");
    for (float x : {-0.16f, 0.0f, 0.16f})
      Part(root, "Stick", engine::Primitives::Cylinder(14), red, {x, 0.0f, 0.0f}, {0.16f, 0.3f, 0.16f});
    Part(root, "Band", engine::Primitives::Box(), band, {0.0f, 0.0f, 0.0f}, {0.52f, 0.1f, 0.2f});
    Part(root, "Fuse", engine::Primitives::Cylinder(8), fuse, {0.05f, 0.42f, 0.0f}, {0.03f, 0.14f, 0.03f}, {0, 0, -20});
    // The spark sits 0.05 to the right of the fuse's centre and 0.14 above it, on the side the -20
    // degree tilt leans to. Move the two together.
    Spark(root, {0.1f, 0.56f, 0.0f});
    Blast(root);
    // A kinematic body: the wall's cubes are static, and a volume only
    // meets static colliders through a body of its own.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    // The box is 1.2 wide and high and 0.5 deep, centred 0.35 along z, so it spans 0.10 to 0.60.
    // With the charge kStandOff in front of the wall, that is 0.25 to either side of the wall's
    // plane.
    auto& volume = root.AddComponent<engine::BoxCollider>(Vec3(kHalfSize * 2.0f, kHalfSize * 2.0f, 0.5f),
                                                          Vec3(0.0f, 0.0f, kStandOff));
    volume.SetIsTrigger(true);
    root.AddComponent<Tnt>();
  }};
}

}  // namespace cubedig::TntPrefab
