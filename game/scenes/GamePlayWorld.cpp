#include "game/scenes/GamePlayWorld.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/economy/UpgradeFX.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/excavator/FuelPrefabs.h"
#include "game/excavator/Sell.h"
#include "game/excavator/SellPrefabs.h"
#include "game/excavator/TreadmillController.h"
#include "game/flow/ZoningScenery.h"
#include "game/foundation/SceneryKit.h"
#include "game/foundation/Preloader.h"
#include "game/level/Cam.h"
#include "game/level/LevelOrientation.h"
#include "game/level/LevelWall.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/boards/Boards.h"
#include "game/scenes/SceneKit.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::Vec3;
using SceneKit::Paint;
using SceneKit::Part;
using SceneKit::Rgb;

struct Palette {
  std::shared_ptr<engine::Material> yellow = Paint(Rgb(250, 180, 28), "Machine yellow");
  std::shared_ptr<engine::Material> yellowDark = Paint(Rgb(206, 132, 16), "Machine shade");
  std::shared_ptr<engine::Material> rubber = Paint(Rgb(42, 44, 48), "Rubber");
  std::shared_ptr<engine::Material> steel = Paint(Rgb(140, 146, 156), "Steel");
  std::shared_ptr<engine::Material> steelDark = Paint(Rgb(84, 88, 96), "Dark steel");
  std::shared_ptr<engine::Material> glass = Paint(Rgb(120, 196, 240), "Glass");
  std::shared_ptr<engine::Material> belt = Paint(Rgb(36, 38, 42), "Belt");
  std::shared_ptr<engine::Material> tray = Paint(Rgb(70, 120, 84), "Tray green");
  std::shared_ptr<engine::Material> wood = Paint(Rgb(166, 112, 64), "Board wood");
  std::shared_ptr<engine::Material> blue = Paint(Rgb(70, 130, 230), "Blue cube");
  std::shared_ptr<engine::Material> gold = Paint(Rgb(255, 204, 40), "Coin gold");
  std::shared_ptr<engine::Material> red = Paint(Rgb(214, 58, 48), "Tank red");
};

const Palette& Colours() {
  static const Palette p;
  return p;
}

engine::GameObject& Group(engine::Engine& e, const std::string& name, engine::Transform* parent, Vec3 pos) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(pos);
  return go;
}

// The sparkle that rises from the machine when one of its machines is
// bought: a single burst of gold and white that drifts up and fades.
engine::GameObject& UpgradeSparkle(engine::Engine& e, engine::Transform& parent, const std::string& name) {
  engine::GameObject& go = Group(e, name, &parent, {0.1f, 1.4f, 0.0f});
  auto& fx = go.AddComponent<engine::ParticleSystem>();
  fx.looping = false;
  fx.duration = 1.4f;
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, 40}, {0.3f, 24}};
  fx.shape = engine::ParticleShape::Hemisphere;
  fx.radius = 1.2f;
  fx.startLifetime = {0.8f, 1.4f};
  fx.startSpeed = {1.8f, 3.6f};
  fx.startSize = {0.16f, 0.34f};
  fx.startColorA = Rgb(255, 214, 64);
  fx.startColorB = Color::White();
  fx.endColor = Rgb(255, 160, 40, 0);
  fx.endSizeFactor = 0.4f;
  fx.gravityModifier = 0.05f;
  fx.drag = 1.0f;
  fx.blend = engine::BlendMode::Additive;
  go.SetActive(false);
  return go;
}

// One effect for each machine: each keeps its own count, and a shared one
// would be switched off again by the machines whose count did not change.
void UpgradeEffects(engine::Engine& e, engine::GameObject& excavator) {
  engine::GameObject& group = Group(e, "UpgradeFX", &excavator.transform(), Vec3(0));
  for (const ItemRef& item : ItemCatalogue::Default()) {
    if (!item || item->ItemType != ItemType::Upgrade) continue;
    engine::GameObject& holder = Group(e, item->ID, &group.transform(), Vec3(0));
    auto& fx = holder.AddComponent<UpgradeFX>();
    fx.upgradeItem = item;
    fx.FX = &UpgradeSparkle(e, holder.transform(), "FX");
  }
}

// A tracked excavator body facing -x (towards the wall on its left), its
// arm mount on top. `rail` puts it on a carriage instead of tracks.
engine::GameObject& Excavator(engine::Engine& e, const std::string& name, engine::Transform& parent, Vec3 pos,
                              bool mirrored, bool rail) {
  const Palette& c = Colours();
  engine::GameObject& root = Group(e, name, &parent, pos);
  if (mirrored) root.transform().SetLocalScale({-1, 1, 1});
  // The scenery's low-poly kit: flat-cut wheels, rollers and pipes.
  namespace K = SceneryKit;
  static const auto track = engine::Primitives::Faceted(*engine::Primitives::Capsule(8, 2));
  SceneryKit::ContactShadow(root, {0.1f, 0.015f, 0.0f}, 3.4f, 2.3f, 0.5f);
  if (rail) {
    Part(root, "Carriage", K::Box(), c.steelDark, {0, 0.25f, 0}, {2.4f, 0.3f, 1.3f});
    for (float x : {-0.8f, 0.0f, 0.8f})
      Part(root, "Wheel", K::Prism(8), c.rubber, {x, 0.12f, -0.66f}, {0.3f, 0.1f, 0.3f}, {90, 0, 0});
  } else {
    Part(root, "TrackNear", track, c.rubber, {0, 0.22f, -0.5f}, {0.44f, 1.2f, 0.36f}, {0, 0, 90});
    Part(root, "TrackFar", track, c.rubber, {0, 0.22f, 0.5f}, {0.44f, 1.2f, 0.36f}, {0, 0, 90});
    // Road wheels on the track's face, and the frame over them.
    for (float x : {-0.72f, -0.24f, 0.24f, 0.72f})
      Part(root, "RoadWheel", K::Prism(8), c.steelDark, {x, 0.22f, -0.69f}, {0.26f, 0.03f, 0.26f}, {90, 0, 0});
    Part(root, "TrackFrame", K::Box(), c.yellowDark, {0, 0.47f, -0.5f}, {1.9f, 0.08f, 0.4f});
  }
  Part(root, "Body", K::Box(), c.yellow, {0.1f, 0.78f, 0}, {2.0f, 0.6f, 1.3f});
  Part(root, "BodyTrim", K::Box(), c.yellowDark, {0.1f, 0.5f, 0}, {2.04f, 0.06f, 1.34f});
  Part(root, "Counterweight", K::Box(), c.yellowDark, {0.95f, 0.88f, 0}, {0.35f, 0.6f, 1.25f});
  Part(root, "Cab", K::Box(), c.yellow, {0.35f, 1.45f, 0.15f}, {0.8f, 0.75f, 0.9f});
  Part(root, "CabRoof", K::Box(), c.yellowDark, {0.33f, 1.85f, 0.15f}, {0.92f, 0.07f, 1.0f});
  Part(root, "Window", K::Box(), c.glass, {0.0f, 1.5f, 0.15f}, {0.1f, 0.5f, 0.7f});
  Part(root, "SideWindow", K::Box(), c.glass, {0.4f, 1.52f, -0.31f}, {0.5f, 0.4f, 0.02f});
  Part(root, "Mount", K::Prism(8), c.steelDark, {-0.7f, 1.2f, -0.3f}, {0.5f, 0.35f, 0.5f});
  Part(root, "Exhaust", K::Prism(6), c.steelDark, {0.75f, 1.35f, 0.45f}, {0.1f, 0.35f, 0.1f});
  Part(root, "Beacon", K::Pebble(), c.red, {0.6f, 1.95f, 0.45f}, Vec3(0.14f));
  UpgradeEffects(e, root);
  return root;
}

// The bridge the top excavator stands on: a lattice tower beside each edge
// of the wall and a truss across its top, carrying the deck. Built on the
// machine's own object, so it shows and hides with it. `top` is the
// wall's upper edge; `at` is the machine's place in the world.
void TopGantry(engine::GameObject& machine, Vec3 at, float top) {
  const Palette& c = Colours();
  const auto box = engine::Primitives::Box();
  auto local = [&](Vec3 world) { return world - at; };
  auto member = [&](const char* name, const std::shared_ptr<engine::Material>& paint, Vec3 a, Vec3 b,
                    float thickness, float depth) {
    // A straight bar from a to b in the plane facing the camera.
    const Vec3 mid = (a + b) * 0.5f;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx) * 57.2957795f;
    Part(machine, name, box, paint, local(mid), {length, thickness, depth}, {0, 0, angle});
  };
  const float z = at.z;               // the towers and the truss stand in the machine's plane
  const float front = z - 0.17f;      // bracing on the face the camera sees
  const float towerX = 4.45f, halfWidth = 0.14f;
  const float chordTop = top - 0.06f, chordBottom = top - 0.62f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * towerX;
    member("TowerPostInner", c.yellowDark, {x - side * halfWidth, 0, z}, {x - side * halfWidth, chordTop, z}, 0.1f, 0.3f);
    member("TowerPostOuter", c.yellowDark, {x + side * halfWidth, 0, z}, {x + side * halfWidth, chordTop, z}, 0.1f, 0.3f);
    // Zig-zag bracing, one bay after another up to the truss.
    const int bays = 6;
    const float bay = chordBottom / bays;
    for (int i = 0; i < bays; ++i) {
      const float flip = (i % 2 == 0) ? 1.0f : -1.0f;
      member("TowerBrace", c.steelDark, {x - flip * halfWidth, bay * i, front},
             {x + flip * halfWidth, bay * (i + 1), front}, 0.07f, 0.04f);
    }
    Part(machine, "TowerFoot", box, c.steelDark, local({x, 0.04f, z}), {0.56f, 0.08f, 0.5f});
  }
  // The truss: two chords, posts at the bay ends and one diagonal per bay.
  const float span = 2.0f * (towerX + halfWidth);
  member("TrussTop", c.yellowDark, {-span / 2, chordTop, z}, {span / 2, chordTop, z}, 0.12f, 0.34f);
  member("TrussBottom", c.yellowDark, {-span / 2, chordBottom, z}, {span / 2, chordBottom, z}, 0.12f, 0.34f);
  const int bays = 6;
  const float inner = 2.0f * (towerX - halfWidth), step = inner / bays;
  for (int i = 0; i < bays; ++i) {
    const float x0 = -inner / 2 + step * i, x1 = x0 + step;
    if (i > 0) member("TrussPost", c.steelDark, {x0, chordBottom, front}, {x0, chordTop, front}, 0.07f, 0.04f);
    const bool rising = i < bays / 2;  // the diagonals lean towards the middle, as a bridge's do
    member("TrussBrace", c.steelDark, {x0, rising ? chordBottom : chordTop, front},
           {x1, rising ? chordTop : chordBottom, front}, 0.07f, 0.04f);
  }
}

engine::Transform& Spot(engine::Engine& e, const std::string& name, engine::Transform& parent, Vec3 pos,
                        Vec3 euler = Vec3(0)) {
  engine::GameObject& go = Group(e, name, &parent, pos);
  go.transform().SetLocalEulerAngles(euler);
  return go.transform();
}

// A belt on the floor beside the tray that pushes stray cubes back to it.
TreadmillController& Belt(engine::Engine& e, const std::string& name, float x, bool right) {
  engine::GameObject& go = e.Instantiate(SellPrefabs::Treadmill(right, 3.0f, 5), {x, 0.0f, -0.3f}, engine::Rotation::Identity());
  go.SetName(name);
  return *go.GetComponent<TreadmillController>();
}

Sell& SellingTray(engine::Engine& e, engine::Transform& layout) {
  const Palette& c = Colours();
  engine::GameObject& tray = Group(e, "SellZone", nullptr, {0, 0, 0});
  SceneryKit::ContactShadow(tray, {0, 0.012f, 0.1f}, 9.6f, 2.4f, 0.45f);
  Part(tray, "Bed", SceneryKit::Box(), c.tray, {0, 0.03f, 0}, {8.6f, 0.06f, 1.5f});
  Part(tray, "LipFront", SceneryKit::Box(), c.steel, {0, 0.12f, -0.78f}, {8.6f, 0.24f, 0.06f});
  Part(tray, "LipBack", SceneryKit::Box(), c.steel, {0, 0.12f, 0.78f}, {8.6f, 0.24f, 0.06f});
  // A darker rim along the front lip and corner posts: the tray reads as a
  // built bin at the wall's foot, not a green slab.
  Part(tray, "LipCap", SceneryKit::Box(), c.steelDark, {0, 0.25f, -0.78f}, {8.64f, 0.03f, 0.09f});
  for (float x : {-4.3f, 4.3f})
    for (float z : {-0.78f, 0.78f})
      Part(tray, "CornerPost", SceneryKit::Prism(6), c.steelDark, {x, 0.14f, z}, {0.12f, 0.14f, 0.12f});
  auto& trigger = tray.AddComponent<engine::BoxCollider>(Vec3(8.4f, 0.55f, 1.4f), Vec3(0, 0.3f, 0));
  trigger.SetIsTrigger(true);
  auto& sell = tray.AddComponent<Sell>();
  sell.MultiplierUpgrade = ItemCatalogue::Find("MULTIPLIER");
  sell._quater = SellPrefabs::Coin(1);
  sell._half = SellPrefabs::Coin(2);
  sell._one = SellPrefabs::Coin(3);
  sell._three = SellPrefabs::Coin(4);
  sell._five = SellPrefabs::Coin(5);
  sell._twenty = SellPrefabs::Coin(6);
  // The chute the coins pop out of; part of the mirrored layout.
  engine::GameObject& chute = Group(e, "CoinChute", &layout, {-4.9f, 0.0f, 0.0f});
  SceneryKit::ContactShadow(chute, {0, 0.014f, 0.3f}, 1.1f, 1.1f, 0.5f);
  Part(chute, "Post", SceneryKit::Prism(8), c.steelDark, {0, 0.6f, 0.3f}, {0.5f, 0.6f, 0.5f});
  Part(chute, "PostCap", SceneryKit::Prism(8), c.steel, {0, 1.16f, 0.3f}, {0.58f, 0.04f, 0.58f});
  Part(chute, "Lamp", SceneryKit::Crown(), c.gold, {0, 1.3f, 0.3f}, Vec3(0.3f));
  sell._spawnPoint = &Spot(e, "CoinSpawn", chute.transform(), {0.0f, 1.6f, 0.0f});
  return sell;
}

}  // namespace

GamePlayWorld BuildGamePlayWorld(engine::Engine& e, const std::shared_ptr<const LevelPresetSet>& presets,
                                 LevelOrientation& o) {
  const Palette& c = Colours();
  GamePlayWorld w;

  // The wall first: the camera reads the whole-level view when it starts.
  engine::GameObject& wallRoot = e.Instantiate(LevelWall::Prefab(presets));
  wallRoot.SetName("Wall");
  w.generator = wallRoot.GetComponent<MapCreatorEditor>();

  // Camera rig.
  engine::Transform& zoomedOut = Spot(e, "ZoomedOut", e.CreateGameObject("CameraPoints").transform(),
                                      {0.0f, kWallBaseY + 4.3f, -14.0f});
  engine::GameObject& camGo = e.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  w.camera = &camGo.AddComponent<engine::Camera>();
  w.camera->fieldOfView = 60.0f;
  w.camera->nearClipPlane = 0.1f;
  w.camera->farClipPlane = 300.0f;
  camGo.transform().SetPosition({Preloader::CameraConfig.x, Preloader::CameraConfig.y, Preloader::CameraConfig.z});
  w.camAnim = &camGo.AddComponent<engine::Animator>();
  for (const char* p : {"isGame", "right", "left", "top", "bottom"}) w.camAnim->AddBool(p);
  w.cam = &camGo.AddComponent<Cam>();
  w.cam->zoomedOut = &zoomedOut;
  w.cam->BasePosition = {Preloader::CameraConfig.x, Preloader::CameraConfig.y, Preloader::CameraConfig.z};

  engine::GameObject& sun = e.CreateGameObject("Directional Light");
  sun.AddComponent<engine::Light>().intensity = 0.95f;
  sun.transform().SetEulerAngles({42.0f, 28.0f, 0.0f});

  // Surroundings, mirrored per arrangement.
  engine::GameObject& level = Group(e, "LevelObject", nullptr, Vec3(0));
  engine::GameObject& sky = e.Instantiate(ZoningScenery::Sky(ZoningScenery::Day::MeadowDay), &level.transform());
  w.sky = &sky.transform();
  w.ground = &e.Instantiate(ZoningScenery::Ground(ZoningScenery::Day::MeadowDay), &level.transform());
  o._levelObject = &level.transform();

  // Floor the cubes and coins land on.
  engine::GameObject& floor = Group(e, "Floor", nullptr, {0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>(Vec3(60.0f, 1.0f, 6.0f));

  // Selling layout (mirrored and shifted for left-hand levels).
  engine::GameObject& layout = Group(e, "MapLayout", nullptr, Vec3(0));
  o._map = &layout.transform();
  w.sell = &SellingTray(e, layout.transform());
  w.leftBelt = &Belt(e, "LeftTreadmill", -5.8f, false);
  w.rightBelt = &Belt(e, "RightTreadmill", 5.8f, true);
  o._leftTreadmill = &w.leftBelt->gameObject();
  o._rightTreadmill = &w.rightBelt->gameObject();

  // Excavators and their arm bases; the arm hinges in the plane in front of the wall.
  engine::GameObject& machines = Group(e, "Excavators", nullptr, Vec3(0));
  const float top = kWallBaseY + 8.0f;
  o._rightExcavator = &Excavator(e, "RightExcavator", machines.transform(), {5.3f, 0, 1.3f}, false, false);
  o._leftExcavator = &Excavator(e, "LeftExcavator", machines.transform(), {-5.3f, 0, 1.3f}, true, false);
  o._archExcavator = &Excavator(e, "ArchExcavator", machines.transform(), {0.0f, -0.9f, 1.4f}, false, false);
  const Vec3 topAt{0.6f, top + 0.15f, 0.6f};
  o._toptExcavator = &Excavator(e, "TopExcavator", machines.transform(), topAt, false, false);
  o._railExcavator = &Excavator(e, "RailExcavator", machines.transform(), {5.3f, 0, 1.3f}, false, true);
  Part(*o._toptExcavator, "Platform", engine::Primitives::Box(), c.steel, {0.0f, -0.1f, 0.0f}, {3.0f, 0.1f, 1.6f});
  TopGantry(*o._toptExcavator, topAt, top);
  engine::GameObject& spots = Group(e, "ArmBases", nullptr, Vec3(0));
  o._rightStickTransform = &Spot(e, "RightStick", spots.transform(), {3.7f, 2.2f, 0});
  o._leftStickTransform = &Spot(e, "LeftStick", spots.transform(), {-3.7f, 2.2f, 0});
  o._archStickTransform = &Spot(e, "ArchStick", spots.transform(), {0.0f, 0.9f, 0});
  // Turned a quarter: the chain lies along the top of the wall instead of
  // hanging down through it, where the longest arms would reach the floor.
  o._topStickTransform = &Spot(e, "TopStick", spots.transform(), {0.0f, top + 0.6f, 0}, {0, 0, 90});
  // The rail runs along the foot of the wall, just above the tray.
  o._railStickTransform = &Spot(e, "RailStick", spots.transform(), {3.7f, 1.0f, 0});
  o._rightOilTankTransform = &Spot(e, "RightTank", spots.transform(), {8.2f, 0, 1.2f});
  o._leftOilTankTransform = &Spot(e, "LeftTank", spots.transform(), {-8.2f, 0, 1.2f});
  o._archOilTankTransform = &Spot(e, "ArchTank", spots.transform(), {5.4f, 0, 1.6f});
  o._topOilTankTransform = &Spot(e, "TopTank", spots.transform(), {-5.4f, 0, 1.6f});

  // The fuel tank, sized by the tank machines.
  engine::GameObject& tankRoot = e.Instantiate(FuelPrefabs::FuelTank(), {8.2f, 0, 1.2f}, engine::Rotation::Identity());
  o.OilTank = &tankRoot;
  w.tank = &tankRoot;

  // Side boards behind the wall plane and the blue decoration cube.
  // Spread so that every arrangement's boards stand outside the selling
  // tray and its belts: the one beside an edge with no belt catches what
  // falls off that edge.
  engine::GameObject& boards = Group(e, "Boards", nullptr, {0, -2.4f, 1.2f});
  boards.transform().SetLocalScale({1.3f, 0.6f, 1.0f});
  engine::GameObject& left = Part(boards, "LeftBoard", engine::Primitives::Box(), c.wood, {-7, 5.27f, 0}, {0.3f, 2.0f, 0.2f});
  engine::GameObject& right = Part(boards, "RightBoard", engine::Primitives::Box(), c.wood, {7, 5.27f, 0}, {0.3f, 2.0f, 0.2f});
  for (engine::GameObject* board : {&left, &right}) {
    // From the floor to above the board, and deep enough to hold the
    // plane loose cubes fall in (the board itself stands behind the wall).
    auto& volume = board->AddComponent<engine::BoxCollider>(Vec3(1.03f, 1.17f, 12.0f), Vec3(0.0f, -0.05f, -6.0f));
    volume.SetIsTrigger(true);
    board->AddComponent<Boards>();
  }
  o._leftBoard = &left.transform();
  o._rightBoard = &right.transform();
  engine::GameObject& blue = Part(level, "BlueCube", engine::Primitives::Box(), c.blue, {-9.5f, 0.45f, 2.2f}, Vec3(0.9f), {0, 20, 0});
  o._blueCubeObject = &blue;
  return w;
}

}  // namespace cubedig
