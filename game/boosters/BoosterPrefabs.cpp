/*
 * Builds the boosters' objects from primitive meshes, materials and particle systems, and wires
 * the references their components need. Pickup, Missile, Explosion and PlainDroneLook return
 * recipes whose builder runs on a root object when the prefab is instantiated; the other public
 * functions create their objects at once. Pickup effects, missiles, the launcher and the solar
 * panel are left inactive, so whoever uses them has to switch them on. Group places children in
 * the parent's space, so a function that gets a world position sets it afterwards.
 */
#include "game/boosters/BoosterPrefabs.h"

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldLabel.h"
#include "game/boosters/BonusFX.h"
#include "game/boosters/Booster.h"
#include "game/boosters/DroneHandler.h"
#include "game/boosters/DroneHead.h"
#include "game/boosters/Missile.h"
#include "game/boosters/MissileLauncher.h"
#include "game/boosters/PowerTimer.h"
#include "game/excavator/Multyplyer.h"
#include "game/localization/Localization.h"

namespace cubedig::BoosterPrefabs {
namespace {

using engine::Color;
using engine::Vec3;
using MaterialRef = std::shared_ptr<engine::Material>;

Color Rgb(int r, int g, int b, int a = 255) {
  return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                          static_cast<uint8_t>(a));
}

MaterialRef Paint(Color c, const std::string& name) { return engine::Material::Lit(c, name); }

// Emission is the paint colour scaled by strength, so the part still shows its own hue where
// little light falls on it.
MaterialRef Glow(Color c, float strength, const std::string& name) {
  auto m = engine::Material::Lit(c, name);
  m->emission = Color(c.r * strength, c.g * strength, c.b * strength, 1.0f);
  return m;
}

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         const MaterialRef& m, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0)) {
  return engine::AddMeshPart(parent, name, std::move(mesh), m, pos, scale, euler);
}

engine::GameObject& Group(engine::Engine& e, const std::string& name, engine::Transform* parent, Vec3 pos) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(pos);
  return go;
}


// A one-shot spray of sparks.
engine::ParticleSystem& Sparks(engine::GameObject& go, int count, Color a, Color b, float speed, float size,
                               float life) {
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = false;
  // No steady rate and no loop: the only particles are the burst at time 0.
  fx.duration = life;
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, count}};
  fx.shape = engine::ParticleShape::Sphere;
  fx.radius = 0.05f;
  // Spreads are fractions of the caller's maximum: life 0.7 gives lifetimes from 0.42 to 0.7,
  // speed 1.6 gives 0.64 to 1.6.
  fx.startLifetime = {life * 0.6f, life};
  fx.startSpeed = {speed * 0.4f, speed};
  fx.startSize = {size * 0.6f, size};
  fx.startColorA = a;
  fx.startColorB = b;
  fx.endColor = Color(1, 1, 1, 0);
  fx.endSizeFactor = 0.3f;
  fx.drag = 2.0f;
  fx.blend = engine::BlendMode::Additive;
  return fx;
}

// Lifts a pickup's effect label and lets it fade: the reward reads as
// coming out of the wall.
class Rise : public engine::Component {
 public:
  void Update() override {
    // World space keeps the label rising straight up whatever rotation its parents carry. At 0.5
    // units a second it climbs 0.35 in the 0.7 seconds the effect's sparks last.
    transform().Translate({0.0f, 0.5f * time().DeltaTime(), 0.0f}, engine::Space::World);
  }
};

// Builds one effect as a child of the token. The kind callback sets the flag that tells Multyplyer
// which reward this is, and runs before the object is switched off. A null textKey leaves the
// label's text unset here.
engine::GameObject& Effect(engine::Engine& e, engine::Transform& parent, const std::string& name, Color color,
                           const char* textKey, void (*kind)(Multyplyer&)) {
  engine::GameObject& go = Group(e, name, &parent, Vec3(0));
  Sparks(go, 26, color, Color::White(), 1.6f, 0.08f, 0.7f);
  engine::GameObject& labelGo = Group(e, "Label", &go.transform(), {0.0f, 0.2f, -0.1f});
  auto& label = labelGo.AddComponent<engine::WorldLabel>();
  label.fontSize = 44.0f;
  label.pixelsPerUnit = 260.0f;
  label.color = color;
  if (textKey) label.text = Localization::GetTranslation(textKey);
  labelGo.AddComponent<Rise>();
  auto& effect = go.AddComponent<Multyplyer>();
  effect._t = &label;
  kind(effect);
  // Inactive until Booster::GetBooster releases it; left active, all five would go off with the
  // token.
  go.SetActive(false);
  return go;
}

}  // namespace

engine::Prefab Pickup() {
  return {"BoosterPickup", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            root.SetTag("Booster");
            // The trigger sits on the root, beside Booster, because GetBooster looks for the
            // collider on its own object.
            root.AddComponent<engine::SphereCollider>(0.16f).SetIsTrigger(true);
            // Look has to be the first child: Booster::Update spins and bobs children().front().
            // Putting an effect ahead of it would animate that effect and leave the token still.
            engine::GameObject& look = Group(e, "Look", &root.transform(), Vec3(0));
            Part(look, "Orb", engine::Primitives::Sphere(20, 14), Glow(Rgb(120, 230, 255), 0.9f, "Pickup orb"), Vec3(0),
                 Vec3(0.2f));
            Part(look, "Ring", engine::Primitives::Cylinder(24), Glow(Rgb(255, 214, 64), 0.7f, "Pickup ring"), Vec3(0),
                 {0.3f, 0.02f, 0.3f}, {90, 0, 0});
            Part(look, "Spark", engine::Primitives::Box(), Glow(Color::White(), 1.0f, "Pickup spark"), {0, 0, -0.1f},
                 Vec3(0.06f), {0, 0, 45});
            auto& halo = look.AddComponent<engine::ParticleSystem>();
            halo.rateOverTime = 6.0f;
            halo.startLifetime = {0.6f, 1.0f};
            halo.startSpeed = {0.1f, 0.3f};
            halo.startSize = {0.05f, 0.09f};
            halo.radius = 0.12f;
            halo.startColorA = Rgb(120, 230, 255);
            halo.startColorB = Rgb(255, 240, 160);
            halo.blend = engine::BlendMode::Additive;
            auto& booster = root.AddComponent<Booster>();
            // The index is the slot that BoostConditions scores, so the order here must match
            // Scores: fuel 0, cash 1, power 2, multiplier 3, big fuel 4.
            booster._boosters[0] = &Effect(e, root.transform(), "Fuel", Rgb(255, 120, 90), "Pickup_Fuel",
                                           [](Multyplyer& m) { m._isOil = true; });
            booster._boosters[1] = &Effect(e, root.transform(), "Cash", Rgb(255, 214, 64), nullptr,
                                           [](Multyplyer& m) { m._isCash = true; });
            booster._boosters[2] = &Effect(e, root.transform(), "Power", Rgb(255, 90, 200), "Pickup_Power",
                                           [](Multyplyer& m) { m._isPower = true; });
            booster._boosters[3] = &Effect(e, root.transform(), "Multiplier", Rgb(120, 240, 110), nullptr,
                                           [](Multyplyer& m) { m._isX = true; });
            booster._boosters[4] = &Effect(e, root.transform(), "BigFuel", Rgb(255, 150, 60), "Pickup_Fuel",
                                           [](Multyplyer& m) { m._isOil = true; });
          }};
}

engine::Prefab Missile() {
  return {"Missile", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            auto& body = root.AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, so physics forces leave the missile alone and its
            // motion comes from code, while the trigger can still report contacts.
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            root.AddComponent<engine::SphereCollider>(0.09f).SetIsTrigger(true);
            // Along the right axis: the way it flies.
            Part(root, "Body", engine::Primitives::Capsule(), Paint(Rgb(232, 236, 242), "Missile body"), Vec3(0),
                 {0.09f, 0.2f, 0.09f}, {0, 0, 90});
            Part(root, "Nose", engine::Primitives::Sphere(12, 8), Paint(Rgb(216, 65, 60), "Missile nose"),
                 {0.17f, 0, 0}, Vec3(0.085f));
            // The angle places the fin on a circle of radius 0.05 and also turns it about the
            // flight axis, so the fin keeps pointing outwards. At 90 degrees the offset is 0 in y
            // and 0.05 in z.
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
              Part(root, "Fin", engine::Primitives::Box(), Paint(Rgb(184, 50, 58), "Missile fin"),
                   {-0.14f, 0.05f * std::cos(a * 0.0174533f), 0.05f * std::sin(a * 0.0174533f)}, {0.08f, 0.06f, 0.01f},
                   {a, 0, 0});
            engine::GameObject& trail = Group(e, "Trail", &root.transform(), {-0.2f, 0, 0});
            auto& smoke = trail.AddComponent<engine::ParticleSystem>();
            smoke.rateOverTime = 60.0f;
            smoke.startLifetime = {0.25f, 0.5f};
            smoke.startSpeed = {0.05f, 0.2f};
            smoke.startSize = {0.05f, 0.09f};
            smoke.endSizeFactor = 1.8f;
            smoke.radius = 0.02f;
            smoke.startColorA = Rgb(255, 236, 190);
            smoke.startColorB = Rgb(220, 220, 220);
            smoke.endColor = Rgb(140, 140, 140, 0);
            // Puffs stay where they were emitted and so draw a trail; in local space they would
            // travel with the missile.
            smoke.worldSpace = true;
            auto& m = root.AddComponent<cubedig::Missile>();
            m.thisRigid = &body;
            // This stores the recipe; the blast object is built only when the prefab is
            // instantiated.
            m.ExplosionEffect = Explosion();
            root.SetActive(false);
          }};
}

engine::Prefab Explosion() {
  return {"MissileBlast", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            Sparks(root, 90, Rgb(255, 210, 70), Rgb(255, 110, 30), 5.0f, 0.22f, 0.9f);
            engine::GameObject& smoke = Group(e, "Smoke", &root.transform(), Vec3(0));
            // Reuses the spark setup, then overrides two fields: alpha blending, because additive
            // smoke would brighten what lies behind it, and an end factor of 2.5, so the puffs
            // swell instead of shrinking.
            auto& s = Sparks(smoke, 30, Rgb(90, 90, 96, 200), Rgb(150, 150, 150, 180), 1.5f, 0.5f, 1.8f);
            s.blend = engine::BlendMode::Alpha;
            s.endSizeFactor = 2.5f;
          }};
}

engine::Prefab PlainDroneLook() {
  return {"PlainDrone", [](engine::GameObject& root) {
            const MaterialRef body = Paint(Rgb(250, 180, 28), "Drone body");
            const MaterialRef dark = Paint(Rgb(56, 59, 64), "Drone frame");
            Part(root, "Hull", engine::Primitives::Box(), body, Vec3(0), {0.5f, 0.16f, 0.36f});
            // One arm and one rotor per side, mirrored by the sign of x: the arm is centred at
            // 0.24 and reaches 0.44, just past the rotor's centre at 0.4.
            for (float x : {-0.4f, 0.4f}) {
              Part(root, "Arm", engine::Primitives::Box(), dark, {x * 0.6f, 0.05f, 0}, {0.4f, 0.04f, 0.05f});
              Part(root, "Rotor", engine::Primitives::Cylinder(16), dark, {x, 0.1f, 0}, {0.34f, 0.015f, 0.34f});
            }
            Part(root, "Eye", engine::Primitives::Sphere(12, 8), Glow(Rgb(140, 240, 255), 0.9f, "Drone eye"),
                 {0, 0, -0.18f}, Vec3(0.09f));
            Part(root, "Bit", engine::Primitives::Cylinder(12), Paint(Rgb(190, 198, 208), "Drone bit"), {0, -0.16f, 0},
                 {0.08f, 0.1f, 0.08f});
          }};
}

engine::GameObject& Drone(engine::Transform& parent, const engine::Prefab& look, Vec3 dockPosition) {
  engine::Engine& e = parent.gameObject().engine();
  engine::GameObject& root = Group(e, "Drone", &parent, Vec3(0));
  // World position, set after parenting, so an offset on the parent does not shift the drone.
  root.transform().SetPosition(dockPosition);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  // A look without a builder falls back to the plain drone, so the drone has a model either way.
  engine::GameObject& model = e.Instantiate(look.build ? look : PlainDroneLook(), &root.transform());
  model.SetName("Model");
  // Cancels a position the look's builder gave its root, so the model sits on the drone's own
  // origin.
  model.transform().SetLocalPosition(Vec3(0));
  // The drill's reach spans from the drone's plane into the wall's.
  engine::GameObject& drill = Group(e, "Drill", &root.transform(), {0.0f, -0.05f, 0.3f});
  // Centred at z 0.3 with radius 0.2, the trigger covers z 0.1 to 0.5 from the drone's origin.
  drill.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
  auto& head = drill.AddComponent<DroneHead>();
  engine::GameObject& glow = Group(e, "DrillFX", &drill.transform(), {0, 0, -0.1f});
  auto& sparks = glow.AddComponent<engine::ParticleSystem>();
  sparks.rateOverTime = 40.0f;
  sparks.startLifetime = {0.2f, 0.4f};
  sparks.startSpeed = {0.6f, 1.4f};
  sparks.startSize = {0.03f, 0.06f};
  sparks.radius = 0.08f;
  sparks.startColorA = Rgb(255, 220, 120);
  sparks.startColorB = Rgb(255, 150, 60);
  sparks.gravityModifier = 0.3f;
  sparks.blend = engine::BlendMode::Additive;
  Part(glow, "Hot", engine::Primitives::Sphere(12, 8), Glow(Rgb(255, 170, 60), 1.0f, "Drill glow"), Vec3(0), Vec3(0.1f));
  // The glow object holds both the sparks and the hot tip, so switching this one object covers
  // both. It starts inactive.
  head.DrillFX = &glow;
  glow.SetActive(false);
  // The tank gauge above the drone, emptying as it flies.
  engine::GameObject& gauge = Group(e, "Gauge", &root.transform(), {0.0f, 0.32f, -0.05f});
  Part(gauge, "Back", engine::Primitives::Box(), Paint(Rgb(30, 34, 44), "Gauge back"), {0, 0.09f, 0.01f},
       {0.08f, 0.2f, 0.02f});
  // The group's origin is the foot of the bar: centred at 0.09 with height 0.18, the bar spans 0
  // to 0.18. Scaling the group in y therefore lowers the top alone; at 0.5 it spans 0 to 0.09.
  engine::GameObject& fill = Group(e, "Fill", &gauge.transform(), Vec3(0));
  Part(fill, "Bar", engine::Primitives::Box(), Glow(Rgb(120, 230, 90), 0.6f, "Gauge fill"), {0, 0.09f, 0},
       {0.06f, 0.18f, 0.02f});
  engine::GameObject& deplete = Group(e, "DepleteFX", &root.transform(), Vec3(0));
  Sparks(deplete, 24, Rgb(200, 200, 210), Rgb(120, 230, 255), 1.2f, 0.1f, 0.6f);
  auto& handler = root.AddComponent<DroneHandler>();
  handler.Head = &head;
  handler.Body = &body;
  handler.FillAmount = &fill.transform();
  handler.DepleteFX = &deplete;
  handler.InitialPos = dockPosition;
  handler.InitialRot = Vec3(0);
  return root;
}

engine::GameObject& Dock(engine::Transform& parent, Vec3 position) {
  engine::Engine& e = parent.gameObject().engine();
  engine::GameObject& dock = Group(e, "DroneDock", &parent, Vec3(0));
  dock.transform().SetPosition(position);
  Part(dock, "Pad", engine::Primitives::Cylinder(24), Paint(Rgb(70, 76, 88), "Dock pad"), {0, -0.28f, 0},
       {0.6f, 0.04f, 0.6f});
  Part(dock, "Lamp", engine::Primitives::Cylinder(24), Glow(Rgb(120, 230, 90), 0.7f, "Dock lamp"), {0, -0.255f, 0},
       {0.42f, 0.01f, 0.42f});
  Part(dock, "Post", engine::Primitives::Box(), Paint(Rgb(56, 59, 64), "Dock post"), {0, -0.8f, 0.1f},
       {0.08f, 1.0f, 0.08f});
  return dock;
}

MissileLauncher& Launcher(engine::Engine& e, Vec3 position, bool facesLeft, engine::Transform* cameraTarget) {
  const MaterialRef olive = Paint(Rgb(96, 112, 70), "Launcher olive");
  const MaterialRef dark = Paint(Rgb(56, 59, 64), "Launcher dark");
  engine::GameObject& root = e.CreateGameObject("MissileLauncher");
  root.transform().SetPosition(position);
  // The parts are built facing +x; turning the root takes the barrel and launch point along, so
  // the offsets below serve both sides.
  if (facesLeft) root.transform().SetEulerAngles({0, 180, 0});
  // On a stand: the level shot then crosses the wall's lower rows.
  Part(root, "Stand", engine::Primitives::Box(), dark, {0, -0.5f, 0.1f}, {0.3f, 1.0f, 0.3f});
  Part(root, "Base", engine::Primitives::Box(), olive, {0, 0.15f, 0}, {0.9f, 0.3f, 0.6f});
  Part(root, "Turret", engine::Primitives::Cylinder(20), dark, {0, 0.36f, 0}, {0.5f, 0.12f, 0.5f});
  engine::GameObject& barrel = Group(e, "Barrel", &root.transform(), {0, 0.5f, 0});
  Part(barrel, "Tube", engine::Primitives::Box(), olive, {0.3f, 0, 0}, {0.8f, 0.22f, 0.26f});
  Part(barrel, "Mouth", engine::Primitives::Box(), dark, {0.71f, 0, 0}, {0.04f, 0.18f, 0.2f});
  // Sits just past the mouth, whose front face is at 0.73. As a child of the barrel it follows
  // when the barrel is turned.
  engine::GameObject& point = Group(e, "LaunchPoint", &barrel.transform(), {0.8f, 0, 0});
  auto& launcher = root.AddComponent<MissileLauncher>();
  launcher.Barrel = &barrel.transform();
  launcher.LaunchPoint = &point.transform();
  launcher.missile = Missile();
  launcher.CameraTarget = cameraTarget;
  root.SetActive(false);
  return launcher;
}

engine::GameObject& SolarPanel(engine::Transform& parent, Vec3 localPosition) {
  engine::Engine& e = parent.gameObject().engine();
  engine::GameObject& root = Group(e, "SolarPanel", &parent, localPosition);
  Part(root, "Post", engine::Primitives::Box(), Paint(Rgb(140, 146, 156), "Solar post"), {0, 0.6f, 0},
       {0.08f, 1.2f, 0.08f});
  // The frame and cells hang from this group, so the 35-degree tilt is set once and the post stays
  // upright.
  engine::GameObject& tilt = Group(e, "Panel", &root.transform(), {0, 1.25f, 0});
  tilt.transform().SetLocalEulerAngles({-35, 0, 0});
  Part(tilt, "Frame", engine::Primitives::Box(), Paint(Rgb(190, 196, 206), "Solar frame"), Vec3(0), {1.3f, 0.05f, 0.8f});
  const MaterialRef cell = Glow(Rgb(44, 70, 150), 0.35f, "Solar cell");
  // Four columns 0.313 apart and two rows 0.36 apart, centred on the frame: columns run from -0.47
  // to about 0.47, and a cell width of 0.29 leaves gaps of 0.023.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      Part(tilt, "Cell", engine::Primitives::Box(), cell, {-0.47f + 0.313f * i, 0.03f, -0.18f + 0.36f * j},
           {0.29f, 0.02f, 0.33f});
  root.SetActive(false);
  return root;
}

engine::GameObject& BonusSparkle(engine::Engine& e) {
  engine::GameObject& go = e.CreateGameObject("BonusFX");
  auto& fx = Sparks(go, 0, Rgb(255, 230, 90), Color::White(), 1.2f, 0.07f, 0.6f);
  // Sparks supplies the look and a zero rate; with no bursts and no play on awake, the system
  // emits nothing until code asks it to.
  fx.bursts.clear();
  fx.looping = false;
  fx.playOnAwake = false;
  auto& bonus = go.AddComponent<BonusFX>();
  bonus._FX = &fx;
  return go;
}

engine::GameObject& PowerTimerObject(engine::Engine& e) {
  engine::GameObject& go = e.CreateGameObject("PowerTimer");
  auto& label = go.AddComponent<engine::WorldLabel>();
  label.fontSize = 56.0f;
  label.pixelsPerUnit = 240.0f;
  label.color = Rgb(255, 110, 210);
  engine::GameObject& start = Group(e, "PowerStart", &go.transform(), Vec3(0));
  auto& s = Sparks(start, 50, Rgb(255, 90, 200), Color::White(), 2.5f, 0.1f, 0.8f);
  s.playOnAwake = false;
  // Made at the top level, unlike the start burst, so it does not move or switch off with the
  // timer object.
  engine::GameObject& finish = e.CreateGameObject("PowerFinish");
  auto& f = Sparks(finish, 30, Rgb(200, 200, 220), Rgb(255, 90, 200), 1.5f, 0.08f, 0.6f);
  f.playOnAwake = false;
  auto& timer = go.AddComponent<PowerTimer>();
  timer._t = &label;
  timer._start = &s;
  timer._finish = &f;
  return go;
}

}  // namespace cubedig::BoosterPrefabs
