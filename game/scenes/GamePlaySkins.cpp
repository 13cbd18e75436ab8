/*
 * Builds the skins part of a gameplay scene in code: a scrolling list with one entry per skin, a
 * popup for a skin just unlocked, and the mission controller. BuildGamePlaySkins is the entry
 * point; it makes the list if the shop has a slot for it and the popup if there is a popup layer,
 * then links the two and gives them to the interface and game managers. The small helpers at the
 * top make panels, pictures, captions and buttons for both. Sizes in the list pass through Units,
 * which scales them to the slot, while the popup uses plain canvas units.
 */
#include "game/scenes/GamePlaySkins.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/ShopLayout.h"
#include "game/economy/ShopArt.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/economy/UIManager.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/SceneKit.h"
#include "game/skins/SkinApplicator.h"
#include "game/skins/SkinButton.h"
#include "game/skins/SkinBuyButton.h"
#include "game/skins/SkinContainer.h"
#include "game/skins/SkinMissionController.h"
#include "game/skins/SkinUnlockPopUp.h"
#include "game/localization/Translator.h"
#include "game/ui/ButtonWithIcon.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;

const Color kGold = Rgb(255, 214, 64);
const Color kLilac = Rgb(214, 190, 255);
const Color kGreen = Rgb(150, 255, 170);

// The shop row is laid out for 1080 lines scaled to its own height; the
// slot it keeps for this list tells the scale (the list is 350 units high).
struct Units {
  // Real units per design unit. A slot 175 high gives 175 / 350 = 0.5, so an entry designed as 196
  // by 300 comes out as 98 by 150.
  float u;
  float operator()(float v) const { return v * u; }
  // Both axes take the same factor, so shapes keep their proportions whatever the width of the
  // slot.
  Vec2 operator()(Vec2 v) const { return {v.x * u, v.y * u}; }
};

// The sprite is drawn for one exact size, so `size` should match the object's own or the corners
// get stretched. Fractions from scaling are rounded to the nearest whole number: 98.4 becomes 98.
engine::Image& Panel(engine::GameObject& go, Vec2 size, float radius, Color top, Color bottom,
                     Color rim = Rgb(255, 255, 255, 70), float rimWidth = 3.0f) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Panel(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), radius,
                               top, bottom, rim, rimWidth));
  return img;
}

// The sprite may be null: skin entries and the popup start without a picture. Taps are turned off
// so that they reach the panel behind instead of stopping at the picture.
engine::Image& Picture(engine::GameObject& go, std::shared_ptr<engine::Sprite> sprite) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(std::move(sprite));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// `pos` runs from the middle of the parent's bottom edge to the caption's centre. Long text
// shrinks to at most half size, so a caption asked for at 32 can go down to 16.
engine::Label& Caption(engine::Engine& e, engine::Transform& parent, const char* name, Vec2 pos, Vec2 size,
                       float fontSize, Color color) {
  engine::GameObject& go = Node(e, name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, pos, size);
  auto& l = go.AddComponent<engine::Label>();
  l.SetFontSize(fontSize);
  l.SetBold(true);
  l.SetColor(color);
  l.SetAlignment(TextAlignment::Center);
  l.SetAutoSize(true, fontSize * 0.5f, fontSize);
  l.raycastTarget = false;
  return l;
}

// `target` is the image that shows the button's state and should keep taking taps, unlike the
// pictures and captions laid over it.
engine::Button& Clickable(engine::GameObject& go, engine::Image& target) {
  // Tagged "Button", the interface sound player gives it a click.
  go.SetTag("Button");
  auto& b = go.AddComponent<engine::Button>();
  b.SetTargetGraphic(&target);
  return b;
}

// One skin: its picture, name, price in points (or the mission that
// unlocks it), the bonus it gives and what tapping does now.
SkinBuyButton& SkinEntry(engine::Engine& e, engine::Transform& strip, const Units& U, const std::string& id) {
  // Builds the whole entry with blank texts and its changing parts hidden, and stores each piece
  // in a slot of the SkinBuyButton. `U` has to be applied to each length here, font sizes and
  // corner radii included, or that piece stays full size while the rest scales.
  const Vec2 size = U(Vec2{196, 300});
  engine::GameObject& go = e.CreateGameObject("Skin_" + id, &strip);
  go.AddComponent<engine::RectTransform>().SetSizeDelta(size);
  auto& bg = Panel(go, size, U(26), Rgb(120, 74, 190), Rgb(62, 34, 118));
  auto& b = go.AddComponent<SkinBuyButton>();
  b.button = &Clickable(go, bg);
  b.icon = &Picture(Node(e, "Icon", go.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, U(Vec2{0, -76}),
                         U(Vec2{108, 108})),
                    nullptr);
  // Sits just under the picture: that one is centred 76 below the top and is 108 high, so it ends
  // at 130, and the title runs from 134 to 168.
  b.titleTxt = &Text(e, go.transform(), "Title", "", U(26), TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
                     U(Vec2{6, -168}), U(Vec2{-6, -134}));
  b.titleTxt->SetBold(true);
  b.titleTxt->SetAutoSize(true, U(14), U(26));

  // The bonus rows under the name, shown for the percentages the skin has.
  struct Row {
    // `label` points at the slot of the SkinBuyButton that the row fills, so one loop can set
    // `fuel`, `power` and `size`. `name` is the object's name and `icon` the picture's, and the
    // two may differ.
    const char* name;
    const char* icon;
    float x;
    engine::Ref<engine::Label>* label;
  };
  // Cells 60 wide at -60, 0 and 60 lie side by side from -90 to 90, inside the entry's half width
  // of 98.
  const Row rows[3] = {{"Fuel", "Oil", -60, &b.fuel}, {"Power", "Power", 0, &b.power}, {"Size", "Size", 60, &b.size}};
  for (const Row& r : rows) {
    engine::GameObject& cell = Node(e, r.name, go.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                    U(Vec2{r.x, 102}), U(Vec2{60, 38}));
    Picture(Node(e, "Icon", cell.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, U(Vec2{20, 20})),
            ShopArt::Icon(r.icon));
    engine::Label& l = Text(e, cell.transform(), "Percent", "", U(19), TextAlignment::Center, kGreen, {0, 0},
                            {1, 0}, {0, 0}, U(Vec2{0, 19}));
    l.SetBold(true);
    *r.label = &l;
    cell.SetActive(false);
  }

  // The price, the "Max" text and the mission text share this place, 46 above the bottom edge.
  // Only the price starts active; showing two at once would print one over the other.
  engine::GameObject& price = Node(e, "Price", go.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, U(Vec2{0, 46}),
                                   U(Vec2{176, 58}));
  Panel(price, U(Vec2{176, 58}), U(28), Rgb(18, 24, 44), Rgb(12, 16, 30), Rgb(190, 140, 255, 140), 2.0f)
      .raycastTarget = false;
  // The left inset of 40 moves the centred number 20 units to the right, making room for the
  // points icon at the left end.
  b.costText = &Text(e, price.transform(), "Cost", "", U(36), TextAlignment::Center, kGold, {0, 0}, {1, 1},
                     U(Vec2{40, 0}), {0, 0});
  b.costText->SetBold(true);
  b.normalColor = kGold;
  b.prestigeIcon = &Node(e, "PrestigeIcon", price.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, U(Vec2{32, 0}),
                         U(Vec2{42, 42}));
  Picture(*b.prestigeIcon, ShopArt::Icon("Prestige"));
  b.maxPurchaseText = &Caption(e, go.transform(), "Max", U(Vec2{0, 46}), U(Vec2{176, 54}), U(32), kGreen);
  b.maxPurchaseText->gameObject().SetActive(false);
  b.missionTxt = &Caption(e, go.transform(), "Mission", U(Vec2{0, 46}), U(Vec2{184, 60}), U(22), kLilac);
  b.missionTxt->SetWordWrapping(true);
  b.missionTxt->gameObject().SetActive(false);

  // "Selected" over the picture of the skin worn.
  engine::GameObject& worn = Node(e, "Worn", go.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, U(Vec2{0, -20}),
                                  U(Vec2{150, 34}));
  Panel(worn, U(Vec2{150, 34}), U(17), Rgb(110, 230, 90), Rgb(40, 170, 60), Rgb(255, 255, 255, 120), 2.0f)
      .raycastTarget = false;
  engine::Label& wornText = Text(e, worn.transform(), "Label", "", U(22), TextAlignment::Center, Color::White());
  wornText.SetBold(true);
  wornText.SetAutoSize(true, U(12), U(22));
  Translator::Show(wornText, "Shop_Selected");
  worn.SetActive(false);
  b.ownedTxt = &worn;

  // The focus rim: white while tapping does something, dimmed otherwise.
  engine::GameObject& rim = Stretch(e, "ActiveIcon", go.transform(), {-U(8), -U(8)}, {U(8), U(8)});
  auto& rimImg = rim.AddComponent<engine::Image>();
  rimImg.SetSprite(ShopArt::Outline(static_cast<int>(size.x + U(16)), static_cast<int>(size.y + U(16)), U(32), U(7)));
  rimImg.raycastTarget = false;
  rim.SetActive(false);
  b.activeIcon = &rim;
  // Capturing `b` by reference works because it sits on the same object as the button and goes
  // away with it.
  b.button->onClick.AddListener([&b] { b.OnClick(); });
  return b;
}

// Fills the shop's slot with a background, a masked scrolling strip and a back button. The caller
// checks that the slot exists; it must also carry a RectTransform.
SkinContainer& BuildList(engine::Engine& e, const ShopMenu& shop, InventoryManager& inventory) {
  engine::Transform& slot = *shop.skinListSlot;
  // The stored size delta is read as the real size, which holds only while the slot's anchors
  // aren't stretched. Both the scale and the background's sprite depend on it.
  const Vec2 listSize = slot.gameObject().GetComponent<engine::RectTransform>()->sizeDelta();
  const Units U{listSize.y / 350.0f};
  engine::GameObject& list = Stretch(e, "SkinContainer", slot);
  Panel(list, listSize, U(34), Rgb(58, 36, 100, 235), Rgb(30, 20, 60, 235));
  auto& view = list.AddComponent<SkinContainer>();

  // The right margin of 86 keeps the cards clear of the back button, which takes 64 plus a 16
  // margin and so leaves a gap of 6.
  engine::GameObject& viewport = Stretch(e, "Viewport", list.transform(), U(Vec2{18, 18}), U(Vec2{-86, -18}));
  viewport.AddComponent<engine::RectMask>();
  CardStrip cards = BuildCardStrip(e, viewport, U(14), U(6));
  engine::GameObject& strip = *cards.content;
  view.scroll = cards.scroll;
  view.content = &strip.transform();

  // Every skin of the catalogue, in its order; one entry each.
  for (Item* skin : inventory.GetAllOfType(ItemType::Skin)) {
    // The inventory returns plain pointers, while the list keeps shared references, so the owning
    // reference is searched for by address.
    auto it = std::find_if(inventory.AllItems.begin(), inventory.AllItems.end(),
                           [skin](const ItemRef& ref) { return ref.get() == skin; });
    // Skipping before either push keeps `DisplayItems` and `buyButtons` equally long, so the same
    // index means the same skin in both.
    if (it == inventory.AllItems.end()) continue;
    view.DisplayItems.push_back(*it);
    view.buyButtons.emplace_back(&SkinEntry(e, strip.transform(), U, skin->ID));
  }

  const Vec2 sz = U(Vec2{64, 64});
  engine::GameObject& back = Node(e, "Back", list.transform(), {1, 1}, {1, 1}, {1, 1}, U(Vec2{-16, -16}), sz);
  auto& img = Panel(back, sz, U(32), Rgb(255, 96, 96), Rgb(210, 50, 60));
  view.backBtn = &Clickable(back, img);
  Picture(Node(e, "Icon", back.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, U(Vec2{34, 34})),
          ShopArt::Icon("Back"));
  ShopButtonGroup* tabs = shop.tabs;
  // The list closes itself first, then the tabs, if there are any, put the skins away. `tabs` is
  // captured by value because it is a local pointer.
  view.backBtn->onClick.AddListener([tabs, &view] {
    view.OnCloseClick();
    if (tabs) tabs->HideSkins();
  });
  return view;
}

// Lies in the popup layer and not in the shop row, so its numbers are not scaled. The dimming
// panel covers the layer and the card sits in its centre.
SkinUnlockPopUp& BuildPopUp(engine::Engine& e, engine::Transform& popups) {
  engine::GameObject& panel = Stretch(e, "SkinUnlockPopUp", popups);
  SceneKit::Fill(panel, Rgb(10, 14, 30, 180));  // the menu under it takes no clicks
  const Vec2 cardSize{760, 700};
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  cardSize);
  Panel(card, cardSize, 44, Rgb(120, 74, 190), Rgb(44, 26, 96), Rgb(214, 190, 255, 150), 4).raycastTarget = true;
  SceneKit::TextKey(e, card.transform(), "Title", "SkinUnlockedPopup_Header", 60, TextAlignment::Center, kGold,
                    {0, 1}, {1, 1}, {40, -120}, {-40, -30})
      .SetBold(true);
  // A soft glow behind the new skin's picture.
  engine::GameObject& glow = Node(e, "Glow", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70},
                                  {290, 290});
  auto& glowImg = glow.AddComponent<engine::Image>();
  // A radius of 145 is half of 290, which turns the panel into a disc. The picture in front is 230
  // wide, so 30 units of glow show on either side.
  glowImg.SetSprite(ShopArt::Panel(290, 290, 145, Rgb(255, 230, 150, 170), Rgb(255, 170, 60, 60),
                                   Rgb(255, 255, 255, 0), 0));
  glowImg.raycastTarget = false;
  // Put on the outer panel rather than the card, so that switching its object on or off takes the
  // dimming along with the card.
  auto& pop = panel.AddComponent<SkinUnlockPopUp>();
  pop.icon = &Picture(Node(e, "Icon", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70},
                           {230, 230}),
                      nullptr);
  // The picture's lower edge is 305 above the card's bottom (350 + 70 - 115) and the name's top is
  // at 280, leaving 25 between them.
  pop.nameTxt = &Text(e, card.transform(), "SkinName", "", 48, TextAlignment::Center, Color::White(), {0, 0},
                      {1, 0}, {40, 215}, {-40, 280});
  pop.nameTxt->SetBold(true);
  auto& select = SceneKit::MenuButton(e, card.transform(), "SkinUnlockSelectButton", "SkinUnlockedPopup_Select",
                                      {0, 80}, {400, 110}, Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 0});
  // The button A presses.
  select.ShowActiveIcon();
  // The select button fills the popup's close slot; no separate close button is built.
  pop.closeBtn = select.btn;
  // Starts hidden, so the full-screen panel doesn't block the menu until there is a skin to
  // announce.
  panel.SetActive(false);
  return pop;
}

}  // namespace

// Returned as the base type so that it fits the `skinTab` slot of the shop's content, which
// LoadGamePlayContent fills with this function.
ShopButton& MakeSkinTab(engine::GameObject& tab) { return tab.AddComponent<SkinButton>(); }

// Pieces that could not be built stay null in the result, so callers must check `list` and
// `popUp`; `missions` is always set.
GamePlaySkins BuildGamePlaySkins(engine::Scene& scene, const ShopMenu& shop, const HudLayers& layers, UIManager& ui,
                                 GameManager& gm, engine::GameObject& manager, InventoryManager& inventory,
                                 const std::vector<SkinMissionRef>& missions) {
  engine::Engine& e = scene.engine();
  GamePlaySkins out;
  if (shop.skinListSlot) {
    out.list = &BuildList(e, shop, inventory);
    // The interface manager gets the list's object, not its component.
    ui.skinShop = &out.list->gameObject();
  }
  if (layers.popups) {
    // Made after the list, because the list has to be given the popup. The game manager gets it
    // even when there is no list.
    out.popUp = &BuildPopUp(e, *layers.popups);
    gm.skinUnlockPopUp = out.popUp;
    if (out.list) out.list->UnlockPopUp = out.popUp;
  }
  // Needs neither slot, so missions exist even in a scene without the shop list or the popup.
  out.missions = &manager.AddComponent<SkinMissionController>();
  out.missions->AllMissions = missions;

  // Also independent of both slots: arms are dressed whether or not the player can open the list
  // here.
  DressArmsAsBuilt(scene, manager);
  return out;
}

}  // namespace cubedig
