/*
 * Turns a finished chain arm into a carriage on a rail, adding the objects and components in code.
 * Dress wraps a prefab's build function so that Fit runs straight after it. Fit ties the base to a
 * fixed anchor through a joint and hands that joint to two components: RailsXConstraint, which
 * moves the base within the joint's limit, and RailSizeHandler, which sets the limit from the
 * length stage and shows the matching pieces. The helpers above Fit make the nodes, boxes and
 * sparkle.
 */
#include "game/level/rails/RailArm.h"

#include <memory>
#include <string>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/level/rails/RailSizeHandler.h"
#include "game/level/rails/RailsXConstraint.h"

namespace cubedig::RailArm {

namespace {

using engine::Vec3;

struct Look {
  std::shared_ptr<engine::Material> rail = engine::Material::Lit(engine::Color(0.62f, 0.64f, 0.68f), "Rail steel");
  std::shared_ptr<engine::Material> sleeper = engine::Material::Lit(engine::Color(0.45f, 0.30f, 0.18f), "Rail sleeper");
  std::shared_ptr<engine::Material> post = engine::Material::Lit(engine::Color(0.30f, 0.31f, 0.33f), "Rail post");
  std::shared_ptr<engine::Material> stop = engine::Material::Lit(engine::Color(0.86f, 0.20f, 0.16f), "Rail stop");
};

// Built on the first call and shared by every arm afterwards, so changing one of these materials
// changes all rails.
const Look& Paint() {
  static const Look l;
  return l;
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, Vec3 pos) {
  engine::GameObject& go = parent.engine().CreateGameObject(name, &parent.transform());
  go.SetLayer(parent.layer());
  go.transform().SetLocalPosition(pos);
  return go;
}

void Box(engine::GameObject& parent, const std::string& name, const std::shared_ptr<engine::Material>& m, Vec3 pos,
         Vec3 size) {
  engine::GameObject& go = Node(parent, name, pos);
  go.transform().SetLocalScale(size);
  go.AddComponent<engine::MeshFilter>(engine::Primitives::Box());
  go.AddComponent<engine::MeshRenderer>(m);
}

// Sleepers and a post under one section of rail, from x0 towards the wall.
void Section(engine::GameObject& parent, float x0) {
  const Look& l = Paint();
  // Centres lie at 1/6, 3/6 and 5/6 of the section: for x0 = 0 at -0.4, -1.2 and -2.0. The 0.8
  // spacing therefore carries on unbroken into the next section, whose first sleeper is at -2.8.
  for (int i = 0; i < 3; ++i)
    Box(parent, "Sleeper", l.sleeper, {x0 - kSection * (static_cast<float>(i) + 0.5f) / 3.0f, -0.08f, 0.0f},
        {0.12f, 0.06f, 0.55f});
  Box(parent, "Post", l.post, {x0 - kSection * 0.5f, -0.32f, 0.0f}, {0.1f, 0.44f, 0.1f});
}

// A short gold and white burst over the carriage.
engine::GameObject& Sparkle(engine::GameObject& parent) {
  engine::GameObject& go = Node(parent, "RailFX", {0.0f, 0.3f, 0.0f});
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = false;
  fx.duration = 1.2f;
  // No steady stream: the particles come from the two bursts alone, 36 at once and 20 a quarter of
  // a second later.
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 36}, {0.25f, 20}};
  fx.shape = engine::ParticleShape::Hemisphere;
  fx.radius = 0.6f;
  fx.startLifetime = {0.6f, 1.2f};
  fx.startSpeed = {1.5f, 3.0f};
  fx.startSize = {0.12f, 0.28f};
  fx.startColorA = engine::Color(1.0f, 0.84f, 0.25f);
  fx.startColorB = engine::Color::White();
  fx.endColor = engine::Color(1.0f, 0.6f, 0.15f, 0.0f);
  fx.endSizeFactor = 0.4f;
  fx.gravityModifier = 0.05f;
  fx.drag = 1.0f;
  fx.blend = engine::BlendMode::Additive;
  // Stays hidden until RailSizeHandler::UpdateSize finds a newly reached stage and activates it.
  go.SetActive(false);
  return go;
}

// Looks at direct children only and returns the first match, or null.
engine::GameObject* ChildNamed(engine::GameObject& arm, const std::string& name) {
  for (engine::Transform* c : arm.transform().children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

}  // namespace

void Fit(engine::GameObject& arm) {
  engine::GameObject* base = ChildNamed(arm, "Base");
  // Checked before anything is added: the nodes made below become children of the arm too, so a
  // later count could pass without a head.
  if (!base || arm.transform().childCount() < 2) return;
  engine::Transform& head = *arm.transform().GetChild(1);
  const Look& l = Paint();
  // The rail runs level under the carriage's pivot, in the arm's plane.
  const Vec3 at = base->transform().localPosition();
  const float railY = at.y - 0.42f;

  // The rail's start: a kinematic anchor the carriage's joint is tied to.
  engine::GameObject& anchor = Node(arm, "RailAnchor", at);
  auto& anchorBody = anchor.AddComponent<engine::Rigidbody>();
  anchorBody.SetIsKinematic(true);
  anchorBody.SetUseGravity(false);
  // The box is a child of the anchor, so at.y is taken off again: its centre ends up 0.12 above
  // the rail.
  Box(anchor, "Stop", l.stop, {0.55f, railY - at.y + 0.12f, 0.0f}, {0.12f, 0.3f, 0.6f});

  // A body the template already gave the base is kept with its own settings.
  if (!base->GetComponent<engine::Rigidbody>()) {
    auto& rb = base->AddComponent<engine::Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
  }
  auto& joint = base->AddComponent<engine::ConfigurableJoint>();
  joint.SetConnectedBody(&anchorBody);
  joint.SetAutoConfigureConnectedAnchor(false);
  // With both anchor points at zero, travel is measured from the anchor's pivot, which is where
  // the base stands now. RailsXConstraint reads the connected anchor and the limit for its lower
  // bound: at stage 2 that is at.x - 4.8.
  joint.SetAnchor(Vec3(0.0f));
  joint.SetConnectedAnchor(Vec3(0.0f));
  joint.SetXMotion(engine::ConfigurableJointMotion::Limited);
  joint.SetYMotion(engine::ConfigurableJointMotion::Locked);
  joint.SetZMotion(engine::ConfigurableJointMotion::Locked);
  joint.SetAngularXMotion(engine::ConfigurableJointMotion::Locked);
  joint.SetAngularYMotion(engine::ConfigurableJointMotion::Locked);
  joint.SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
  // Stage 0 travel, 0.5, as a starting value; UpdateSize replaces it with the saved stage's.
  joint.SetLinearLimit({RailSizeHandler::TravelFor(0), 0.0f, 0.0f});

  auto& carriage = base->AddComponent<RailsXConstraint>();
  carriage.Head = &head;
  carriage.Joint = &joint;
  carriage.FollowPlayer = true;
  carriage.Speed = 3.0f;

  // The track: one section long at scale 1, stretched by the handler. Its
  // first section's sleepers never go away.
  engine::GameObject& rail = Node(arm, "Rail", {at.x + 0.6f, railY, at.z});
  // Each track's centre is half a section back, so its near end sits on the node's origin. Scaling
  // the node in x then stretches it towards the wall only: at stage 2, scale 3, it reaches from 0
  // to -7.2.
  for (float z : {-0.2f, 0.2f}) Box(rail, "Track", l.rail, {-kSection * 0.5f, 0.0f, z}, {kSection, 0.07f, 0.07f});
  // A sibling of the rail, not its child, so the stretching leaves sleepers and posts unscaled.
  engine::GameObject& pieces = Node(arm, "RailPieces", {at.x + 0.6f, railY, at.z});
  Section(pieces, 0.0f);
  auto& handler = rail.AddComponent<RailSizeHandler>();
  handler.TransformToScale = &rail.transform();
  handler.JointToLimit = &joint;
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject& piece = Node(pieces, "RailPiece " + std::to_string(i), Vec3(0.0f));
    // Piece 0 starts at -2.4, after the permanent section, and piece 9 at -24. At stage a the last
    // lit piece ends where the stretched track does, as long as a is at most kPieces.
    Section(piece, -kSection * static_cast<float>(i + 1));
    handler.ObjectPerLevel.emplace_back(&piece);
  }
  // Hung on the base, so it travels with the carriage.
  handler.FX = &Sparkle(*base);
}

engine::Prefab Dress(engine::Prefab plain) {
  auto build = plain.build;
  // The order matters: Fit searches for the "Base" that build creates.
  return engine::Prefab{plain.name, [build](engine::GameObject& root) {
                          if (build) build(root);
                          Fit(root);
                        }};
}

}  // namespace cubedig::RailArm
