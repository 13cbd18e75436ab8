#pragma once
// One entry of a list view: an item's icon, title and price, what can be
// done with it (buy, select, owned, maximum reached) and its focus
// highlight. The base entry pays with money or gems; the machine list uses
// the prestige variant.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/inventory/Item.h"

namespace cubedig {

class BuyButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeIcon;
  engine::Color tooExpensiveColor = engine::Color::FromBytes(255, 82, 82);
  engine::Color normalColor = engine::Color::White();
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> costText;
  engine::Ref<engine::Label> maxPurchaseText;
  engine::Ref<engine::GameObject> prestigeIcon;
  engine::Ref<engine::GameObject> ownedTxt;
  ItemRef item;
  engine::Ref<engine::Button> button;
  engine::Event<> OnClicked;
  engine::Ref<engine::Label> titleTxt;
  engine::Ref<engine::Label> fuel;
  engine::Ref<engine::Label> power;
  engine::Ref<engine::Label> size;

  void Awake() override;

  virtual void Fill(const ItemRef& newItem, bool useCurrency, bool showLevel);
  virtual void OnClick();
  void WatchRV();
  void ShowActiveIcon();
  void HideActiveIcon();
  const ItemRef& Item() const { return item; }

  // Gem prices: a machine while wall gems pay gems only.
  bool PaysWithGems() const;
  // The price at the owned count (0 without an inventory or item).
  int CurrentPrice() const;
  // The balance machines are bought with, as the game manager shows it.
  static int PrestigePoints(engine::Engine& e);

 protected:
  void PaidFor();
};

}  // namespace cubedig
