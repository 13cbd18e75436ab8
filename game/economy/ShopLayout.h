#pragma once
// The menu's shop area as a scene piece: play and prestige buttons, the
// four upgrade widgets with prices and skin bonus labels, the shop row's
// two tabs and the machine list, laid out for 1920 x 1080 or 1280 x 720,
// every component wired to its neighbours.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"
#include "game/inventory/ShopPriceTables.h"

namespace engine {
class Button;
class ScrollRect;
}

namespace cubedig {

class IncrementalContainer;
class Shop;
class ShopButton;
class ShopButtonGroup;
class ShopCanvas;
class UpgradesContainer;

enum class ShopLayoutSize { k1920x1080, k1280x720 };

// What the scene assembly wires to the game manager and the interface
// groups (GameManager.PlayButton, UIManager.playBtn / prestigeBtn /
// skinsBtn / upgradesBtn / ShopCanvas).
struct ShopMenu {
  engine::GameObject* root = nullptr;
  Shop* shop = nullptr;
  ShopCanvas* canvas = nullptr;
  IncrementalContainer* widgets = nullptr;
  UpgradesContainer* machines = nullptr;
  ShopButtonGroup* tabs = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* prestigeButton = nullptr;
  engine::Button* skinsTab = nullptr;
  engine::Button* machinesTab = nullptr;
  // Where the skin list goes when it is built (same place as the machines).
  engine::Transform* skinListSlot = nullptr;
};

struct ShopMenuContent {
  ShopPriceTables prices;
  // The machines in list order; the drone gets the reserved last entry.
  std::vector<ItemRef> machines;
  ItemRef drone;
  ItemRef discount;  // the shop's discountItem
  ItemRef tank;      // the shop's OilMaxUpgrade
  // Adds the skin tab's component to its object; unset, the tab is a plain
  // shop tab (a scene without the skins feature).
  std::function<ShopButton&(engine::GameObject&)> skinTab;
};

// The shipped content: content/shop/prices.json and the catalogue's
// machines. False, with the file and the reason in `error`, when a file is
// missing or malformed (the game then stops at start with the message).
bool LoadShopMenuContent(ShopMenuContent& out, std::string& error);

// Builds the shop area under `parent` (its own canvas when null).
ShopMenu BuildShopMenu(engine::Engine& e, ShopLayoutSize size, const ShopMenuContent& content,
                       engine::Transform* parent = nullptr);

// The same as a template.
engine::Prefab ShopMenuPrefab(ShopLayoutSize size, ShopMenuContent content);

// A row of cards that scrolls sideways inside `viewport` (the machine list,
// the skin list): the cards go under `content`.
struct CardStrip {
  engine::GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
};
CardStrip BuildCardStrip(engine::Engine& e, engine::GameObject& viewport, float spacing, float padding);

}  // namespace cubedig
