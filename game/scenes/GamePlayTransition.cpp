#include "game/scenes/GamePlayTransition.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Sell.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/flow/transition/SaveKeys.h"
#include "game/flow/transition/TransitionAnimationController.h"
#include "game/flow/transition/TransitionCoin.h"
#include "game/flow/transition/TransitionLock.h"
#include "game/flow/transition/TransitionMachine.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/run/AfterLevel.h"
#include "game/run/RunEvents.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GamePlayWorld.h"
#include "game/scenes/SceneKit.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using SceneKit::Part;
using SceneKit::Rgb;

// The journey's set stands above the wall (which reaches y = 8.6): the gate
// and its way points around y = 14, the coin bin above the gate, the
// machine on top. The camera looks along +z the whole way.
constexpr Vec3 kRigOrigin{0.0f, 12.0f, 0.0f};
constexpr Vec3 kGateCentre{0.0f, 14.0f, -0.2f};
constexpr float kGateHalfWidth = 1.5f;
constexpr float kGateHeight = 3.0f;
constexpr float kBinFloorY = 16.05f;
constexpr Vec3 kMachineCentre{0.0f, 18.95f, 0.6f};
constexpr int kLampCount = 8;
// The coins fall in the plane just in front of the gate.
constexpr float kCoinPlaneZ = -0.6f;

std::shared_ptr<engine::Material> Glow(Color c, const std::string& name) {
  auto m = engine::Material::Unlit(c, name);
  m->emission = c;
  return m;
}

std::shared_ptr<engine::Material> Glass(Color c, const std::string& name) {
  auto m = engine::Material::Lit(c, name);
  m->blend = engine::BlendMode::Alpha;
  m->doubleSided = true;
  return m;
}

GameObject& Empty(engine::Engine& e, const std::string& name, Transform* parent, Vec3 localPos) {
  GameObject& go = e.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(localPos);
  return go;
}

engine::ParticleSystem& Sparkles(GameObject& go, Color a, Color b, int count, float speed) {
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 0.0f;
  ps.bursts = {{0.0f, count}};
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSpeed = {speed * 0.5f, speed};
  ps.startSize = {0.08f, 0.2f};
  ps.startColorA = a;
  ps.startColorB = b;
  ps.gravityModifier = 0.3f;
  ps.drag = 0.8f;
  ps.endSizeFactor = 0.3f;
  ps.blend = engine::BlendMode::Additive;
  return ps;
}

// The big coin: a gold disc facing the camera with its value on it, a
// planar body that waits in the spout until the machine drops it.
std::shared_ptr<engine::Prefab> CoinTemplate() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "TransitionCoin";
  prefab->build = [](GameObject& root) {
    static const auto gold = engine::Material::Lit(Rgb(255, 196, 40), "Journey coin gold");
    static const auto rim = engine::Material::Lit(Rgb(214, 142, 20), "Journey coin rim");
    Part(root, "Rim", engine::Primitives::Cylinder(28), rim, Vec3(0.0f), {0.92f, 0.08f, 0.92f}, {90, 0, 0});
    Part(root, "Face", engine::Primitives::Cylinder(28), gold, {0, 0, -0.02f}, {0.76f, 0.09f, 0.76f}, {90, 0, 0});
    auto& coin = root.AddComponent<TransitionCoin>();
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetSimulated(false);
    // Awake on the bin's floor: the floor goes when the gate opens, and a
    // sleeping coin would hang in the air.
    body.SetSleepThreshold(0.0f);
    root.AddComponent<engine::CircleCollider2D>(0.46f);
    coin._connectRigid = &body;
    GameObject& text = root.engine().CreateGameObject("Value", &root.transform());
    text.transform().SetLocalPosition({0, 0, -0.08f});
    auto& label = text.AddComponent<engine::WorldLabel>();
    label.fontSize = 34.0f;
    label.color = Rgb(110, 60, 8);
    coin._cointext = &label;
  };
  return prefab;
}

// Where a coin bursts: a shower of gold that clears itself.
std::shared_ptr<engine::Prefab> CoinBurst() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "CoinBurst";
  prefab->build = [](GameObject& root) {
    Sparkles(root, Rgb(255, 220, 90), Rgb(255, 160, 30), 30, 3.0f);
    root.engine().Destroy(&root, 2.0f);
  };
  return prefab;
}

TransitionMachine& BuildMachine(engine::Engine& e) {
  GameObject& root = Empty(e, "TransitionMachine", nullptr, kMachineCentre);
  const auto body = engine::Material::Lit(Rgb(70, 84, 120), "Machine body");
  const auto trim = engine::Material::Lit(Rgb(40, 46, 64), "Machine trim");
  const auto socket = engine::Material::Lit(Rgb(30, 32, 40), "Lamp socket");
  const auto lamp = Glow(Rgb(255, 210, 70), "Lamp lit");
  const auto steel = engine::Material::Lit(Rgb(160, 168, 180), "Spout steel");
  Part(root, "Cabinet", engine::Primitives::Box(), body, Vec3(0.0f), {3.6f, 1.8f, 1.4f});
  Part(root, "Top", engine::Primitives::Box(), trim, {0, 1.0f, 0}, {3.9f, 0.25f, 1.6f});
  Part(root, "Panel", engine::Primitives::Box(), trim, {0, 0.2f, -0.72f}, {3.2f, 0.8f, 0.06f});
  Part(root, "Spout", engine::Primitives::Cylinder(20), steel, {0, -1.0f, -0.6f}, {0.9f, 0.2f, 0.9f});
  auto& machine = root.AddComponent<TransitionMachine>();
  // The gauge: a row of sockets on the panel, each with its lamp.
  const float step = 3.0f / static_cast<float>(kLampCount);
  for (int i = 0; i < kLampCount; ++i) {
    const float x = -1.5f + step * (static_cast<float>(i) + 0.5f);
    Part(root, "Socket " + std::to_string(i), engine::Primitives::Box(), socket, {x, 0.2f, -0.76f},
         {step * 0.8f, 0.55f, 0.04f});
    GameObject& segment =
        Part(root, "Lamp " + std::to_string(i), engine::Primitives::Box(), lamp, {x, 0.2f, -0.79f}, {step * 0.7f, 0.45f, 0.04f});
    machine.ProgressParts.emplace_back(&segment);
  }
  GameObject& spawn = Empty(e, "CoinSpawn", &root.transform(), {0, -1.4f, kCoinPlaneZ - kMachineCentre.z});
  machine._spawnPoint = &spawn.transform();
  machine._coinTemplate = CoinTemplate();
  return machine;
}

// The glass bin under the spout: its floor is the gate's bar, so the coins
// rest there while the level is played and fall when the gate opens.
void BuildBin(engine::Engine& e, GameObject& unlockVisual) {
  GameObject& bin = Empty(e, "CoinBin", nullptr, {0, kBinFloorY, kCoinPlaneZ});
  const auto glass = Glass(Color(0.75f, 0.88f, 1.0f, 0.22f), "Bin glass");
  const auto frame = engine::Material::Lit(Rgb(40, 46, 64), "Bin frame");
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = Part(bin, side < 0 ? "LeftWall" : "RightWall", engine::Primitives::Box(), frame,
                            {side * 1.55f, 0.8f, 0}, {0.12f, 1.6f, 0.5f});
    wall.AddComponent<engine::BoxCollider2D>(engine::Vec2(1.0f, 1.0f));
  }
  Part(bin, "Glass", engine::Primitives::Box(), glass, {0, 0.8f, 0.3f}, {3.1f, 1.6f, 0.04f});
  GameObject& floor = Part(unlockVisual, "BinFloor", engine::Primitives::Box(), frame,
                           {0, kBinFloorY - kGateCentre.y, kCoinPlaneZ - kGateCentre.z}, {3.2f, 0.14f, 0.5f});
  floor.AddComponent<engine::BoxCollider2D>(engine::Vec2(1.0f, 1.0f));
}

TransitionLock& BuildGate(engine::Engine& e, engine::Animator*& anim) {
  GameObject& gate = Empty(e, "TransitionLock", nullptr, kGateCentre);
  const auto frame = engine::Material::Lit(Rgb(92, 70, 150), "Gate frame");
  const auto wing = engine::Material::Lit(Rgb(150, 118, 230), "Gate wing");
  const auto bolt = engine::Material::Lit(Rgb(255, 196, 40), "Gate padlock");
  const auto dark = engine::Material::Unlit(Rgb(14, 12, 30), "Tunnel dark");
  const float w = kGateHalfWidth, h = kGateHeight;
  Part(gate, "LeftPost", engine::Primitives::Box(), frame, {-w - 0.2f, 0, 0}, {0.4f, h + 0.4f, 0.5f});
  Part(gate, "RightPost", engine::Primitives::Box(), frame, {w + 0.2f, 0, 0}, {0.4f, h + 0.4f, 0.5f});
  Part(gate, "Lintel", engine::Primitives::Box(), frame, {0, h * 0.5f + 0.3f, 0}, {2 * w + 0.8f, 0.4f, 0.5f});
  Part(gate, "Sill", engine::Primitives::Box(), frame, {0, -h * 0.5f - 0.3f, 0}, {2 * w + 0.8f, 0.4f, 0.5f});
  // Behind the wings: the mouth of the tunnel the head goes into.
  Part(gate, "Tunnel", engine::Primitives::Box(), dark, {0, 0, 3.0f}, {2 * w, h, 0.1f});
  auto& lock = gate.AddComponent<TransitionLock>();
  // Each wing turns about a vertical hinge at its post: the hinge's own x
  // axis is turned upright, so the wing's (-90, 0, 0) / (90, 0, 0) swing it
  // open away from the camera.
  for (float side : {-1.0f, 1.0f}) {
    GameObject& hinge = Empty(e, side < 0 ? "LeftHinge" : "RightHinge", &gate.transform(), {side * w, 0, 0});
    hinge.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& pivot = Empty(e, side < 0 ? "LeftGate" : "RightGate", &hinge.transform(), Vec3(0.0f));
    // In the hinge's turned frame, world +x is local -y.
    Part(pivot, "Wing", engine::Primitives::Box(), wing, {0, side * 0.5f * w, 0}, {h, w - 0.04f, 0.12f});
    (side < 0 ? lock.LeftGate : lock.RightGate) = &pivot.transform();
  }
  GameObject& visual = Empty(e, "UnlockVisual", &gate.transform(), Vec3(0.0f));
  Part(visual, "Padlock", engine::Primitives::Box(), bolt, {0, 0, -0.2f}, {0.7f, 0.6f, 0.2f});
  Part(visual, "Shackle", engine::Primitives::Cylinder(16), bolt, {0, 0.4f, -0.2f}, {0.45f, 0.12f, 0.45f}, {90, 0, 0});
  lock.UnlockVisual = &visual;
  GameObject& fx = Empty(e, "UnlockEffect", &gate.transform(), {0, 0, -0.4f});
  Sparkles(fx, Rgb(255, 230, 120), Rgb(200, 160, 255), 40, 2.5f);
  fx.SetActive(false);
  lock.UnlockEffect = &fx;
  anim = &gate.AddComponent<engine::Animator>();
  anim->AddBool("Trigger");
  BuildBin(e, visual);
  return lock;
}

GameObject& BuildCompleteCanvas(engine::Engine& e) {
  GameObject& canvas = SceneKit::Canvas(e, "TransitionCompleteCanvas", 40);
  GameObject& band = SceneKit::Node(e, "Band", canvas.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -370},
                                    {0, 170});
  SceneKit::Fill(band, Rgb(20, 16, 48, 170), false);
  engine::Label& title = SceneKit::TextKey(e, band.transform(), "LevelCompleteText", "Generic_LevelCompleted", 96,
                                           engine::TextAlignment::Center, Rgb(255, 206, 48));
  title.SetBold(true);
  canvas.SetActive(false);
  return canvas;
}

TransitionAnimationController& BuildController(engine::Engine& e) {
  GameObject& root = Empty(e, "TransitionAnimationController", nullptr, kRigOrigin);
  auto& c = root.AddComponent<TransitionAnimationController>();
  Transform* t = &root.transform();
  const float gateY = kGateCentre.y - kRigOrigin.y;
  c.CameraStartPosition = &Empty(e, "CameraStartPosition", t, {0, -1.0f, -30.0f}).transform();
  c.CameraPosition = &Empty(e, "CameraPosition", t, {0, gateY, -11.0f}).transform();
  c.CameraEndPosition = &Empty(e, "CameraEndPosition", t, {0, gateY, -1.2f}).transform();
  c.startPosition = &Empty(e, "StartPosition", t, {0, gateY - 2.5f, 0.6f}).transform();
  c.endPosition = &Empty(e, "EndPosition", t, {0, gateY, 0.6f}).transform();
  GameObject& holder = Empty(e, "HeadParent", t, {0, gateY - 2.5f, 0.6f});
  c.headParent = &holder.transform();
  GameObject& trailGo = Empty(e, "TrailEffect", &holder.transform(), Vec3(0.0f));
  auto& trail = trailGo.AddComponent<engine::TrailRenderer>();
  trail.time = 0.35f;
  trail.startWidth = 0.28f;
  trail.endWidth = 0.02f;
  trail.startColor = Color(1.0f, 0.78f, 0.2f, 0.85f);
  trail.endColor = Color(0.85f, 0.45f, 1.0f, 0.0f);
  trail.blend = engine::BlendMode::Alpha;
  trail.unscaledTime = true;
  trailGo.SetActive(false);
  c.TrailEffect = &trailGo;
  // The drop tube: shown once the rig hangs above the next level, and slid
  // away up after the landing.
  const auto glass = Glass(Color(0.7f, 0.9f, 1.0f, 0.18f), "Tube glass");
  GameObject& tube = Part(root, "Tube", engine::Primitives::Cylinder(32), glass, {0, gateY - 13.0f, 0.6f},
                          {2.2f, 15.5f, 2.2f});
  tube.SetActive(false);
  c.tubeObject = &tube.transform();
  c.CoinExplosionEffect = CoinBurst();
  return c;
}

// With nobody taking the journey in this scene, the next level still comes.
bool CutToTransitionScene(engine::Engine& e) {
  if (!e.HasScene(SceneNames::GamePlay_Transition)) return false;
  e.LoadScene(SceneNames::GamePlay_Transition);
  return true;
}

}  // namespace

GamePlayTransition BuildGamePlayTransition(engine::Scene& s, const GamePlayWorld& world, Upgrade& upgrade,
                                           GameManager& gm) {
  engine::Engine& e = s.engine();
  GamePlayTransition out;
  // A journey cut short by a quit left the key at 1, which would hide the
  // arm's head from then on; only a journey in flight may hold it.
  if (!TransitionAnimationController::Travelling() && PlatformPrefs::GetInt(TransitionKeys::PlayTransition, 0) != 0)
    PlatformPrefs::SetInt(TransitionKeys::PlayTransition, 0);

  if (s.name() != SceneNames::GamePlay_Transition) {
    engine::Listen(RunEvents::Of(s).transitionRequested, gm, [&e] { CutToTransitionScene(e); });
    AfterLevel::Of(s).Add(AfterLevel::kJourney, "Journey", [&e] {
      return Preloader::Transition.IsEnabled && CutToTransitionScene(e);
    });
    return out;
  }

  // The arm's templates between levels: one set per level, by level count.
  upgrade._customStickLevels = {StickUpgradeLevels{ArmTemplates::Sticks()}};

  out.machine = &BuildMachine(e);
  engine::Animator* lockAnim = nullptr;
  out.lock = &BuildGate(e, lockAnim);
  out.controller = &BuildController(e);
  out.controller->Machine = out.machine;
  out.controller->lockAnim = lockAnim;
  out.controller->gameCompleteCanvas = &BuildCompleteCanvas(e);
  if (world.sell) world.sell->_transitionMachine = out.machine;

  engine::Ref<TransitionAnimationController> controller(out.controller);
  AfterLevel::Of(s).Add(AfterLevel::kJourney, "Journey", [controller, &e] {
    if (!Preloader::Transition.IsEnabled) return false;
    if (TransitionAnimationController::Travelling()) return true;
    if (controller && controller->StartTransition()) return true;
    return CutToTransitionScene(e);
  });
  return out;
}

int RegisterGamePlayTransitionScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content) {
  return engine.RegisterScene(SceneNames::GamePlay_Transition,
                              [content](engine::Scene& s) { BuildGamePlayScene(s, *content); });
}

}  // namespace cubedig
