#include "game/excavator/ArmTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/excavator/Control.h"
#include "game/excavator/Head.h"
#include "game/excavator/MultipleSawsUpgrade.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/SceneryKit.h"

namespace cubedig::ArmTemplates {

namespace {

using engine::Vec3;

// The chain is damped and no heavier than the head, so it trails the head
// instead of swinging it about like a whip, and holds together at the two
// solver iterations the optimised game runs with.
constexpr float kHeadMass = 1.0f;
constexpr float kSegmentMass = 0.5f;
constexpr float kArmDrag = 2.0f;
constexpr float kArmAngularDrag = 6.0f;

struct Paint {
  std::shared_ptr<engine::Material> body, joint, saw, teeth, base;
};

const Paint& PlayerPaint() {
  static const Paint p{engine::Material::Lit(engine::Color(0.98f, 0.70f, 0.10f), "Arm yellow"),
                       engine::Material::Lit(engine::Color(0.22f, 0.23f, 0.25f), "Arm pin"),
                       engine::Material::Lit(engine::Color(0.72f, 0.75f, 0.79f), "Saw steel"),
                       engine::Material::Lit(engine::Color(0.35f, 0.37f, 0.40f), "Saw teeth"),
                       engine::Material::Lit(engine::Color(0.30f, 0.31f, 0.33f), "Arm base")};
  return p;
}
const Paint& RailPaint() {
  static const Paint p{engine::Material::Lit(engine::Color(0.95f, 0.45f, 0.08f), "Rail arm orange"),
                       PlayerPaint().joint, PlayerPaint().saw, PlayerPaint().teeth,
                       engine::Material::Lit(engine::Color(0.40f, 0.42f, 0.45f), "Rail carriage")};
  return p;
}
const Paint& OpponentPaint() {
  static const Paint p{engine::Material::Lit(engine::Color(0.30f, 0.52f, 0.92f), "Rival blue"),
                       PlayerPaint().joint, PlayerPaint().saw, PlayerPaint().teeth, PlayerPaint().base};
  return p;
}

void AddMesh(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, const std::shared_ptr<engine::Material>& m) {
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  go.AddComponent<engine::MeshRenderer>(m);
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& go = parent.engine().CreateGameObject(name, &parent.transform());
  go.SetLayer(Control::kArmLayer);
  return go;
}

// A visual part without physics.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         const std::shared_ptr<engine::Material>& m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0)) {
  engine::GameObject& go = Child(parent, name);
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalEulerAngles(euler);
  go.transform().SetLocalScale(scale);
  AddMesh(go, std::move(mesh), m);
  return go;
}

engine::Rigidbody& ArmBody(engine::GameObject& go, float mass) {
  auto& rb = go.AddComponent<engine::Rigidbody>();
  rb.SetMass(mass);
  rb.SetUseGravity(false);
  rb.SetDrag(kArmDrag);
  rb.SetAngularDrag(kArmAngularDrag);
  rb.SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY);
  return rb;
}

// A hinge about z between this body and the previous one, at `anchor`.
// The joint frame keeps the body's own axes, so the free (or limited) turn
// is the frame's z.
void Hinge(engine::GameObject& go, engine::Rigidbody* previous, Vec3 anchor, float limitDegrees) {
  auto& j = go.AddComponent<engine::ConfigurableJoint>();
  j.SetConnectedBody(previous);
  j.SetAnchor(anchor);
  j.SetXMotion(engine::ConfigurableJointMotion::Locked);
  j.SetYMotion(engine::ConfigurableJointMotion::Locked);
  j.SetZMotion(engine::ConfigurableJointMotion::Locked);
  j.SetAngularXMotion(engine::ConfigurableJointMotion::Locked);
  j.SetAngularYMotion(engine::ConfigurableJointMotion::Locked);
  if (limitDegrees >= 180.0f) {
    j.SetAngularZMotion(engine::ConfigurableJointMotion::Free);
  } else {
    j.SetAngularZMotion(engine::ConfigurableJointMotion::Limited);
    j.SetAngularZLimit({limitDegrees, 0.0f, 0.0f});
  }
}

// The spinning saw: a disc facing the wall with teeth round its rim.
void BuildSaw(engine::GameObject& head, const Paint& paint, const std::string& name, Vec3 pos, float radius,
              bool withAnimator) {
  engine::GameObject& saw = Child(head, name);
  saw.transform().SetLocalPosition(pos);
  Part(saw, "Disc", engine::Primitives::Cylinder(28), paint.saw, Vec3(0), {radius * 2.0f, 0.09f, radius * 2.0f},
       {90, 0, 0});
  Part(saw, "Hub", SceneryKit::Prism(8), paint.joint, {0, 0, -0.1f}, {radius * 0.6f, 0.12f, radius * 0.6f},
       {90, 0, 0});
  constexpr int kTeeth = 10;
  for (int i = 0; i < kTeeth; ++i) {
    const float a = static_cast<float>(i) * 360.0f / kTeeth;
    const float r = a * engine::Mathf::Deg2Rad;
    Part(saw, "Tooth", engine::Primitives::Box(), paint.teeth, {std::cos(r) * radius, std::sin(r) * radius, 0.0f},
         {radius * 0.32f, radius * 0.22f, 0.16f}, {0, 0, a + 30.0f});
  }
  if (!withAnimator) return;
  auto& anim = saw.AddComponent<engine::Animator>();
  anim.AddFloat("speed", 1.0f);
  auto spin = std::make_shared<engine::AnimationClip>("Spin", 0.5f, true);
  spin->AddTrack("", engine::AnimProperty::LocalEulerAngles,
                 {{0.0f, Vec3(0, 0, 0)}, {0.25f, Vec3(0, 0, -180)}, {0.5f, Vec3(0, 0, -360)}});
  anim.AddState("Spin", spin, 1.0f, "speed");
}

struct Shape {
  float reach;
  int segments;
  float thickness;
};

Shape ShapeFor(int stage) {
  const int s = std::clamp(stage, 0, kStageCount - 1);
  return {Reach(s), 3 + s / 3, 0.20f + 0.01f * static_cast<float>(s)};
}

void BuildArm(engine::GameObject& root, Shape shape, const Paint& paint, bool rail) {
  engine::Engine& e = root.engine();
  (void)e;
  root.SetLayer(Control::kArmLayer);

  // Base: the pivot the chain hangs from.
  engine::GameObject& base = Child(root, "Base");
  base.transform().SetLocalPosition({0, 0, kArmPlaneZ});
  auto& baseBody = base.AddComponent<engine::Rigidbody>();
  baseBody.SetIsKinematic(true);
  baseBody.SetUseGravity(false);
  Part(base, "Pivot", SceneryKit::Prism(8), paint.base, Vec3(0), {0.55f, 0.25f, 0.55f}, {90, 0, 0});
  if (rail)
    Part(base, "Carriage", engine::Primitives::Box(), paint.base, {0, -0.25f, 0.05f}, {0.9f, 0.25f, 0.45f});

  // Head (child 1); its place is known once the chain is laid out.
  engine::GameObject& head = Child(root, "Head");

  // The resting pose bends gently from steep to shallow, so the chain never
  // starts straight (a straight chain pulled along its length has no
  // preferred way to fold).
  const int n = shape.segments;
  const float length = shape.reach / static_cast<float>(n);
  Vec3 joint(0, 0, kArmPlaneZ);
  engine::Rigidbody* previous = &baseBody;
  std::vector<engine::Ref<engine::Rigidbody>> rigs;
  for (int i = 0; i < n; ++i) {
    const float angle = 80.0f + 70.0f * static_cast<float>(i) / static_cast<float>(std::max(1, n - 1));
    const float r = angle * engine::Mathf::Deg2Rad;
    const Vec3 dir(std::cos(r), std::sin(r), 0.0f);
    engine::GameObject& seg = Child(root, "Segment " + std::to_string(i));
    seg.transform().SetLocalPosition(joint + dir * (length * 0.5f));
    seg.transform().SetLocalEulerAngles({0, 0, angle});
    auto& rb = ArmBody(seg, kSegmentMass);
    seg.AddComponent<engine::CapsuleCollider>(shape.thickness * 0.55f, length, engine::CapsuleAxis::X);
    Hinge(seg, previous, {-length * 0.5f, 0, 0}, i == 0 ? 180.0f : 150.0f);
    Part(seg, "Beam", engine::Primitives::Box(), paint.body, Vec3(0), {length, shape.thickness, shape.thickness});
    Part(seg, "Pin", SceneryKit::Prism(8), paint.joint, {-length * 0.5f, 0, 0},
         {shape.thickness * 1.15f, shape.thickness * 1.3f, shape.thickness * 1.15f}, {90, 0, 0});
    // A hydraulic ram along the beam reads as an excavator, not a rope.
    Part(seg, "Ram", SceneryKit::Prism(6), paint.joint, {0, shape.thickness * 0.55f, 0},
         {shape.thickness * 0.3f, length * 0.35f, shape.thickness * 0.3f}, {0, 0, 90});
    rigs.emplace_back(&rb);
    previous = &rb;
    joint += dir * length;
  }

  // The head: trigger capsule along z from the arm plane into the wall.
  head.transform().SetLocalPosition(joint);
  auto& headBody = ArmBody(head, kHeadMass);
  headBody.SetConstraints(engine::kFreezePositionZ | engine::kFreezeRotation);
  // The solid sphere comes first: the body's own shape sits on the body's
  // origin, where the joint to the chain is anchored.
  head.AddComponent<engine::SphereCollider>(0.35f);
  auto& trigger = head.AddComponent<engine::CapsuleCollider>(0.7f, 2.5f, engine::CapsuleAxis::Z, Vec3(0, 0, 0.625f));
  trigger.SetIsTrigger(true);
  Hinge(head, previous, Vec3(0), 180.0f);
  Part(head, "Knuckle", SceneryKit::Crown(), paint.joint, Vec3(0), Vec3(0.6f, 0.6f, 1.2f));
  BuildSaw(head, paint, "Saw", {0, 0, 0.85f}, 0.75f, true);
  rigs.emplace_back(&headBody);

  // Extra saw heads for the saws machine, hidden until owned.
  auto& saws = head.AddComponent<MultipleSawsUpgrade>();
  saws._mainCollider = &trigger;
  auto extra = [&](const char* name, std::initializer_list<Vec3> offsets) {
    engine::GameObject& group = Child(head, name);
    for (Vec3 o : offsets) {
      BuildSaw(group, paint, "Saw Head", o, 0.45f, true);
      engine::Transform* sawHead = group.transform().GetChild(group.transform().childCount() - 1);
      auto& c = sawHead->gameObject().AddComponent<engine::CapsuleCollider>(0.7f, 2.5f, engine::CapsuleAxis::Z);
      c.SetIsTrigger(true);
      saws._heads.emplace_back(sawHead);
    }
    group.SetActive(false);
    return &group;
  };
  saws._2x = extra("2x", {Vec3(-0.55f, 0.0f, 0.85f), Vec3(0.55f, 0.0f, 0.85f)});
  saws._3x = extra("3x", {Vec3(-0.65f, -0.35f, 0.85f), Vec3(0.65f, -0.35f, 0.85f), Vec3(0.0f, 0.6f, 0.85f)});

  auto& h = head.AddComponent<Head>();
  h._rigs = rigs;
}

engine::Prefab Make(const std::string& name, Shape shape, const Paint& paint, bool rail, bool opponent) {
  return engine::Prefab{name, [shape, &paint, rail, opponent](engine::GameObject& root) {
                          BuildArm(root, shape, paint, rail);
                          if (opponent)
                            if (Head* head = Upgrade::HeadOf(&root)) head->isOpponent = true;
                        }};
}

}  // namespace

float Reach(int stage) { return 3.0f + 1.0f * static_cast<float>(std::clamp(stage, 0, kStageCount - 1)); }

engine::Prefab Stick(int stage) {
  const int s = std::clamp(stage, 0, kStageCount - 1);
  return Make("Stick " + std::to_string(s), ShapeFor(s), PlayerPaint(), false, false);
}

std::vector<engine::Prefab> Sticks() {
  std::vector<engine::Prefab> out;
  for (int s = 0; s < kStageCount; ++s) out.push_back(Stick(s));
  return out;
}

// The rail arm is one length whatever the stage (the stage lengthens its
// rail instead): long enough to reach the top of the wall from the rail at
// its foot.
engine::Prefab RailStick() { return Make("Rail Stick", ShapeFor(6), RailPaint(), true, false); }

std::vector<engine::Prefab> OpponentSticks() {
  std::vector<engine::Prefab> out;
  for (int s = 0; s < kStageCount; ++s)
    out.push_back(Make("Opponent Stick " + std::to_string(s), ShapeFor(s), OpponentPaint(), false, true));
  return out;
}

void Configure(Upgrade& upgrade) {
  upgrade._stickLevels = Sticks();
  upgrade._railsStick = RailStick();
  upgrade._opponentStickTemplates = OpponentSticks();
}

}  // namespace cubedig::ArmTemplates
