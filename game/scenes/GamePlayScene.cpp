/*
 * Loads the authored data of the main gameplay scene, then assembles the scene from it each time
 * the engine runs the builder. LoadGamePlayContent fills a GamePlayContent, RegisterGamePlayScene
 * keeps it inside the builder it hands to the engine, and BuildGamePlay does the assembly. That
 * function first creates the services and the manager object, then the world and the interface,
 * and passes the pointers it gets back into the game manager, the run state, the sound players and
 * the selling tray. The order of its steps follows from this: a part has to exist before its
 * pointer is copied or handed to a later builder.
 */
#include "game/scenes/GamePlayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/Sell.h"
#include "game/flow/FinishScreen.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/audio/SoundPlayers.h"
#include "game/audio/UIAudio.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/prestige/PrestigePanel.h"
#include "game/scenes/GamePlayDrawing.h"
#include "game/prestige/PrestigePointsCounter.h"
#include "game/scenes/GamePlayDebug.h"
#include "game/scenes/GamePlayAds.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Control.h"
#include "game/excavator/InputController.h"
#include "game/excavator/InputSwitch.h"
#include "game/run/MoveDirection.h"
#include "game/excavator/Oil.h"
#include "game/excavator/TapControl.h"
#include "game/excavator/Upgrade.h"
#include "game/flow/GameManager.h"
#include "game/run/MessageCenter.h"
#include "game/economy/OnboardingManager.h"
#include "game/flow/ZoningManager.h"
#include "game/flow/ZoningScenery.h"
#include "game/foundation/SceneNames.h"
#include "game/run/RunState.h"
#include "game/level/Cam.h"
#include "game/level/LevelOrientation.h"
#include "game/scenes/GamePlayCity.h"
#include "game/debug/CheatsManager.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/GamePlayBoosterCheats.h"
#include "game/scenes/GamePlayBoosters.h"
#include "game/scenes/GamePlayChest.h"
#include "game/scenes/GamePlayDigFx.h"
#include "game/scenes/GamePlayDuel.h"
#include "game/scenes/GamePlayRails.h"
#include "game/economy/Shop.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlaySkins.h"
#include "game/scenes/GamePlayTransition.h"
#include "game/scenes/GamePlayWorld.h"
#include "game/scenes/SceneKit.h"
#include "game/economy/ShopArt.h"
#include "game/shell/SaveProblemNotice.h"
#include "game/shell/SteamOverlayHandler.h"
#include "game/skins/DressSkins.h"
#include "game/skins/SkinHead.h"

namespace cubedig {

// Stops at the first source that fails and returns false with `error` set. By then `out` may hold
// some of the parts, but `out.presets` is assigned last, so a failed load never replaces the
// presets.
bool LoadGamePlayContent(GamePlayContent& out, std::string& error) {
  auto presets = std::make_shared<LevelPresetSet>();
  if (!LoadLevelPresets(SceneKit::ContentPath("levels/presets.json"), *presets, error)) return false;
  // An empty catalogue counts as a failed load. It is checked early because the skin missions, the
  // skins' looks and the icons below all work from it.
  if (ItemCatalogue::Default().empty()) {
    error = ItemCatalogue::LoadError();
    return false;
  }
  if (!LoadShopMenuContent(out.shop, error)) return false;
  if (!LoadChestContent(out.chest, error)) return false;
  if (!LoadSkinMissions(DefaultSkinMissionsPath(), ItemCatalogue::Default(), out.skinMissions, error)) return false;
  out.shop.skinTab = MakeSkinTab;
  // Skins carry their head models, arm paint, drone looks and icons;
  // machines their icons from the shop's art.
  DressSkins(ItemCatalogue::Default());
  // Only upgrades still without an icon get one, so an icon set earlier wins. The entries are
  // shared references, so this changes the catalogue's own items, which later go to the inventory.
  for (const ItemRef& item : ItemCatalogue::Default())
    if (item && item->ItemType == ItemType::Upgrade && !item->Icon) item->Icon = ShopArt::Icon(item->ID);
  // Filled as a mutable set and handed over as a pointer to const, so the scenes built from this
  // content share one set and can't alter it through that pointer.
  out.presets = std::move(presets);
  return true;
}

namespace {

// Builds everything in one pass. The menu, sky, ground, play button and several others may be null
// and are checked, but `hud.uiManager`, `hud.oil` and `world.sell` are dereferenced directly and
// must be there, as must the popup layer when there is a menu.
void BuildGamePlay(engine::Scene& s, const GamePlayContent& content) {
  engine::Engine& e = s.engine();
  RunState& run = RunState::Of(s);

  // Services that outlive the scene; a copy from an earlier visit stays and
  // these remove themselves.
  e.CreateGameObject("InputController").AddComponent<InputController>().dontDestroyOnLoad = true;
  e.CreateGameObject("MessageCenter").AddComponent<MessageCenter>();
  auto& inventory = e.CreateGameObject("InventoryManager").AddComponent<InventoryManager>();
  // Set before BuildGamePlaySkins runs, because the skin list is made from this same component.
  inventory.AllItems = ItemCatalogue::Default();

  // Other parts find the settings, sound and vibration players by this name.
  engine::GameObject& managerGo = e.CreateGameObject("Manager");
  auto& orientation = managerGo.AddComponent<LevelOrientation>();
  auto& upgrade = managerGo.AddComponent<Upgrade>();
  ArmTemplates::Configure(upgrade);

  // World and interface come first because the chest, boosters, digging effects and duel below
  // take pieces of one or both.
  GamePlayWorld world = BuildGamePlayWorld(e, content.presets, orientation);
  GamePlayHud hud = BuildGamePlayHud(e, content.shop);
  BuildGamePlayCity(s, hud.shop);
  BuildGamePlayChest(e, hud, world, content.chest);
  // The shop's corners and the boosted start change sides with the excavator.
  if (hud.shop.root)
    for (engine::Transform* piece : hud.shop.root->transform().children())
      if (auto* rect = piece->gameObject().GetComponent<engine::RectTransform>()) orientation._mirroredMenu.emplace_back(rect);
  if (hud.boostButton)
    if (auto* rect = hud.boostButton->GetComponent<engine::RectTransform>()) orientation._mirroredMenu.emplace_back(rect);

  auto& gm = managerGo.AddComponent<GameManager>();
  managerGo.AddComponent<OnboardingManager>();
  // The scenery cycle replaces the default sky and ground when it is on.
  auto& zoning = managerGo.AddComponent<ZoningManager>();
  zoning.Configs = ZoningScenery::DefaultCycles();
  if (world.sky) zoning.ControlElements.emplace_back(&world.sky->gameObject());
  if (world.ground) zoning.ControlElements.emplace_back(world.ground);
  auto& control = managerGo.AddComponent<Control>();
  auto& tap = managerGo.AddComponent<TapControl>();
  (void)tap;
  auto& inputSwitch = managerGo.AddComponent<InputSwitch>();
  // Both slots get the one joystick of the interface, so whichever is used, Control, the gameplay
  // sound and the oil gauge keep reading the same object.
  inputSwitch.DefaultJoystick = hud.joystick;
  inputSwitch.NewJoystick = hud.joystick;
  control._joy = hud.joystick;
  SoundPlayers sounds = BuildSoundPlayers(managerGo);
  HideSkinHeadsUnderExtraSaws(s, managerGo);
  if (hud.menu) BuildGamePlayDrawing(s, managerGo, hud.menu->transform(), world.generator);
  BuildGamePlaySkins(s, hud.shop, hud.layers, *hud.uiManager, gm, managerGo, inventory, content.skinMissions);
  // A controller about to go away pauses the run.
  managerGo.AddComponent<SteamOverlayHandler>();
  // Above every other canvas, below the balance counters: a save that
  // fails says so, once a session.
  {
    engine::GameObject& canvas = SceneKit::Canvas(e, "SaveNoticeCanvas", 100);
    auto& notice = canvas.AddComponent<SaveProblemNotice>();
    // Anchors and pivot are at the top centre, so the strip hangs from the top edge: it starts 150
    // units down and, being 96 high, ends at 246.
    engine::GameObject& panel =
        SceneKit::Node(e, "SaveNotice", canvas.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {1100, 96});
    SceneKit::Fill(panel, SceneKit::Rgb(40, 14, 14, 230), false);
    notice.panel = &panel;
    notice.text = &SceneKit::Text(e, panel.transform(), "SaveNoticeText", "", 40, engine::TextAlignment::Center,
                                  SceneKit::Rgb(255, 236, 220), {0, 0}, {1, 1}, {24, 8}, {-24, -8});
  }

  gm._menu = hud.menu;
  gm._game = hud.game;
  gm._outOf = hud.outOf;
  gm._outOfOilRv = hud.outOfOilRv;
  gm._camAnim = world.camAnim;
  gm._joy = hud.joy;
  gm.prestigePanel = hud.prestigePanel;
  // The slots around this one take null as it comes; this one asks the counter for its object,
  // which needs a counter to ask.
  if (hud.prestigeCounter) gm.prestigePointsCounter = &hud.prestigeCounter->gameObject();
  gm._finish = hud.finish;
  gm._sky = world.sky;
  gm._1 = hud.image1;
  gm._2 = hud.image2;
  gm._3 = hud.text3;
  gm._earned = hud.earned;
  if (hud.menu) BuildGamePlayDuel(e, hud.menu->transform(), *hud.layers.popups, gm);
  if (hud.shop.playButton) run.PlayButton = &hud.shop.playButton->gameObject();
  run.currentOilUI = hud.oil;
  run.Cam = world.cam;
  run.Control = &control;
  run.GameplayAudio = sounds.gameplayAudio;
  run.UIAudio = sounds.uiAudio;
  run.GameplayHaptic = sounds.haptic;
  // The haptic player is looked up in the run state at each call, not captured here, so the caller
  // gets whatever the slot holds at that moment.
  if (sounds.uiAudio) {
    sounds.uiAudio->_canvases = {hud.canvas};
    // The scene's state outlives every component of the scene.
    sounds.uiAudio->gameManagerHaptic = [&run] { return run.GameplayHaptic.Get(); };
  }
  if (sounds.gameplayAudio) sounds.gameplayAudio->_joystick = hud.joystick;
  hud.oil->joystick = hud.joystick;
  if (hud.lostFuel) hud.lostFuel->_sell = world.sell;
  world.sell->_MultiplierObject = hud.multiplier;
  world.sell->_MultiplierAnim = hud.multiplier;
  world.sell->_MultiplierText = hud.multiplierText;
  world.sell->_XText = hud.pickupMultiplier;

  BuildGamePlayBoosters(e, hud, world, gm);
  {
    // Images that belong to the arm's length: the interface's own, plus those on the length card
    // of the shop. The card's are found by the object name "Icon", so renaming that object
    // silently drops it from the list.
    std::vector<engine::Image*> lengthImages{hud.image2};
    if (Shop* shop = hud.shop.shop)
      if (engine::GameObject* card = shop->IncrementalLong.Get())
        for (engine::Image* img : card->GetComponentsInChildren<engine::Image>(true))
          if (img->gameObject().name() == "Icon") lengthImages.push_back(img);
    BuildGamePlayRails(e, upgrade, orientation, lengthImages);
  }
  BuildGamePlayDigFx(e, hud, world);

  engine::GameObject* playButton = run.PlayButton.Get();
  // The listener captures nothing and asks for the game manager at the click, so a click with no
  // manager present does nothing.
  if (playButton)
    if (auto* button = playButton->GetComponent<engine::Button>())
      button->onClick.AddListener([] {
        if (GameManager* g = GameManager::Instance()) g->StartGame();
      });
  if (hud.shop.prestigeButton)
    hud.shop.prestigeButton->onClick.AddListener([] {
      if (GameManager* g = GameManager::Instance()) g->ShowPrestigePanel();
    });
  const GamePlayDebug debug = BuildGamePlayDebug(e);
  // With the boosters' switches on, the cheat panel can hand them out.
  if (debug.cheats && Preloader::ABTestConfig.Boosters) debug.cheats->CheatRowTemplates.push_back(BoosterCheatRowPrefab());
  // Takes the manager, upgrade and world already set up. In the transition scene it replaces the
  // upgrade's custom stick levels and gives the selling tray its machine; elsewhere it only
  // registers how to leave for that scene.
  BuildGamePlayTransition(s, world, upgrade, gm);
  BuildGamePlayAds(e, hud.money, hud.prestigeCounter);
}

}  // namespace

// Lets the transition scene reuse the whole build. BuildGamePlayTransition tells the two apart by
// the scene's name.
void BuildGamePlayScene(engine::Scene& s, const GamePlayContent& content) { BuildGamePlay(s, content); }

// The builder holds its own share of the content, which therefore lives as long as the builder
// does. `content` must not be null, as it is dereferenced at each build.
int RegisterGamePlayScene(engine::Engine& engine, std::shared_ptr<const GamePlayContent> content) {
  return engine.RegisterScene(SceneNames::GamePlay, [content](engine::Scene& s) { BuildGamePlay(s, *content); });
}

}  // namespace cubedig
