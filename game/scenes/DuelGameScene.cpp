/*
 * Registers a builder for the duel scene and, when the engine runs it, assembles the whole match
 * in one pass: services, duel manager, picture, camera, the two sides, the computer's control,
 * then the interface and sounds. The helpers before the builder turn an x range, a position or a
 * side flag into scene objects, so both sides come from the same code. BuildDuel joins the parts
 * with plain pointers and event subscriptions, and ends by filling the RunState that the run's
 * parts share. The order of steps matters: what a later step points at has to be built by then.
 */
#include "game/scenes/DuelGameScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/duel/DuelCards.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/OpponentControl.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/excavator/DigFx.h"
#include "engine/ui/Image.h"
#include "game/level/Progress.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Sell.h"
#include "game/excavator/SellPrefabs.h"
#include "game/excavator/TapControl.h"
#include "game/excavator/TreadmillController.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/skins/SkinApplicator.h"
#include "game/flow/ZoningScenery.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/level/Cam.h"
#include "game/level/LevelOrientation.h"
#include "game/level/LevelWall.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/MessageCenter.h"
#include "game/run/MoveDirection.h"
#include "game/run/RunState.h"
#include "game/scenes/DuelGameHud.h"
#include "game/scenes/GamePlayAds.h"
#include "game/scenes/SceneKit.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::Vec3;
using SceneKit::Paint;
using SceneKit::Part;
using SceneKit::Rgb;

// The arm builder puts the player's arm base at (0.58, 0) and the
// opponent's at (7.3, 0); the picture stands between them, its left half
// the player's side and its right half the opponent's. The ground is sunk
// below the bases so that both arms reach the whole picture, its top
// corners included, as the card levels grow.
constexpr float kWallHalf = 4.0f;
// The trays, belts, machines and floor are placed from this height, and the picture's base stands
// 0.6 above it, at -1.4. The camera points and the opponent's bounds derive from that base, so
// they move with it. The arm bases stay at y 0, and the masts change length to fill the gap.
constexpr float kGround = -2.0f;
constexpr float kWallBaseY = kGround + 0.6f;
constexpr float kMiddle = 0.95f;  // the belts' strip between the two trays
constexpr float kBeltLean = 24.0f;  // degrees

// The position is local to `parent`, and a world position when `parent` is null.
engine::GameObject& Group(engine::Engine& e, const std::string& name, engine::Transform* parent, Vec3 pos) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(pos);
  return go;
}

// One picture of the main list, stood at the duel's place.
std::shared_ptr<const LevelPresetSet> DuelPresets(engine::Engine& e, const LevelPresetSet& all) {
  // With no pictures to pick from, an empty set comes back instead of null, and the draw is
  // skipped, since a draw over no entries has no valid index.
  auto set = std::make_shared<LevelPresetSet>();
  if (all.main.empty()) return set;
  // The drawn number is used as an index unchecked, so this relies on Range leaving out its upper
  // bound: with 5 pictures it has to give 0 to 4.
  const LevelPresetRef& pick = all.main[static_cast<size_t>(e.random().Range(0, static_cast<int>(all.main.size())))];
  // The preset is copied before its place changes, because the listed one is shared with the other
  // users of the content, and writing to it would move the picture for them as well.
  auto copy = std::make_shared<LevelPreset>(*pick);
  copy->LevelPosition = {kDuelWallX, kWallBaseY, 0.0f};
  copy->LevelPosType = LevelPosType::Arch;
  set->main = {copy};
  // Both lists hold the same copy, so the wall gets the picked picture whichever of the two it
  // reads.
  set->house = {copy};
  return set;
}

// Lays a tray over the span from `fromX` to `toX` and adds its coin chute. The player's runs from
// -0.36 to 2.99, so it is 3.35 wide and centred at 1.315; the opponent's mirrors it around 3.94,
// from 4.89 to 8.24. `fromX` must be the smaller value, or the parts get a negative width.
Sell& Tray(engine::Engine& e, const std::string& name, float fromX, float toX, bool player,
           const std::shared_ptr<engine::Material>& bed) {
  const float width = toX - fromX, mid = (fromX + toX) / 2.0f;
  engine::GameObject& tray = Group(e, name, nullptr, {mid, kGround, 0});
  Part(tray, "Bed", engine::Primitives::Box(), bed, {0, 0.03f, 0}, {width, 0.06f, 1.5f});
  const auto steel = Paint(Rgb(140, 146, 156), "Steel");
  Part(tray, "LipFront", engine::Primitives::Box(), steel, {0, 0.12f, -0.78f}, {width, 0.24f, 0.06f});
  Part(tray, "LipBack", engine::Primitives::Box(), steel, {0, 0.12f, 0.78f}, {width, 0.24f, 0.06f});
  // The sensing volume lies between the two lips, from 0.025 to 0.575 above the ground, and ends
  // 0.05 short of the tray at both sides. It shares its object with the Sell component added next.
  auto& trigger = tray.AddComponent<engine::BoxCollider>(Vec3(width - 0.1f, 0.55f, 1.4f), Vec3(0, 0.3f, 0));
  trigger.SetIsTrigger(true);
  auto& sell = tray.AddComponent<Sell>();
  sell.IsPlayer = player;
  // The argument selects a kind of coin and is not its amount: Coin(4) fills _three and Coin(6)
  // fills _twenty.
  sell._quater = SellPrefabs::Coin(1);
  sell._half = SellPrefabs::Coin(2);
  sell._one = SellPrefabs::Coin(3);
  sell._three = SellPrefabs::Coin(4);
  sell._five = SellPrefabs::Coin(5);
  sell._twenty = SellPrefabs::Coin(6);
  // Coins pop out at the far end of each side, beside its excavator.
  engine::GameObject& chute = Group(e, name + "Chute", nullptr, {player ? fromX - 0.6f : toX + 0.6f, kGround, 0});
  Part(chute, "Post", engine::Primitives::Box(), Paint(Rgb(84, 88, 96), "Dark steel"), {0, 0.6f, 0.3f},
       {0.5f, 1.2f, 0.5f});
  Part(chute, "Lamp", engine::Primitives::Sphere(16), Paint(player ? Rgb(255, 204, 40) : Rgb(86, 150, 240), "Lamp"),
       {0, 1.3f, 0.3f}, Vec3(0.3f));
  // At 1.6 above the ground and in front of the post, the spawn point keeps new coins clear of the
  // lamp, which is centred at 1.3.
  sell._spawnPoint = &Group(e, "CoinSpawn", &chute.transform(), {0, 1.6f, 0}).transform();
  return sell;
}

TreadmillController& Belt(engine::Engine& e, const std::string& name, float x, bool player) {
  // Both belts take the duel's push rule; the side's sign sends its cubes
  // towards its own tray. They lean away from each other like a roof, so
  // that cubes falling between the trays slide off even before either side
  // has a belt level, instead of piling up where both heads must dig.
  const float lean = player ? kBeltLean : -kBeltLean;
  // Half the height a leaning strip of length kMiddle covers, with the angle turned into radians:
  // sin 24 degrees is about 0.407, times 0.475 gives 0.19. Raising the centre by this much keeps
  // the lower end at ground level instead of under the floor.
  const float rise = std::sin(kBeltLean * 0.0174533f) * kMiddle / 2.0f;
  // A positive turn about z raises the right end, so the player's belt slopes down to the left,
  // towards the player's tray, and the opponent's slopes down to the right.
  engine::GameObject& go = e.Instantiate(SellPrefabs::Treadmill(true, kMiddle, 0), {x, kGround + rise, -0.3f},
                                         engine::Rotation::Euler(0.0f, 0.0f, lean));
  go.SetName(name);
  auto* belt = go.GetComponent<TreadmillController>();
  belt->IsPlayer = player;
  return *belt;
}

// A body for each arm base: tracks, cab and counterweight in the side's colour.
void Machine(engine::Engine& e, const std::string& name, Vec3 at, Color body, bool mirrored) {
  engine::GameObject& root = Group(e, name, nullptr, at);
  // The machine is modelled with its window on the -x side, which faces the picture from the
  // opponent's place on the right. The flip in x turns the window round for the player's machine
  // on the left.
  if (mirrored) root.transform().SetLocalScale({-1, 1, 1});
  const auto paint = Paint(body, name + " paint");
  const auto rubber = Paint(Rgb(42, 44, 48), "Rubber");
  const auto glass = Paint(Rgb(120, 196, 240), "Glass");
  Part(root, "TrackNear", engine::Primitives::Capsule(), rubber, {0, 0.22f, -0.5f}, {0.44f, 1.2f, 0.36f}, {0, 0, 90});
  Part(root, "TrackFar", engine::Primitives::Capsule(), rubber, {0, 0.22f, 0.5f}, {0.44f, 1.2f, 0.36f}, {0, 0, 90});
  Part(root, "Body", engine::Primitives::Box(), paint, {0.1f, 0.78f, 0}, {2.0f, 0.6f, 1.3f});
  Part(root, "Cab", engine::Primitives::Box(), paint, {0.35f, 1.45f, 0.15f}, {0.8f, 0.75f, 0.9f});
  Part(root, "Window", engine::Primitives::Box(), glass, {0.0f, 1.5f, 0.15f}, {0.1f, 0.5f, 0.7f});
}

// The column each arm's base sits on, from the ground up to the base.
void Mast(engine::Engine& e, const std::string& name, float x, Color c) {
  engine::GameObject& root = Group(e, name, nullptr, {x, kGround, -0.45f});
  const auto paint = Paint(c, name + " paint");
  // With the ground at -2 the column is 1.7 high and centred 0.85 above the ground, so it ends 0.3
  // below the arm base at y 0. The height stays positive only while kGround is below -0.3.
  Part(root, "Column", engine::Primitives::Box(), paint, {0, -kGround / 2.0f - 0.15f, 0.2f}, {0.3f, -kGround - 0.3f, 0.3f});
  Part(root, "Foot", engine::Primitives::Box(), Paint(Rgb(84, 88, 96), "Dark steel"), {0, 0.08f, 0.2f}, {0.8f, 0.16f, 0.8f});
}

// Expects `content.presets` to be set, since it is dereferenced unchecked; the content itself is
// read and not changed.
void BuildDuel(engine::Scene& s, const GamePlayContent& content) {
  engine::Engine& e = s.engine();
  RunState& run = RunState::Of(s);

  e.CreateGameObject("InputController").AddComponent<InputController>().dontDestroyOnLoad = true;
  e.CreateGameObject("MessageCenter").AddComponent<MessageCenter>();
  auto& inventory = e.CreateGameObject("InventoryManager").AddComponent<InventoryManager>();
  inventory.AllItems = ItemCatalogue::Default();

  // The duel manager first: the arms, trays and belts ask it about the duel
  // as they wake.
  engine::GameObject& duelGo = e.CreateGameObject("DuelModeManager");
  auto& duel = duelGo.AddComponent<DuelModeManager>();
  // The top level of an upgrade is the number of its prices, so adding a price to a list raises
  // that cap without a change here.
  duel.maxLengthLevel = static_cast<int>(content.shop.prices.Long.size());
  duel.maxPowerLevel = static_cast<int>(content.shop.prices.Power.size());
  duel.maxSizeLevel = static_cast<int>(content.shop.prices.Size.size());
  duel.RVUpgrades = DuelCards::RVUpgrades();
  duel.RareUpgrades = DuelCards::RareUpgrades();
  duel.NormalUpgrades = DuelCards::NormalUpgrades();

  engine::GameObject& managerGo = e.CreateGameObject("Manager");
  managerGo.AddComponent<LevelOrientation>();
  auto& upgrade = managerGo.AddComponent<Upgrade>();
  ArmTemplates::Configure(upgrade);
  // The duel manager announces an upgrade or the start, and Upgrade changes the arms in answer.
  // The handlers hold it weakly and name it as the subscription's owner, so an event raised after
  // it is gone calls nothing.
  engine::Ref<Upgrade> up(&upgrade);
  duel.OnUpgradedPlayer.Subscribe([up] { if (up) up->PlayerUpgraded(); }, &upgrade);
  duel.OnUpgradedOpponent.Subscribe([up] { if (up) up->OpponentUpgraded(); }, &upgrade);
  duel.OnDuelStarted.Subscribe([up] { if (up) up->RefreshOpponentStick(); }, &upgrade);

  // The set.
  engine::GameObject& wall = e.Instantiate(LevelWall::Prefab(DuelPresets(e, *content.presets)));
  wall.SetName("Wall");
  engine::GameObject& points = e.CreateGameObject("CameraPoints");
  // Both views stand 14 in front of the picture. The duel view is at height 2.6, the middle of a
  // picture that is 8 high from its base at -1.4; the zoomed-out one, where the camera starts, is
  // 0.3 higher.
  engine::Transform& zoomedOut = Group(e, "ZoomedOut", &points.transform(), {kDuelWallX, kWallBaseY + 4.3f, -14.0f}).transform();
  engine::Transform& duelView = Group(e, "DuelCameraPosition", &points.transform(), {kDuelWallX, kWallBaseY + 4.0f, -14.0f}).transform();
  duel.DuelCameraPosition = &duelView;
  duel.DuelSpawnPosition = &Group(e, "DuelSpawnPosition", nullptr, {7.3f, 0.0f, 0.0f}).transform();
  engine::GameObject& camGo = e.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  auto& camera = camGo.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 300.0f;
  camGo.transform().SetPosition(zoomedOut.position());
  auto& camAnim = camGo.AddComponent<engine::Animator>();
  for (const char* p : {"isGame", "right", "left", "top", "bottom"}) camAnim.AddBool(p);
  auto& cam = camGo.AddComponent<Cam>();
  cam.zoomedOut = &zoomedOut;
  cam.BasePosition = zoomedOut.position();
  cam.wall = &wall.transform();
  engine::GameObject& sun = e.CreateGameObject("Directional Light");
  sun.AddComponent<engine::Light>().intensity = 0.95f;
  sun.transform().SetEulerAngles({42.0f, 28.0f, 0.0f});
  engine::GameObject& level = Group(e, "LevelObject", nullptr, {kDuelWallX, kGround, 0});
  e.Instantiate(ZoningScenery::Sky(ZoningScenery::Day::BeachNoon), &level.transform());
  e.Instantiate(ZoningScenery::Ground(ZoningScenery::Day::BeachNoon), &level.transform());
  // The collider is 1 thick and centred 0.5 below the ground line, so its top lies exactly at the
  // height where the trays stand.
  engine::GameObject& floor = Group(e, "Floor", nullptr, {kDuelWallX, kGround - 0.5f, 0});
  floor.AddComponent<engine::BoxCollider>(Vec3(60.0f, 1.0f, 6.0f));

  // The trays reach 0.3 past the picture at both sides, from -0.36 to 8.24 overall, so that cubes
  // coming off its outer edges still fall over a tray.
  const float left = kDuelWallX - kWallHalf - 0.3f, right = kDuelWallX + kWallHalf + 0.3f;
  Sell& mine = Tray(e, "PlayerSellZone", left, kDuelWallX - kMiddle, true, Paint(Rgb(150, 110, 40), "Player tray"));
  Sell& theirs = Tray(e, "OpponentSellZone", kDuelWallX + kMiddle, right, false, Paint(Rgb(50, 86, 150), "Rival tray"));
  (void)mine;
  (void)theirs;
  Belt(e, "PlayerTreadmill", kDuelWallX - kMiddle / 2.0f, true);
  Belt(e, "OpponentTreadmill", kDuelWallX + kMiddle / 2.0f, false);
  Machine(e, "PlayerExcavator", {-1.6f, kGround, 1.3f}, Rgb(250, 180, 28), true);
  Machine(e, "OpponentExcavator", {9.5f, kGround, 1.3f}, Rgb(70, 130, 230), false);
  Mast(e, "PlayerMast", 0.58f, Rgb(206, 132, 16));
  Mast(e, "OpponentMast", 7.3f, Rgb(40, 80, 170));

  auto& opponent = e.CreateGameObject("OpponentControl").AddComponent<OpponentControl>();
  opponent._speedKf = 2.0f;
  // The bounds lie 0.3 inside the picture: x from 0.24 to 7.64 and y from -1.1 to 6.3. The upper
  // one takes the picture to be as high as it is wide.
  opponent.MinBounds = {kDuelWallX - kWallHalf + 0.3f, kWallBaseY + 0.3f};
  opponent.MaxBounds = {kDuelWallX + kWallHalf - 0.3f, kWallBaseY + 2.0f * kWallHalf - 0.3f};

  // Needs the finished duel manager, and has to come before the game manager, controls and sounds
  // below, whose fields point into the interface.
  DuelGameHud hud = BuildDuelGameHud(e, duel);
  // The player's dig throws sparks and dust, shakes on big breaks and
  // chimes at its bar's quarters, as in the plain game.
  auto& digFx = e.CreateGameObject("DigFx").AddComponent<DigFx>();
  digFx.cam = &cam;
  if (hud.progress) {
    digFx.progress = hud.progress;
    // The bar is the fill's parent, so the effect gets the whole gauge and not just its filled
    // part.
    if (hud.progress->fill) digFx.bar = hud.progress->fill->transform().parent();
  }
  BuildAdLayer(e, true);

  auto& gm = managerGo.AddComponent<GameManager>();
  auto& control = managerGo.AddComponent<Control>();
  managerGo.AddComponent<TapControl>();
  control._joy = hud.joystick;
  SoundPlayers sounds = BuildSoundPlayers(managerGo);
  // Both arms wear their skins: the player's equipped one, the computer's
  // rolled for the match.
  DressArmsAsBuilt(s, managerGo);
  gm._game = hud.game;
  gm._camAnim = &camAnim;
  gm._joy = hud.joy;
  // From here on the run's parts find the camera, the controls and the sounds through RunState;
  // code that runs earlier in the build must not count on these fields.
  run.Cam = &cam;
  run.Control = &control;
  run.joystick = hud.joystick;
  run.GameplayAudio = sounds.gameplayAudio;
  run.UIAudio = sounds.uiAudio;
  run.GameplayHaptic = sounds.haptic;
  if (sounds.uiAudio) {
    sounds.uiAudio->_canvases = {hud.canvas};
    // The haptic player is looked up at the time of the call, so a later change of the field in
    // RunState is followed.
    sounds.uiAudio->gameManagerHaptic = [&run] { return run.GameplayHaptic.Get(); };
  }
  if (sounds.gameplayAudio) sounds.gameplayAudio->_joystick = hud.joystick;
}

}  // namespace

int RegisterDuelGameScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content) {
  // The lambda's own shared pointer keeps the content alive after the caller lets go of it. The
  // picture is drawn inside the build, not at registration, so building the scene again draws
  // again.
  return engine.RegisterScene(SceneNames::DuelGame, [content](engine::Scene& s) { BuildDuel(s, *content); });
}

}  // namespace cubedig
