#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/replay/Replay.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ui/UiSystem.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/KeyArea.h"
#include "game/economy/BuyButton.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/economy/Shop.h"
#include "game/economy/UpgradesContainer.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinUnlockPopUp.h"
#include "game/excavator/Head.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Sell.h"
#include "game/excavator/Upgrade.h"
#include "game/run/UpgradeType.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/prestige/PrestigePanel.h"
#include "game/drawing/DrawingCanvas.h"
#include "game/foundation/SceneNames.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

namespace cubedig::bot {
namespace {

// Buttons of the scenes, by object name.
constexpr const char* kTitlePlay = "Play";
constexpr const char* kRunPlay = "PlayButton";
constexpr const char* kFinishContinue = "ContinueButton";
constexpr const char* kEndScreenDecline = "NoThanksButton";
// The boosters' offers: taken whenever they show, as a player grabbing a
// free reward would.
constexpr const char* kBonusOffer = "BonusLevelOffer";
constexpr const char* kBonusPlay = "BonusPlayButton";
constexpr const char* kBubble = "Bubble";
constexpr const char* kBubbleCollect = "BubbleCollectButton";
constexpr const char* kDrillBoost = "DrillBoostButton";
constexpr const char* kRenewable = "RenewableButton";
constexpr const char* kBoosterButton = "BoosterButton";
constexpr const char* kDroneButton = "DroneButton";
constexpr const char* kMachinesTab = "UpgradesButton";
constexpr const char* kPrestigeOpen = "PrestigeButton";
constexpr const char* kPrestigeTake = "PrestigeNowButton";
constexpr const char* kPrestigeDone = "PrestigeContinueButton";

// A person does not click faster than this, and the menus animate in.
constexpr double kPressInterval = 0.25;
constexpr double kTitleRetry = 1.0;

// Strictness: how long a button the bot needs may stay missing or dead
// before it gives up. The shop's widgets refresh within two frames of the
// menu's return and its tabs slide for half a second; the title menu
// settles for a moment; between a run and its menu come the out-of-fuel
// screen and the mini-game, a few seconds.
constexpr double kButtonPatience = 1.5;
constexpr double kScreenPatience = 5.0;
constexpr double kTitlePatience = 10.0;
constexpr double kMenuPatience = 30.0;
// Presses of the run's play button that start no run.
constexpr int kPlayPresses = 8;
// A room of at most nine chests with at least one key per fill never needs
// more than eight refills.
constexpr int kChestRefills = 8;
constexpr const char* kChestMoreKeys = "ChestMoreKeys";
constexpr const char* kChestNoThanks = "ChestNoThanks";

constexpr UpgradeType kUpgrades[] = {UpgradeType::Long, UpgradeType::Oil, UpgradeType::Power, UpgradeType::Size};

// The machines the bot buys, in tiers: the cheapest of the first tier that
// still has one to sell, and it saves up while that one is too dear.
// Discounts and the money multiplier pay for the upgrades that the level
// count makes dearer; tanks add fuel stages. Treadmills only bring stray
// cubes back to the tray (nearly none stray), and servos do nothing.
const std::vector<std::vector<const char*>> kMachineTiers = {
    {ItemCatalogue::DISCOUNT, ItemCatalogue::MULTIPLIER, ItemCatalogue::TANK},
    {ItemCatalogue::TREADMILL},
};

// Share of the picture's cubes the arm must reach before the bot stops
// wanting a longer one first / at all (0.94 finishes the level).
constexpr double kReachNeeded = 0.97;
constexpr float kArmReachShare = 0.9f;
// Runs on one level whose cube counts differ by at most this share hit the
// same wall.
constexpr double kPlateau = 0.015;
constexpr double kReachCoverage = 0.99;

// Prices grow with every finished level while a cube pays the same, so a
// level comes where the money of a run no longer buys what finishing needs.
// A player then takes the prestige (BotConfig::prestigeAfterRuns) when it
// buys at least the cheapest machine.
constexpr int kPrestigeMinPoints = 10;

std::string WidgetName(UpgradeType t) { return std::string("Incremental") + UpgradeKey(t); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

Bot::Bot(engine::Engine& engine, const BotConfig& config)
    : engine_(engine), config_(config), mini_(config.hitRate, config.seed) {
  sceneToken_ = engine_.sceneLoaded().Subscribe([this](engine::Scene&) {
    ++sceneLoads_;
    steering_.Reset();
    mini_.Reset();
    couldMove_ = false;
    purchaseType_ = -1;
    machine_.clear();
    machineListOpened_ = false;
    skin_.clear();
    skinListOpened_ = false;
    skinWaitSince_ = skinPopUpWaitSince_ = -1.0;
    surveyed_ = false;
    duelSince_ = -1.0;
    duelCardWaitSince_ = duelBoardWaitSince_ = duelWheelWaitSince_ = -1.0;
    titlePressed_ = false;
    cityEnteredAt_ = cityBackSince_ = -1.0;
    cityTried_.clear();
    reachStage_ = -1;
    titleWaitSince_ = playWaitSince_ = finishWaitSince_ = shopWaitSince_ = machineWaitSince_ = menuWaitSince_ =
        prestigeWaitSince_ = -1.0;
    prestigeStep_ = PrestigeStep::None;
    drawingStroke_.clear();
    drawingPlanned_ = drawingReady_ = false;
    drawingWaitSince_ = -1.0;
    lastProgress_ = engine_.time().UnscaledTimeAsDouble();
  });
}

Bot::~Bot() { engine_.sceneLoaded().Unsubscribe(sceneToken_); }

engine::VirtualInput* Bot::Pad() const {
  auto* input = engine_.GetSystem<engine::InputSystem>();
  return input ? &input->virtualInput() : nullptr;
}

void Bot::Trace(const std::string& line) const {
  if (config_.trace) std::fprintf(stderr, "[bot %.2f] %s\n", engine_.time().UnscaledTimeAsDouble(), line.c_str());
}

std::string Bot::Status() const {
  return "scene \"" + engine_.activeScene().name() + "\", " + phase_ + (inRun_ ? ", in run " + std::to_string(current_.run) : "");
}

std::vector<RunRecord> Bot::TakeRecords() {
  std::vector<RunRecord> out;
  out.swap(records_);
  return out;
}

void Bot::Fail(const std::string& what) {
  if (!failure_.empty()) return;
  failure_ = what + " (" + Status() + ")";
  Trace("stuck: " + failure_);
  if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
}

bool Bot::Await(double& since, bool ok, double now, double patience, const std::string& what) {
  if (ok) {
    since = -1.0;
    return true;
  }
  if (since < 0.0) since = now;
  if (now - since > patience) Fail(what);
  return false;
}

bool Bot::InterfaceListens() const { return engine::UiSystem::Of(engine_).dispatcherEnabled(); }

void Bot::Survey() {
  if (surveyed_) return;
  surveyed_ = true;
  finish_ = engine_.FindObjectOfType<FinishScreen>(true);
  miniGame_ = engine_.FindObjectOfType<NoGasMiniGame>(true);
  generator_ = engine_.FindObjectOfType<MapCreatorEditor>(true);
  machineList_ = engine_.FindObjectOfType<UpgradesContainer>(true);
  skinList_ = engine_.FindObjectOfType<SkinContainer>(true);
  skinPopUp_ = engine_.FindObjectOfType<SkinUnlockPopUp>(true);
  sell_ = Sell::PlayerSell(engine_);
  buttons_.clear();
  // The bonus-level offer's panel, found from its play button once: a
  // search of the scene by name every frame cost a quarter of a headless run.
  bonusOffer_ = nullptr;
  for (engine::Button* b : engine_.FindObjectsOfType<engine::Button>(true)) {
    if (b->gameObject().name() != kBonusPlay) continue;
    for (engine::Transform* t = &b->transform(); t; t = t->parent())
      if (t->gameObject().name() == kBonusOffer) bonusOffer_ = &t->gameObject();
  }
  for (engine::Button* b : engine_.FindObjectsOfType<engine::Button>(true))
    buttons_[b->gameObject().name()].emplace_back(b);
}

engine::Button* Bot::Pressable(const std::string& name) {
  Survey();
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return nullptr;
  for (const auto& ref : it->second)
    if (engine::Button* b = ref.Get(); b && b->enabled() && b->gameObject().activeInHierarchy() && b->IsInteractable())
      return b;
  return nullptr;
}

// The cubes of the picture: the wall list, or for a bonus picture (which
// the list leaves out) the wall's own cubes.
const std::vector<engine::Transform*>& Cubes(Map& map) {
  return map.blocks.empty() ? map.transform().children() : map.blocks;
}

bool Bot::PressNamed(const char* name, double now) {
  if (now < nextPress_ || !InterfaceListens()) return false;
  engine::Button* b = Pressable(name);
  if (!b) return false;
  Trace(std::string("press ") + name);
  replay::PressButton(engine_, *b);
  nextPress_ = now + kPressInterval;
  return true;
}

void Bot::Think() {
  if (failed()) return;
  const double now = engine_.time().UnscaledTimeAsDouble();
  const std::string& scene = engine_.activeScene().name();
  if (scene == "MainMenu") OnMainMenu(now);
  else if (scene == SceneNames::Drawing) OnDrawing(now);
  else if (scene == "CityBuilder") OnCity(now);
  else if (scene == "DuelGame" && GameManager::Instance()) OnDuel(*GameManager::Instance(), now);
  else if (GameManager::Instance()) OnGamePlay(now);
  else {
    // Boot, or a scene the bot has nothing to do in: hands off.
    phase_ = "waiting";
    if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
  }
}

void Bot::OnMainMenu(double now) {
  phase_ = "title menu";
  // The menu ignores input while it settles; press again until the game
  // scene starts loading. Before the first press the button must come.
  const bool ready = Pressable(kTitlePlay) && InterfaceListens();
  if (!titlePressed_ &&
      !Await(titleWaitSince_, ready, now, kTitlePatience,
             "the title menu's " + Quoted(kTitlePlay) + " button, the way into the game, cannot be pressed: " +
                 (InterfaceListens() ? script::WhyNotPressable(engine_, kTitlePlay) : "the interface ignores the pointer")))
    return;
  if (ready && now >= nextPress_) {
    PressNamed(kTitlePlay, now);
    titlePressed_ = true;
    nextPress_ = now + kTitleRetry;
  }
}

bool Bot::MenuUp(GameManager& gm) const {
  if (gm.state().canMove || gm.finised || gm.state().windowActive) return false;
  engine::GameObject* menu = gm._menu.Get();
  return !menu || menu->activeInHierarchy();
}

bool Bot::MenuReady(GameManager& gm) { return MenuUp(gm) && Pressable(kRunPlay) != nullptr; }

void Bot::OnGamePlay(double now) {
  GameManager& gm = *GameManager::Instance();
  engine::VirtualInput* pad = Pad();
  if (!pad) return;

  if (pending_ && (sceneLoads_ != pendingSceneLoads_ || MenuUp(gm))) Finalize();
  if (inRun_) Sample(gm, now);

  if (inRun_ && gm.finised) {
    ++levels_;
    EndRun("finished", now);
  }

  // The chest room covers the whole screen, result panels included.
  if (ChestRoom(now)) return;

  // Result screens first: they sit over everything else.
  Survey();
  if (FinishScreen* finish = finish_.Get(); finish && finish->isActiveAndEnabled()) {
    phase_ = "finish screen";
    pad->SetStick({0.0f, 0.0f});
    if (Await(finishWaitSince_, Pressable(kFinishContinue) && InterfaceListens(), now, kScreenPatience,
              "the finish screen is up but its " + Quoted(kFinishContinue) + " button, the way on, cannot be pressed: " +
                  script::WhyNotPressable(engine_, kFinishContinue)))
      PressNamed(kFinishContinue, now);
    return;
  }
  finishWaitSince_ = -1.0;
  if (SkinPopUp(now)) return;
  // The ad layer's eye-protection reminder: a player reads it and closes it.
  if (Pressable("EyeProtectionOk")) {
    phase_ = "eye-protection reminder";
    pad->SetStick({0.0f, 0.0f});
    PressNamed("EyeProtectionOk", now);
    return;
  }
  if (Pressable(kEndScreenDecline)) {
    phase_ = "end screen";
    pad->SetStick({0.0f, 0.0f});
    PressNamed(kEndScreenDecline, now);
    return;
  }

  // The bonus-level offer stands where the timing game would: the player
  // takes the bonus level.
  if (engine::GameObject* offer = bonusOffer_.Get(); offer && offer->activeInHierarchy()) {
    phase_ = "bonus-level offer";
    pad->SetStick({0.0f, 0.0f});
    if (Await(bonusWaitSince_, Pressable(kBonusPlay) && InterfaceListens(), now, kScreenPatience,
              "the bonus-level offer is up but its " + Quoted(kBonusPlay) + " button cannot be pressed: " +
                  script::WhyNotPressable(engine_, kBonusPlay)))
      PressNamed(kBonusPlay, now);
    return;
  }
  bonusWaitSince_ = -1.0;
  if (Pressable(kBubbleCollect)) {
    phase_ = "bubble reward";
    PressNamed(kBubbleCollect, now);
    return;
  }

  NoGasMiniGame* game = miniGame_.Get();
  if (game && game->isActiveAndEnabled() && game->isRunning) {
    phase_ = "fuel mini-game";
    pad->SetStick({0.0f, 0.0f});
    if (couldMove_ && config_.trace) TraceLeftovers();
    couldMove_ = false;
    menuWaitSince_ = -1.0;
    if (mini_.Update(*game)) {
      Trace("mini-game shot at pointer " + std::to_string(game->pointer ? game->pointer->anchoredPosition().x : 0.0f) +
            " target " + std::to_string(game->target ? game->target->anchoredPosition().x : 0.0f) + " width " +
            std::to_string(game->targetCurrSizeX));
      pad->Press(engine::InputAction::Action);
    }
    return;
  }
  mini_.Reset();

  if (gm.state().canMove) {
    menuWaitSince_ = -1.0;
    if (!inRun_ && !pending_) BeginRun(gm, now);
    else if (inRun_ && !couldMove_) {
      // Moving again after the out-of-fuel screen: the mini-game was won.
      ++current_.refills;
      lastProgress_ = now;
      Trace("refilled");
    }
    couldMove_ = true;
    // A booster or a drone on offer is taken at once; steering goes on.
    if (inRun_ && !PressNamed(kBoosterButton, now)) PressNamed(kDroneButton, now);
    if (inRun_) Steer(gm, now);
    return;
  }
  couldMove_ = false;
  pad->SetStick({0.0f, 0.0f});

  // The prestige panel marks a window open: the menu is not up while it is.
  if (prestigeStep_ != PrestigeStep::None) {
    phase_ = "prestige";
    Prestige(gm, now);
    return;
  }
  if (!MenuUp(gm)) {
    phase_ = "waiting for the menu";
    engine::GameObject* menu = gm._menu.Get();
    Await(menuWaitSince_, false, now, kMenuPatience,
          std::string("nothing to press: no run, no result screen, no mini-game, and the menu does not come back (") +
              (gm.state().windowActive ? "a window is marked open" : gm.finised ? "the level is marked finished"
                                                          : menu ? "\"" + menu->name() + "\" is inactive"
                                                                 : "no menu") +
              ")");
    return;
  }
  menuWaitSince_ = -1.0;
  if (inRun_) {
    EndRun("out-of-fuel", now);
    Finalize();
    // The report sees the banked run before the bot shops again.
    return;
  }
  if (pending_) return;
  phase_ = "prestige";
  if (Prestige(gm, now)) return;
  // Once a level, a look in at the city through the menu's tab.
  if (const int level = PlatformPrefs::GetInt("Level", 0); level != cityLevel_ && Pressable("CityBuilderButton")) {
    phase_ = "city tab";
    if (PressNamed("CityBuilderButton", now)) cityLevel_ = level;
    return;
  }
  // Between runs, with duels wanted and open: into a duel, as a player would.
  if (WantDuel()) {
    phase_ = "entering a duel";
    if (Await(duelEntryWaitSince_, Pressable("DuelButton") && InterfaceListens(), now, kScreenPatience,
              "duels are open (level " + std::to_string(PlatformPrefs::GetInt("Level", 0) + 1) +
                  ") but the menu's \"DuelButton\" cannot be pressed: " + script::WhyNotPressable(engine_, "DuelButton")))
      PressNamed("DuelButton", now);
    return;
  }
  duelEntryWaitSince_ = -1.0;
  phase_ = "machines";
  if (Machines(gm, now)) return;
  phase_ = "skins";
  if (Skins(gm, now)) return;
  phase_ = "shop";
  if (Shop(gm, now)) return;
  phase_ = "menu offers";
  if (PressNamed(kBubble, now) || PressNamed(kDrillBoost, now)) return;
  phase_ = "pressing play";
  const bool ready = Pressable(kRunPlay) && InterfaceListens();
  if (!Await(playWaitSince_, ready, now, kButtonPatience,
             "the menu is up but its " + Quoted(kRunPlay) + " button, the way into a run, cannot be pressed: " +
                 (InterfaceListens() ? script::WhyNotPressable(engine_, kRunPlay) : "the interface ignores the pointer")))
    return;
  // The solar run is a run with free fuel at first: taken when offered.
  const char* play = Pressable(kRenewable) ? kRenewable : kRunPlay;
  if (PressNamed(play, now) && ++playPresses_ > kPlayPresses)
    Fail("pressed " + Quoted(kRunPlay) + " " + std::to_string(kPlayPresses) + " times on the menu and no run started");
}

bool Bot::PressButton(engine::Button* b, const std::string& name, double now) {
  if (!b || now < nextPress_ || !InterfaceListens()) return false;
  Trace("press " + name);
  b->Press();
  nextPress_ = now + kPressInterval;
  return true;
}

bool Bot::ChestRoom(double now) {
  ChestRoomAdapter* room = ChestRoomAdapter::Kept();
  if (!room || !room->IsShown()) {
    chestWaitSince_ = -1.0;
    chestRefills_ = 0;
    inChestRoom_ = false;
    return false;
  }
  if (!inChestRoom_) {
    inChestRoom_ = true;
    ++chestRooms_;
    Trace("chest room " + std::to_string(chestRooms_));
  }
  phase_ = "chest room";
  if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
  lastProgress_ = now;
  auto usable = [](engine::Button* b) {
    return b && b->enabled() && b->gameObject().activeInHierarchy() && b->IsInteractable();
  };
  ChestRoomView* view = room->chestRoomView.Get();
  KeyArea* keys = view ? view->keyArea.Get() : nullptr;
  ChestArea* area = view ? view->chestArea.Get() : nullptr;
  engine::Button* target = nullptr;
  std::string name;
  if (keys && keys->AnyLit() && area)
    for (const auto& ref : area->chests)
      if (Chest* chest = ref.Get(); chest && chest->IsAvailable() && usable(chest->_button.Get())) {
        target = chest->_button.Get();
        name = "a chest";
        break;
      }
  if (!target && usable(room->rvButton.Get())) {
    if (chestRefills_ >= kChestRefills) {
      Fail("took more keys in the chest room " + std::to_string(chestRefills_) + " times and chests are still closed");
      return true;
    }
    target = room->rvButton.Get();
    name = kChestMoreKeys;
  }
  if (!target && usable(room->noThanksButton.Get())) {
    target = room->noThanksButton.Get();
    name = kChestNoThanks;
  }
  // Between two presses a lid is lifting or the room is about to close; a
  // room that stays up with nothing to press leaves the player stuck.
  const bool busy = target != nullptr || (area && !area->AnyAvailable()) || (keys && !keys->AnyLit());
  if (!Await(chestWaitSince_, target != nullptr || busy, now, kScreenPatience,
             "the chest room is up with a key lit and closed chests, but no chest, \"" + std::string(kChestMoreKeys) +
                 "\" or \"" + kChestNoThanks + "\" can be pressed"))
    return true;
  if (!target) {
    Await(chestIdleSince_, false, now, kMenuPatience,
          "the chest room stays up with nothing to press (no lit key, no \"" + std::string(kChestMoreKeys) +
              "\" and no \"" + kChestNoThanks + "\")");
    return true;
  }
  chestIdleSince_ = -1.0;
  if (PressButton(target, name, now) && name == kChestMoreKeys) ++chestRefills_;
  return true;
}

double Bot::ArmCoverage(GameManager& gm) {
  const int stage = PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Long), 0);
  if (stage == reachStage_) return reachCoverage_;
  Upgrade* upgrade = gm.GetComponent<Upgrade>();
  engine::GameObject* arm = upgrade ? upgrade->_currentStick.Get() : nullptr;
  MapCreatorEditor* generator = generator_.Get();
  Map* map = generator ? generator->Map() : nullptr;
  if (!arm || !map) return 0.0;
  // The head gets about nine tenths of the arm's length from its root: the
  // chain never quite straightens.
  const float reach = kArmReachShare * ArmLength(*arm);
  const engine::Vec3 base = arm->transform().position();
  steering_.SetRailTravel(RailTravel(*arm));
  int cubes = 0, within = 0;
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (engine::Transform* c : Cubes(*map)) {
    if (!c->gameObject().activeInHierarchy()) continue;
    if (!c->gameObject().CompareTag("Finish") && !c->gameObject().CompareTag("Gem")) continue;
    ++cubes;
    const engine::Vec3 p = c->position();
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    if (steering_.RootDistance(p, base) <= reach) ++within;
  }
  // Measured on a whole wall only (the menu shows one).
  reachStage_ = stage;
  reachCoverage_ = cubes > 0 ? static_cast<double>(within) / cubes : 0.0;
  Trace("arm stage " + std::to_string(stage) + " reaches " + std::to_string(within) + " of " + std::to_string(cubes) +
        " cubes (reach " + std::to_string(reach) + "; cubes x " + std::to_string(x0) + ".." + std::to_string(x1) +
        " y " + std::to_string(y0) + ".." + std::to_string(y1) + ", root " + std::to_string(base.x) + " " +
        std::to_string(base.y) + ")");
  return reachCoverage_;
}

int Bot::WantedUpgrade(GameManager& gm, cubedig::Shop& shop, int& cost) {
  // Tiers, the first with something left to buy wins. An arm that cannot
  // reach enough of the picture to finish it comes first; then the arm
  // until it reaches (nearly) all of it, and fuel: those finish a level
  // (the head eats whatever it rests on, so power and size only save
  // time); then power; then the rest.
  const double coverage = ArmCoverage(gm);
  std::vector<std::vector<UpgradeType>> tiers;
  if (coverage < kReachNeeded || armBlocked_) tiers = {{UpgradeType::Long}, {UpgradeType::Oil}, {UpgradeType::Power}, {UpgradeType::Size}};
  else if (coverage < kReachCoverage) tiers = {{UpgradeType::Long, UpgradeType::Oil}, {UpgradeType::Power}, {UpgradeType::Size}};
  else tiers = {{UpgradeType::Oil}, {UpgradeType::Power}, {UpgradeType::Size, UpgradeType::Long}};
  const int money = gm.Money();
  for (const auto& tier : tiers) {
    int best = -1, bestCost = 0;
    bool any = false;
    for (UpgradeType t : tier) {
      const int c = shop.CurrentCost(t);
      if (c < 0 || (c == 0 && !shop.IsMarkedFree(t))) continue;  // the last stage is reached
      any = true;
      if (best < 0 || c < bestCost) {
        best = static_cast<int>(t);
        bestCost = c;
      }
    }
    if (!any) continue;
    // The cheapest wanted one is too dear: save up for it.
    if (bestCost > money) return -1;
    cost = bestCost;
    return best;
  }
  return -1;
}

bool Bot::Shop(GameManager& gm, double now) {
  // The outcome of the last press: the button took the click, so the stage
  // must have gone up.
  if (purchaseType_ >= 0) {
    if (now < nextPress_) return true;
    const auto type = static_cast<UpgradeType>(purchaseType_);
    const int stage = PlatformPrefs::GetInt(UpgradeKey(type), 0);
    purchaseType_ = -1;
    if (stage == purchaseStage_) {
      Fail("pressed " + Quoted(WidgetName(type)) + " (price " + std::to_string(purchaseCost_) + ", money " +
           std::to_string(purchaseMoney_) + ") and the " + UpgradeKey(type) + " stage stayed at " + std::to_string(stage));
      return true;
    }
    bought_.emplace_back(UpgradeKey(type));
    if (type == UpgradeType::Long) armBlocked_ = false;
    lastProgress_ = now;
    Trace(std::string("bought ") + UpgradeKey(type) + " stage " + std::to_string(stage));
  }
  cubedig::Shop* shop = cubedig::Shop::Instance();
  if (!shop) return false;
  int cost = 0;
  const int wanted = WantedUpgrade(gm, *shop, cost);
  if (wanted < 0) {
    shopWaitSince_ = -1.0;
    return false;
  }
  const auto type = static_cast<UpgradeType>(wanted);
  const std::string name = WidgetName(type);
  if (now < nextPress_) return true;
  engine::Button* b = Pressable(name);
  const int money = gm.Money();
  if (!Await(shopWaitSince_, b && InterfaceListens(), now, kButtonPatience,
             "can afford " + std::string(UpgradeKey(type)) + " (price " + std::to_string(cost) + ", money " +
                 std::to_string(money) + ") but its button " + Quoted(name) + " cannot be pressed: " +
                 (InterfaceListens() ? script::WhyNotPressable(engine_, name) : "the interface ignores the pointer")))
    return true;
  purchaseType_ = wanted;
  purchaseStage_ = PlatformPrefs::GetInt(UpgradeKey(type), 0);
  purchaseCost_ = cost;
  purchaseMoney_ = money;
  Trace("press " + name + " for " + std::to_string(cost) + " of " + std::to_string(money));
  replay::PressButton(engine_, *b);
  nextPress_ = now + kPressInterval;
  return true;
}

bool Bot::Prestige(GameManager& gm, double now) {
  if (now < nextPress_) return prestigeStep_ != PrestigeStep::None;
  const int64_t owned = static_cast<int64_t>(PlatformPrefs::GetFloat("Money", 0.0f));
  const int64_t spent = static_cast<int64_t>(PlatformPrefs::GetFloat("MoneySpent", 0.0f));
  switch (prestigeStep_) {
    case PrestigeStep::None: {
      if (runsOnLevel_ < config_.prestigeAfterRuns) return false;
      const int offer = PrestigePanel::PointsFor(owned + spent);
      if (offer < kPrestigeMinPoints) return false;
      const bool ready = Pressable(kPrestigeOpen) && InterfaceListens();
      if (!Await(prestigeWaitSince_, ready, now, kButtonPatience,
                 "stuck on level " + std::to_string(PlatformPrefs::GetInt("Level", 0) + 1) + " after " +
                     std::to_string(runsOnLevel_) + " runs with a prestige of " + std::to_string(offer) +
                     " points on offer, but the menu's " + Quoted(kPrestigeOpen) + " button cannot be pressed: " +
                     (InterfaceListens() ? script::WhyNotPressable(engine_, kPrestigeOpen) : "the interface ignores the pointer")))
        return true;
      Trace("prestige: " + std::to_string(runsOnLevel_) + " runs on this level, " + std::to_string(offer) + " points on offer");
      PressNamed(kPrestigeOpen, now);
      prestigeOffer_ = offer;
      prestigePointsBefore_ = gm.PrestigePoints();
      prestigeStep_ = PrestigeStep::Opened;
      return true;
    }
    case PrestigeStep::Opened: {
      const bool ready = Pressable(kPrestigeTake) && InterfaceListens();
      if (!Await(prestigeWaitSince_, ready, now, kScreenPatience,
                 "opened the prestige panel with " + std::to_string(prestigeOffer_) + " points on offer but its " +
                     Quoted(kPrestigeTake) + " button cannot be pressed: " + script::WhyNotPressable(engine_, kPrestigeTake)))
        return true;
      PressNamed(kPrestigeTake, now);
      prestigeStep_ = PrestigeStep::Taken;
      return true;
    }
    case PrestigeStep::Taken: {
      const bool ready = Pressable(kPrestigeDone) && InterfaceListens();
      if (!Await(prestigeWaitSince_, ready, now, kScreenPatience,
                 "took the prestige but the congratulations page's " + Quoted(kPrestigeDone) +
                     " button cannot be pressed: " + script::WhyNotPressable(engine_, kPrestigeDone)))
        return true;
      const int gained = gm.PrestigePoints() - prestigePointsBefore_;
      if (gained != prestigeOffer_ || PlatformPrefs::GetInt("Level", 0) != 0 || owned != 0) {
        Fail("took a prestige of " + std::to_string(prestigeOffer_) + " points and got " + std::to_string(gained) +
             ", with level " + std::to_string(PlatformPrefs::GetInt("Level", 0) + 1) + " and money " + std::to_string(owned) +
             " after it");
        return true;
      }
      PressNamed(kPrestigeDone, now);
      prestigeTaken_ += gained;
      runsOnLevel_ = 0;
      armBlocked_ = false;
      reachStage_ = -1;
      lastProgress_ = now;
      prestigeStep_ = PrestigeStep::None;
      return true;
    }
  }
  return false;
}

bool Bot::Machines(GameManager& gm, double now) {
  InventoryManager* inventory = InventoryManager::Instance();
  UpgradesContainer* list = machineList_.Get();
  if (!inventory || !list) return false;
  const bool open = list->gameObject().activeInHierarchy();
  if (now < nextPress_) return true;

  // The outcome of the last press: one more copy owned.
  if (!machine_.empty()) {
    Item* item = inventory->GetItem(machine_);
    const int count = item ? inventory->GetInventoryCount(*item) : 0;
    const std::string id = machine_;
    machine_.clear();
    if (count == machineCount_) {
      Fail("pressed the machine " + id + " in the machine list (price " + std::to_string(machinePrice_) +
           ", prestige points " + std::to_string(machinePoints_) + ") and its count stayed at " + std::to_string(count));
      return true;
    }
    machinesBought_.push_back(id);
    prestigeSpent_ += machinePrice_;
    lastProgress_ = now;
    Trace("bought machine " + id + ", now " + std::to_string(count));
  }

  // What to buy: the cheapest of the first tier that has one to sell.
  const int points = gm.PrestigePoints();
  Item* want = nullptr;
  int price = 0;
  for (const auto& tier : kMachineTiers) {
    Item* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const char* id : tier) {
      Item* item = inventory->GetItem(id);
      if (!item || !inventory->HasInventory(*item)) continue;
      const int p = inventory->GetPrice(*item);
      if (!cheapest || p < cheapestPrice) {
        cheapest = item;
        cheapestPrice = p;
      }
    }
    if (!cheapest) continue;
    if (cheapestPrice <= points) {
      want = cheapest;
      price = cheapestPrice;
    }
    break;
  }

  if (!want) {
    machineWaitSince_ = -1.0;
    if (!open) return false;
    // Done: close the list; the upgrade widgets come back in its place.
    engine::Button* back = list->backBtn.Get();
    const bool ready = back && back->gameObject().activeInHierarchy() && back->IsInteractable() && InterfaceListens();
    if (!Await(machineWaitSince_, ready, now, kButtonPatience,
               "the machine list is open but its " + Quoted(back ? back->gameObject().name() : "Back") +
                   " button, the way back to the upgrades, cannot be pressed"))
      return true;
    Trace("press the machine list's " + back->gameObject().name());
    replay::PressButton(engine_, *back);
    nextPress_ = now + kPressInterval;
    machineListOpened_ = false;
    return true;
  }

  if (!open) {
    // Open the list with the shop's MACHINES tab.
    if (machineListOpened_) {
      Await(machineWaitSince_, false, now, kScreenPatience,
            "pressed the " + Quoted(kMachinesTab) + " tab to buy " + want->ID + " and the machine list did not open");
      return true;
    }
    const bool ready = Pressable(kMachinesTab) && InterfaceListens();
    if (!Await(machineWaitSince_, ready, now, kButtonPatience,
               "can afford the machine " + want->ID + " (price " + std::to_string(price) + ", prestige points " +
                   std::to_string(points) + ") but the " + Quoted(kMachinesTab) + " tab that opens the machine list cannot be pressed: " +
                   (InterfaceListens() ? script::WhyNotPressable(engine_, kMachinesTab) : "the interface ignores the pointer")))
      return true;
    PressNamed(kMachinesTab, now);
    machineListOpened_ = true;
    return true;
  }

  // The list is open (its tab slides for a moment; clicks wait for it).
  BuyButton* entry = nullptr;
  for (const auto& ref : list->buyButtons)
    if (BuyButton* b = ref.Get(); b && b->item && b->item->ID == want->ID && b->gameObject().activeInHierarchy()) entry = b;
  engine::Button* button = entry ? entry->button.Get() : nullptr;
  const bool ready = button && button->isActiveAndEnabled() && button->IsInteractable() && InterfaceListens();
  if (!Await(machineWaitSince_, ready, now, kButtonPatience,
             "can afford the machine " + want->ID + " (price " + std::to_string(price) + ", prestige points " +
                 std::to_string(points) + ") but " +
                 (!entry ? std::string("the machine list shows no entry for it")
                         : !button || !button->isActiveAndEnabled() ? "its entry in the machine list has no active button"
                         : !button->IsInteractable()               ? "its button in the machine list is not interactable"
                                                                    : "the interface ignores the pointer")))
    return true;
  machine_ = want->ID;
  machineCount_ = inventory->GetInventoryCount(*want);
  machinePrice_ = price;
  machinePoints_ = points;
  Trace("press machine " + want->ID + " for " + std::to_string(price) + " of " + std::to_string(points) + " points");
  replay::PressButton(engine_, *button);
  nextPress_ = now + kPressInterval;
  return true;
}

void Bot::BeginRun(GameManager& gm, double now) {
  inRun_ = true;
  ++runs_;
  current_ = RunRecord{};
  current_.run = runs_;
  current_.level = PlatformPrefs::GetInt("Level", 0) + 1;
  current_.upgrades = std::move(bought_);
  current_.machines = std::move(machinesBought_);
  current_.prestigeSpent = prestigeSpent_;
  prestigeSpent_ = 0;
  current_.prestigeTaken = prestigeTaken_;
  prestigeTaken_ = 0;
  current_.gameSeconds = now;
  bought_.clear();
  machinesBought_.clear();
  playPresses_ = 0;
  playWaitSince_ = -1.0;
  Progress* p = Progress::Instance();
  startCount_ = p ? p->currentCount : 0;
  runSceneLoads_ = sceneLoads_;
  steering_.Reset();
  lastProgress_ = now;
  (void)gm;
  Trace("run " + std::to_string(runs_) + " starts on level " + std::to_string(current_.level));
}

void Bot::Sample(GameManager& gm, double now) {
  // The first run after a prestige ends with the scene loaded again: the new
  // scene's counter says nothing about this run.
  if (sceneLoads_ != runSceneLoads_) return;
  if (Progress* p = Progress::Instance()) {
    const int knocked = startCount_ - p->currentCount;
    // The count goes back up when the wall is rebuilt at the run's end.
    if (knocked > current_.cubes) {
      current_.cubes = knocked;
      lastProgress_ = now;
    }
  }
  // What DeltaMoney() says, without its search of the scene.
  if (Sell* sell = sell_.Get())
    current_.earned = std::max(current_.earned, Balances::Whole(std::ceil(sell->deltaMoney)));
  (void)gm;
}

void Bot::EndRun(const char* how, double now) {
  if (!inRun_) return;
  inRun_ = false;
  current_.ended = how;
  current_.gameSeconds = now - current_.gameSeconds;
  pending_ = true;
  pendingSceneLoads_ = sceneLoads_;
  lastProgress_ = now;
  if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
  Trace(std::string("run ends: ") + how + ", head went " + std::to_string(steering_.farthest()) + " from the arm's root");
  // Two runs on one level that end within a whisker of each other, short
  // of the finish, hit the same wall: cubes the arm does not get to. A
  // player buys a longer arm then.
  if (current_.ended == "out-of-fuel") {
    if (current_.level == lastRunLevel_ && std::abs(current_.cubes - lastRunCubes_) <= kPlateau * current_.cubes) {
      if (!armBlocked_) Trace("the same cubes again: a longer arm");
      armBlocked_ = true;
    }
    lastRunLevel_ = current_.level;
    lastRunCubes_ = current_.cubes;
    ++runsOnLevel_;
  } else {
    armBlocked_ = false;
    runsOnLevel_ = 0;
  }
}

void Bot::Finalize() {
  if (!pending_) return;
  pending_ = false;
  current_.money = Balances::WholeMoney();
  current_.prestige = static_cast<int>(PlatformPrefs::GetFloat("PrestigePoints", 0.0f));
  records_.push_back(current_);
}

void Bot::StopRun() {
  if (inRun_) EndRun("stopped", engine_.time().UnscaledTimeAsDouble());
  Finalize();
}

void Bot::TraceLeftovers() {
  // The intact cubes left, two by two, top row first (tuning aid).
  MapCreatorEditor* generator = generator_.Get();
  Map* map = generator ? generator->Map() : nullptr;
  if (!map) return;
  char grid[41][41];
  for (auto& row : grid) std::fill(std::begin(row), std::end(row), ' ');
  for (engine::Transform* c : Cubes(*map)) {
    const engine::Vec3 p = c->position();
    const int x = static_cast<int>(std::floor((p.x + 4.0f) / 0.2f)), y = static_cast<int>(std::floor((p.y - 0.6f) / 0.2f));
    if (x < 0 || x >= 40 || y < 0 || y >= 40) continue;
    const bool intact = c->gameObject().activeInHierarchy() && (c->gameObject().CompareTag("Finish") || c->gameObject().CompareTag("Gem"));
    if (intact) grid[y][x] = '#';
    else if (grid[y][x] == ' ') grid[y][x] = '.';
  }
  for (int y = 39; y >= 0; --y) {
    grid[y][40] = 0;
    Trace(std::string("| ") + grid[y]);
  }
}

float Bot::ArmLength(engine::GameObject& arm) {
  // The sum of its segments (what a player sees of it).
  float length = 0.0f;
  for (int i = 0; i < arm.transform().childCount(); ++i) {
    engine::GameObject& part = arm.transform().GetChild(i)->gameObject();
    if (part.name().rfind("Segment", 0) != 0) continue;
    if (auto* c = part.GetComponent<engine::CapsuleCollider>()) length += c->height();
  }
  return length;
}

float Bot::RailTravel(engine::GameObject& arm) {
  // The carriage's joint limits how far it rolls from the rail's start.
  for (engine::Transform* part : arm.transform().children()) {
    if (part->gameObject().name() != "Base") continue;
    if (auto* joint = part->gameObject().GetComponent<engine::ConfigurableJoint>())
      if (joint->xMotion() == engine::ConfigurableJointMotion::Limited) return joint->linearLimit().limit;
  }
  return 0.0f;
}

void Bot::Steer(GameManager& gm, double now) {
  phase_ = "digging";
  engine::VirtualInput* pad = Pad();
  Upgrade* upgrade = gm.GetComponent<Upgrade>();
  Head* head = upgrade ? upgrade->PlayerHead() : nullptr;
  MapCreatorEditor* generator = generator_.Get();
  Map* map = generator ? generator->Map() : nullptr;
  if (!head || !map) {
    pad->SetStick({0.0f, 0.0f});
    return;
  }
  const engine::Vec3 headPos = head->transform().position();
  engine::GameObject* arm = upgrade->_currentStick.Get();
  const engine::Vec3 base = arm ? arm->transform().position() : headPos;
  steering_.SetRailTravel(arm ? RailTravel(*arm) : 0.0f);
  // How far from its centre the head touches cubes: its trigger's radius
  // times its size on screen.
  float radius = 0.2f;
  for (auto* c : head->gameObject().GetComponents<engine::CapsuleCollider>())
    if (c->isTrigger()) radius = c->radius() * head->transform().lossyScale().x;
  const engine::Vec2 stick = steering_.Update(Cubes(*map), headPos, base, now, static_cast<int>(head->_colliders.size()),
                                              current_.cubes, radius, arm ? ArmLength(*arm) : 0.0f);
  pad->SetStick(stick);
  if (config_.trace && now >= nextTrace_) {
    nextTrace_ = now + 1.0;
    const engine::Vec3 t = steering_.targetPosition();
    int far = 0, intact = 0;
    for (engine::Transform* c : Cubes(*map))
      if (c->gameObject().activeInHierarchy() && (c->gameObject().CompareTag("Finish") || c->gameObject().CompareTag("Gem"))) {
        ++intact;
        const engine::Vec3 p = c->position();
        if (steering_.RootDistance(p, base) > steering_.reach()) ++far;
      }
    char buf[320];
    std::snprintf(buf, sizeof buf, "intact %d beyond reach %d; head (%.2f %.2f) base (%.2f %.2f) target %s(%.2f %.2f) reach %.2f skipped %d cubes %d touching %d push %.1f hold %.1f path %.1f stick (%.2f %.2f)",
                  intact, far, headPos.x, headPos.y, base.x, base.y, steering_.hasTarget() ? "" : "none ", t.x, t.y,
                  steering_.reach(), steering_.skipped(), current_.cubes, static_cast<int>(head->_colliders.size()),
                  steering_.pushSeconds(), steering_.holdSeconds(), steering_.path(), stick.x, stick.y);
    Trace(buf);
  }
}

void Bot::OnDrawing(double now) {
  phase_ = "drawing screen";
  engine::VirtualInput* pad = Pad();
  if (!pad) return;
  // The first visit's hint covers the canvas until it is skipped.
  if (Pressable("SkipTutorialButton")) {
    PressNamed("SkipTutorialButton", now);
    return;
  }
  if (!drawingPlanned_) {
    auto* canvas = engine_.FindObjectOfType<DrawingCanvas>();
    if (!Await(drawingWaitSince_, canvas && canvas->camera && canvas->quad, now, kScreenPatience,
               "the drawing screen has no canvas to paint on"))
      return;
    drawingPlanned_ = true;
    // Rows of a zig-zag over the middle of the canvas, one sample a frame:
    // a striped block of a few hundred cubes.
    const float h = static_cast<float>(engine_.screen().height());
    const float size = static_cast<float>(DrawingCanvas::kSize);
    for (int row = 0; row < 10; ++row) {
      const float y = 250.0f + 32.0f * static_cast<float>(row);
      for (float x : {250.0f, 550.0f}) {
        const float cx = row % 2 == 0 ? x : 800.0f - x;
        const engine::Vec3 local(cx / size - 0.5f, y / size - 0.5f, 0.0f);
        const engine::Vec3 s = canvas->camera->WorldToScreenPoint(canvas->quad->TransformPoint(local));
        drawingStroke_.emplace_back(s.x, h - s.y);
      }
    }
    std::reverse(drawingStroke_.begin(), drawingStroke_.end());
    Trace("painting " + std::to_string(drawingStroke_.size()) + " samples");
    return;
  }
  if (!drawingStroke_.empty()) {
    pad->PressPointer(drawingStroke_.back());
    drawingStroke_.pop_back();
    if (drawingStroke_.empty()) nextPress_ = now + kPressInterval;
    return;
  }
  pad->ReleasePointer();
  if (!drawingReady_) {
    if (!Await(drawingWaitSince_, Pressable("DrawingReadyButton") && InterfaceListens(), now, kScreenPatience,
               "the drawing screen's " + Quoted("DrawingReadyButton") + " button cannot be pressed: " +
                   script::WhyNotPressable(engine_, "DrawingReadyButton")))
      return;
    if (PressNamed("DrawingReadyButton", now)) {
      drawingReady_ = true;
      drawingWaitSince_ = now;
    }
    return;
  }
  // "Ready" leaves at once unless the drawing was refused.
  if (now - drawingWaitSince_ > kScreenPatience)
    Fail("the drawing screen's " + Quoted("DrawingReadyButton") + " did not leave the screen (the drawing was refused)");
}

}  // namespace cubedig::bot
