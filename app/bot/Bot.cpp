#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/economy/Shop.h"
#include "game/excavator/Head.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Sell.h"
#include "game/excavator/Upgrade.h"
#include "game/run/UpgradeType.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/Map.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"

namespace cubedig::bot {
namespace {

// Buttons of the scenes, by object name.
constexpr const char* kTitlePlay = "Play";
constexpr const char* kRunPlay = "PlayButton";
constexpr const char* kFinishContinue = "ContinueButton";
constexpr const char* kEndScreenDecline = "NoThanksButton";

// A person does not click faster than this, and the menus animate in.
constexpr double kPressInterval = 0.25;
constexpr double kTitleRetry = 1.0;

constexpr UpgradeType kUpgrades[] = {UpgradeType::Long, UpgradeType::Oil, UpgradeType::Power, UpgradeType::Size};

std::string WidgetName(UpgradeType t) { return std::string("Incremental") + UpgradeKey(t); }

}  // namespace

Bot::Bot(engine::Engine& engine, const BotConfig& config)
    : engine_(engine), config_(config), mini_(config.hitRate, config.seed) {
  sceneToken_ = engine_.sceneLoaded().Subscribe([this](engine::Scene&) {
    ++sceneLoads_;
    steering_.Reset();
    mini_.Reset();
    couldMove_ = false;
    purchaseType_ = -1;
    surveyed_ = false;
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

void Bot::Survey() {
  if (surveyed_) return;
  surveyed_ = true;
  finish_ = engine_.FindObjectOfType<FinishScreen>(true);
  miniGame_ = engine_.FindObjectOfType<NoGasMiniGame>(true);
  generator_ = engine_.FindObjectOfType<MapCreatorEditor>(true);
  sell_ = Sell::PlayerSell(engine_);
  buttons_.clear();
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

bool Bot::PressNamed(const char* name, double now) {
  if (now < nextPress_) return false;
  engine::Button* b = Pressable(name);
  if (!b) return false;
  Trace(std::string("press ") + name);
  b->Press();
  nextPress_ = now + kPressInterval;
  return true;
}

void Bot::Think() {
  const double now = engine_.time().UnscaledTimeAsDouble();
  const std::string& scene = engine_.activeScene().name();
  if (scene == "MainMenu") OnMainMenu(now);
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
  // scene starts loading.
  if (now >= nextPress_ && Pressable(kTitlePlay)) {
    PressNamed(kTitlePlay, now);
    nextPress_ = now + kTitleRetry;
  }
}

bool Bot::MenuReady(GameManager& gm) const {
  if (gm.state().canMove || gm.finised || gm.state().windowActive) return false;
  engine::GameObject* menu = gm._menu.Get();
  if (menu && !menu->activeInHierarchy()) return false;
  return const_cast<Bot*>(this)->Pressable(kRunPlay) != nullptr;
}

void Bot::OnGamePlay(double now) {
  GameManager& gm = *GameManager::Instance();
  engine::VirtualInput* pad = Pad();
  if (!pad) return;

  if (pending_ && (sceneLoads_ != pendingSceneLoads_ || MenuReady(gm))) Finalize();
  if (inRun_) Sample(gm, now);

  if (inRun_ && gm.finised) {
    ++levels_;
    EndRun("finished", now);
  }

  // Result screens first: they sit over everything else.
  Survey();
  if (FinishScreen* finish = finish_.Get(); finish && finish->isActiveAndEnabled()) {
    phase_ = "finish screen";
    pad->SetStick({0.0f, 0.0f});
    PressNamed(kFinishContinue, now);
    return;
  }
  if (Pressable(kEndScreenDecline)) {
    phase_ = "end screen";
    pad->SetStick({0.0f, 0.0f});
    PressNamed(kEndScreenDecline, now);
    return;
  }

  NoGasMiniGame* game = miniGame_.Get();
  if (game && game->isActiveAndEnabled() && game->isRunning) {
    phase_ = "fuel mini-game";
    pad->SetStick({0.0f, 0.0f});
    couldMove_ = false;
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
    if (!inRun_ && !pending_) BeginRun(gm, now);
    else if (inRun_ && !couldMove_) {
      // Moving again after the out-of-fuel screen: the mini-game was won.
      ++current_.refills;
      lastProgress_ = now;
      Trace("refilled");
    }
    couldMove_ = true;
    if (inRun_) Steer(gm, now);
    return;
  }
  couldMove_ = false;
  pad->SetStick({0.0f, 0.0f});

  if (!MenuReady(gm)) {
    phase_ = "waiting for the menu";
    return;
  }
  if (inRun_) {
    EndRun("out-of-fuel", now);
    Finalize();
    // The report sees the banked run before the bot shops again.
    return;
  }
  if (pending_) return;
  phase_ = "shop";
  if (Shop(gm, now)) return;
  phase_ = "pressing play";
  PressNamed(kRunPlay, now);
}

bool Bot::Shop(GameManager& gm, double now) {
  // The outcome of the last press: a new stage, or a refusal (the button
  // took the click but the shop did not sell).
  if (purchaseType_ >= 0) {
    if (now < nextPress_) return true;
    const auto type = static_cast<UpgradeType>(purchaseType_);
    const int stage = PlatformPrefs::GetInt(UpgradeKey(type), 0);
    if (stage != purchaseStage_) {
      bought_.emplace_back(UpgradeKey(type));
      lastProgress_ = now;
      Trace(std::string("bought ") + UpgradeKey(type) + " stage " + std::to_string(stage));
    } else {
      refused_.insert(purchaseType_);
      Trace(std::string("shop refused ") + UpgradeKey(type));
    }
    purchaseType_ = -1;
  }
  cubedig::Shop* shop = cubedig::Shop::Instance();
  if (!shop) return false;
  const int money = gm.Money();
  int bestType = -1, bestCost = 0;
  for (UpgradeType t : kUpgrades) {
    const int i = static_cast<int>(t);
    if (refused_.count(i) || shop->IsLocked(t)) continue;
    const int cost = shop->CurrentCost(t);
    if (cost < 0 || cost > money) continue;
    if (bestType < 0 || cost < bestCost) {
      bestType = i;
      bestCost = cost;
    }
  }
  if (bestType < 0) return false;
  const auto type = static_cast<UpgradeType>(bestType);
  const std::string name = WidgetName(type);
  if (now < nextPress_) return true;
  engine::Button* b = Pressable(name);
  if (!b) {
    // The widgets refresh a moment after the menu returns; a price the shop
    // shows as affordable whose button stays dead is left alone.
    if (shopWaitSince_ < 0.0) shopWaitSince_ = now;
    if (now - shopWaitSince_ > 0.5) {
      refused_.insert(bestType);
      shopWaitSince_ = -1.0;
      Trace("shop: " + name + " stays dead: " + script::WhyNotPressable(engine_, name));
    }
    return true;
  }
  shopWaitSince_ = -1.0;
  purchaseType_ = bestType;
  purchaseStage_ = PlatformPrefs::GetInt(UpgradeKey(type), 0);
  Trace("press " + name + " for " + std::to_string(bestCost) + " of " + std::to_string(money));
  b->Press();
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
  current_.gameSeconds = now;
  bought_.clear();
  refused_.clear();
  Progress* p = Progress::Instance();
  startCount_ = p ? p->currentCount : 0;
  steering_.Reset();
  lastProgress_ = now;
  (void)gm;
  Trace("run " + std::to_string(runs_) + " starts on level " + std::to_string(current_.level));
}

void Bot::Sample(GameManager& gm, double now) {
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
    current_.earned = std::max(current_.earned, static_cast<int>(std::ceil(sell->deltaMoney)));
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
  Trace(std::string("run ends: ") + how);
}

void Bot::Finalize() {
  if (!pending_) return;
  pending_ = false;
  current_.money = static_cast<int>(PlatformPrefs::GetFloat("Money", 0.0f));
  current_.prestige = static_cast<int>(PlatformPrefs::GetFloat("PrestigePoints", 0.0f));
  records_.push_back(current_);
}

void Bot::StopRun() {
  if (inRun_) EndRun("stopped", engine_.time().UnscaledTimeAsDouble());
  Finalize();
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
  const engine::Vec2 stick =
      steering_.Update(map->blocks, headPos, base, now, static_cast<int>(head->_colliders.size()), current_.cubes);
  pad->SetStick(stick);
  if (config_.trace && now >= nextTrace_) {
    nextTrace_ = now + 1.0;
    const engine::Vec3 t = steering_.targetPosition();
    int far = 0, intact = 0;
    for (engine::Transform* c : map->blocks)
      if (c->gameObject().activeInHierarchy() && (c->gameObject().CompareTag("Finish") || c->gameObject().CompareTag("Gem"))) {
        ++intact;
        const engine::Vec3 p = c->position();
        if (std::hypot(p.x - base.x, p.y - base.y) > steering_.reach()) ++far;
      }
    char buf[320];
    std::snprintf(buf, sizeof buf, "intact %d beyond reach %d; head (%.2f %.2f %.2f) base (%.2f %.2f) target %s(%.2f %.2f) reach %.2f skipped %d cubes %d",
                  intact, far, headPos.x, headPos.y, headPos.z, base.x, base.y, steering_.hasTarget() ? "" : "none ", t.x, t.y,
                  steering_.reach(), steering_.skipped(), current_.cubes);
    Trace(buf);
  }
}

}  // namespace cubedig::bot
