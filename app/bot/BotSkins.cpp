// The bot's skins: it closes the popup that announces a skin a mission
// unlocked, puts on the best skin it owns, and buys skins with prestige
// points it does not need for a machine, through the SKINS tab and the
// skin list, as a player would.

#include <algorithm>
#include <vector>

#include "app/bot/Bot.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/skins/SkinBuyButton.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinUnlockPopUp.h"

namespace cubedig::bot {
namespace {

constexpr const char* kSkinsTab = "SkinButton";
constexpr const char* kPopUpClose = "SkinUnlockSelectButton";
constexpr double kPatience = 1.5;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// What a skin is worth to the bot: its bonus (the head's size and power,
// the tank).
int Bonus(const Item& skin) { return skin.SizePercent + skin.PowerPercent + skin.FuelPercent; }

}  // namespace

bool Bot::SkinPopUp(double now) {
  Survey();
  SkinUnlockPopUp* popUp = skinPopUp_.Get();
  if (!popUp || !popUp->IsShowing()) {
    skinPopUpWaitSince_ = -1.0;
    return false;
  }
  phase_ = "skin unlocked";
  if (auto* pad = Pad()) pad->SetStick({0.0f, 0.0f});
  const bool ready = Pressable(kPopUpClose) && InterfaceListens();
  if (Await(skinPopUpWaitSince_, ready, now, kPatience,
            "the skin-unlocked popup is up but its " + Quoted(kPopUpClose) + " button, the way back to the menu, cannot be pressed: " +
                script::WhyNotPressable(engine_, kPopUpClose)) &&
      PressNamed(kPopUpClose, now))
    lastProgress_ = now;
  return true;
}

bool Bot::Skins(GameManager& gm, double now) {
  InventoryManager* inventory = InventoryManager::Instance();
  SkinContainer* list = skinList_.Get();
  if (!inventory || !list) return false;
  const bool open = list->gameObject().activeInHierarchy();
  if (now < nextPress_) return true;

  // The outcome of the last press: the skin owned and worn.
  if (!skin_.empty()) {
    const std::string id = skin_;
    skin_.clear();
    Item* item = inventory->GetItem(id);
    Item* worn = inventory->CurrentlySelected(ItemType::Skin);
    if (!item || !inventory->IsUnlocked(*item) || worn != item) {
      Fail("pressed the skin " + id + " in the skin list (price " + std::to_string(skinPrice_) + ", prestige points " +
           std::to_string(skinPoints_) + ") and it is " +
           (!item || !inventory->IsUnlocked(*item) ? std::string("not owned") : "not worn (" + (worn ? worn->ID : "none") + " is)"));
      return true;
    }
    prestigeSpent_ += skinPaid_;
    lastProgress_ = now;
    Trace("wearing skin " + id);
  }

  // What to do: put on a better skin already owned, else buy the best the
  // points cover after the cheapest machine still for sale.
  const int points = gm.PrestigePoints();
  // The machine the bot saves up for (the first of its machine tiers with
  // something for sale, as in Bot.cpp) keeps its points.
  int reserve = 0;
  const std::vector<std::vector<const char*>> tiers = {
      {ItemCatalogue::DISCOUNT, ItemCatalogue::MULTIPLIER, ItemCatalogue::TANK}, {ItemCatalogue::TREADMILL}};
  for (const auto& tier : tiers) {
    for (const char* id : tier)
      if (Item* m = inventory->GetItem(id); m && inventory->HasInventory(*m))
        reserve = reserve == 0 ? inventory->GetPrice(*m) : std::min(reserve, inventory->GetPrice(*m));
    if (reserve > 0) break;
  }
  Item* worn = inventory->CurrentlySelected(ItemType::Skin);
  SkinBuyButton* want = nullptr;
  int wantPrice = 0;
  for (const auto& ref : list->buyButtons) {
    auto* entry = dynamic_cast<SkinBuyButton*>(ref.Get());
    if (!entry || !entry->item || entry->item.get() == worn) continue;
    const Item& skin = *entry->item;
    const bool owned = inventory->IsUnlocked(skin);
    const int price = owned ? 0 : skin.PriceAt(0);
    if (!owned && (entry->LockedByMission() || price > points - reserve)) continue;
    if (worn && Bonus(skin) <= Bonus(*worn)) continue;
    if (!want || Bonus(skin) > Bonus(*want->item)) {
      want = entry;
      wantPrice = price;
    }
  }

  if (!want) {
    skinWaitSince_ = -1.0;
    if (!open) return false;
    engine::Button* back = list->backBtn.Get();
    const bool ready = back && back->gameObject().activeInHierarchy() && back->IsInteractable() && InterfaceListens();
    if (!Await(skinWaitSince_, ready, now, kPatience,
               "the skin list is open but its " + Quoted(back ? back->gameObject().name() : "Back") +
                   " button, the way back to the upgrades, cannot be pressed"))
      return true;
    Trace("press the skin list's " + back->gameObject().name());
    back->Press();
    nextPress_ = now + 0.25;
    skinListOpened_ = false;
    return true;
  }

  const std::string what = "wants the skin " + want->item->ID + " (price " + std::to_string(wantPrice) +
                           ", prestige points " + std::to_string(points) + ")";
  if (!open) {
    if (skinListOpened_) {
      Await(skinWaitSince_, false, now, 5.0, "pressed the " + Quoted(kSkinsTab) + " tab and the skin list did not open");
      return true;
    }
    const bool ready = Pressable(kSkinsTab) && InterfaceListens();
    if (!Await(skinWaitSince_, ready, now, kPatience,
               what + " but the " + Quoted(kSkinsTab) + " tab that opens the skin list cannot be pressed: " +
                   (InterfaceListens() ? script::WhyNotPressable(engine_, kSkinsTab) : "the interface ignores the pointer")))
      return true;
    PressNamed(kSkinsTab, now);
    skinListOpened_ = true;
    return true;
  }

  engine::Button* button = want->button.Get();
  const bool ready = button && button->isActiveAndEnabled() && button->IsInteractable() && InterfaceListens() &&
                     want->gameObject().activeInHierarchy();
  if (!Await(skinWaitSince_, ready, now, kPatience,
             what + " but its entry in the skin list " +
                 (!button || !button->isActiveAndEnabled() ? std::string("has no active button")
                  : !button->IsInteractable()              ? "is not interactable"
                                                           : "cannot be reached")))
    return true;
  skin_ = want->item->ID;
  skinPrice_ = wantPrice;
  skinPaid_ = wantPrice;
  skinPoints_ = points;
  Trace("press skin " + skin_ + " for " + std::to_string(wantPrice) + " of " + std::to_string(points) + " points");
  button->Press();
  nextPress_ = now + 0.25;
  return true;
}

}  // namespace cubedig::bot
