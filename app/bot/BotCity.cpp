// The bot in the city, between levels: as a player would, it closes the
// welcome, collects every building with yield waiting, unlocks the
// buildings whose full price its gems cover (through the badge and the
// panel's button), starts the boost when it is idle, and goes back. A way
// back that cannot be pressed stops it loudly: a player would be stuck.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/bot/Bot.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig::bot {
namespace {

constexpr const char* kWelcomeOk = "WelcomeOkButton";
constexpr const char* kCityBack = "BackButton";
constexpr const char* kBuy = "UpgradeButton";
constexpr const char* kBoost = "X2Button";
constexpr const char* kCollectPrefix = "CollectToolTip_";
constexpr const char* kUnlockPrefix = "UnlockToolTip_";
// A look round before the first press, and a last one before going back
// (the collected icons fly to their counters).
constexpr double kLookSeconds = 0.5;
constexpr double kBackPatience = 5.0;

int Number(const engine::Label* label) {
  if (!label) return -1;
  const std::string& t = label->text();
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(t.c_str());
}

engine::Label* LabelOf(engine::GameObject* go, const char* child) {
  if (!go) return nullptr;
  for (engine::Transform* c : go->transform().children())
    if (c->gameObject().name() == child) return c->gameObject().GetComponent<engine::Label>();
  return nullptr;
}

bool ChildActive(engine::GameObject* go, const char* child) {
  if (!go) return false;
  for (engine::Transform* c : go->transform().children())
    if (c->gameObject().name() == child) return c->gameObject().activeInHierarchy();
  return false;
}

}  // namespace

void Bot::OnCity(double now) {
  phase_ = "city";
  if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
  if (cityEnteredAt_ < 0.0) {
    cityEnteredAt_ = now;
    ++cityVisits_;
    lastProgress_ = now;
    Trace("in the city, visit " + std::to_string(cityVisits_));
  }
  if (now - cityEnteredAt_ < kLookSeconds || now < nextPress_) return;
  Survey();
  if (PressNamed(kWelcomeOk, now)) return;
  const int gems = PlatformPrefs::GetInt("Gems", 0);

  // The panel is open on a building the bot chose: buy it at full price.
  if (engine::Button* buy = Pressable(kBuy)) {
    if (Number(buy->gameObject().GetComponentInChildren<engine::Label>()) <= gems && PressNamed(kBuy, now)) {
      lastProgress_ = now;
      return;
    }
  }
  for (const auto& [name, refs] : buttons_) {
    if (name.rfind(kCollectPrefix, 0) == 0 && Pressable(name) && PressNamed(name.c_str(), now)) {
      lastProgress_ = now;
      return;
    }
  }
  for (const auto& [name, refs] : buttons_) {
    if (name.rfind(kUnlockPrefix, 0) != 0) continue;
    engine::Button* badge = Pressable(name);
    if (!badge || std::find(cityTried_.begin(), cityTried_.end(), name) != cityTried_.end()) continue;
    engine::GameObject& go = badge->gameObject();
    const int price = Number(LabelOf(&go, "Text"));
    if (!ChildActive(&go, "Gem") || price < 0 || price > gems) continue;
    cityTried_.push_back(name);
    if (PressNamed(name.c_str(), now)) return;
  }
  // A building the gems can raise a level: tapped where it stands, which
  // opens the panel on it (and the next look buys).
  for (CityBuildingElementHandler* h : engine_.FindObjectsOfType<CityBuildingElementHandler>()) {
    if (!h->Data || !h->Data->Unlocked() || h->AtMaxLevel() || h->Data->UpgradePrice() > gems) continue;
    const std::string key = "tap " + h->Data->ID + " " + std::to_string(h->Data->Level());
    if (std::find(cityTried_.begin(), cityTried_.end(), key) != cityTried_.end()) continue;
    engine::Camera* cam = engine::Camera::main(engine_);
    engine::VirtualInput* pad = Pad();
    if (!cam || !pad) break;
    cityTried_.push_back(key);
    const engine::Vec3 at = cam->WorldToScreenPoint(h->transform().position() + engine::Vec3(0, 1.1f, 0));
    Trace(key);
    pad->ClickPointer({at.x, static_cast<float>(engine_.screen().height()) - at.y});
    nextPress_ = now + 0.25;
    return;
  }
  if (engine::Button* boost = Pressable(kBoost); boost && ChildActive(&boost->gameObject(), "Inactive") &&
                                                 std::find(cityTried_.begin(), cityTried_.end(), kBoost) == cityTried_.end()) {
    cityTried_.emplace_back(kBoost);
    if (PressNamed(kBoost, now)) return;
  }
  const bool back = Pressable(kCityBack) && InterfaceListens();
  if (!Await(cityBackSince_, back, now, kBackPatience,
             "the city's " + std::string("\"") + kCityBack + "\" button, the way back to the game, cannot be pressed: " +
                 (InterfaceListens() ? script::WhyNotPressable(engine_, kCityBack) : "the interface ignores the pointer")))
    return;
  if (PressNamed(kCityBack, now)) Trace("back from the city");
}

}  // namespace cubedig::bot
