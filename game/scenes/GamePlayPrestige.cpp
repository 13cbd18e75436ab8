/*
 * Builds the two prestige pieces of the gameplay interface and returns pointers to them.
 * BuildCounter puts the balance pill on the menu. BuildPanel makes a full-screen shade with one
 * card holding two pages, the offer and the congratulations, around a shared points display, and
 * gives the parts to PrestigePanel. Nothing here reacts to clicks: the buttons are only stored in
 * the panel's fields. The panel is left hidden with the offer as its active page.
 */
#include "game/scenes/GamePlayPrestige.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/prestige/PrestigePanel.h"
#include "game/prestige/PrestigePointsCounter.h"
#include "game/economy/ShopArt.h"
#include "game/excavator/FuelSellArt.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/localization/Translator.h"
#include "game/scenes/SceneKit.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;

// Private to this file: the HUD builder has its own kShade, slightly more transparent at 170
// against 180.
const Color kShade = Rgb(10, 14, 30, 180);
const Color kGold = Rgb(255, 206, 48);
const Color kLilac = Rgb(214, 190, 255);
// Sets both the card's size and the size of its art, so the two cannot drift apart.
const Vec2 kCard{1040, 720};

// A label whose text comes from the translation table, refreshed whenever
// it is shown (the panel is hidden most of the time).
engine::Label& Translated(engine::Label& label, const char* key) {
  auto& t = label.gameObject().AddComponent<Translator>();
  t.key = key;
  t._onEnable = true;
  return label;
}

// Makes a centred, translated line across the card with 60 units of margin on each side, 920 wide
// on this card. Both offsets count from the card's top edge: `top` sets the strip's lower edge and
// `bottom` its upper edge. For example, -130 and -30 give a strip 100 high that begins 30 below
// the top.
engine::Label& Caption(engine::Engine& e, engine::Transform& card, const char* name, const char* key, float size,
                       Color color, float top, float bottom) {
  engine::Label& l = Text(e, card, name, "", size, TextAlignment::Center, color, {0, 1}, {1, 1}, {60, top},
                          {-60, bottom});
  return Translated(l, key);
}


void BuildCounter(engine::Engine& e, engine::Transform& menu, GamePlayPrestige& out) {
  // Beside the money counter: both balances the shop spends, side by side.
  engine::GameObject& pill = Node(e, "PrestigePointsCounter", menu, {0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {180, -60},
                                  {230, 72});
  auto& back = pill.AddComponent<engine::Image>();
  back.SetSprite(FuelSellArt::RoundedBar());
  // Slicing keeps the rounded ends in shape while the middle stretches to the pill's width.
  back.type = engine::ImageType::Sliced;
  back.SetColor(Color(0.08f, 0.09f, 0.12f, 0.7f));
  back.raycastTarget = false;
  engine::GameObject& icon = Node(e, "Star", pill.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {42, 0}, {56, 56});
  auto& star = icon.AddComponent<engine::Image>();
  star.SetSprite(ShopArt::Icon("Prestige"));
  star.preserveAspect = true;
  star.raycastTarget = false;
  // The star covers 14 to 70 inside the pill and this label 74 to 216, so a larger star or font
  // has to fit into those 142 units.
  engine::Label& amount = Text(e, pill.transform(), "Amount", "0", 46, TextAlignment::Center, kLilac, {0, 0},
                               {1, 1}, {74, 4}, {-14, -4});
  amount.SetBold(true);
  auto& counter = pill.AddComponent<PrestigePointsCounter>();
  counter.text = &amount;
  out.counter = &counter;
}

void BuildPanel(engine::Engine& e, engine::Transform& root, engine::GameObject* powerUps, GamePlayPrestige& out) {
  engine::GameObject& panelGo = Stretch(e, "PrestigePanel", root);
  Fill(panelGo, kShade);  // catches the clicks meant for the menu under it
  auto& panel = panelGo.AddComponent<PrestigePanel>();
  // May be null, when the shop has no widgets to hide.
  panel.powerUps = powerUps;

  engine::GameObject& card = Node(e, "Card", panelGo.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  kCard);
  auto& cardImg = card.AddComponent<engine::Image>();
  cardImg.SetSprite(ShopArt::Panel(static_cast<int>(kCard.x), static_cast<int>(kCard.y), 44.0f, Rgb(78, 58, 150),
                                   Rgb(36, 26, 84), Rgb(214, 190, 255, 150), 4.0f));
  cardImg.raycastTarget = true;

  // The points on offer sit in the middle of the card; both pages frame
  // them with their own words ("you get" / "you got").
  engine::GameObject& reward = Node(e, "Reward", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, -55}, {520, 150});
  engine::GameObject& starGo = Node(e, "Star", reward.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f},
                                    {-30, 0}, {130, 130});
  auto& star = starGo.AddComponent<engine::Image>();
  star.SetSprite(ShopArt::Icon("Prestige"));
  star.preserveAspect = true;
  star.raycastTarget = false;
  // Left-aligned from 10 left of the centre, while the star ends at 30 left of it. Longer numbers
  // therefore grow to the right, away from the star.
  panel.prestigePointsTxt = &Text(e, reward.transform(), "PrestigePointsText", "0", 120, TextAlignment::Left, kGold,
                                  {0.5f, 0}, {1, 1}, {-10, 0}, {0, 0});
  panel.prestigePointsTxt->SetBold(true);

  // ---- the offer
  engine::GameObject& mainPanel = Stretch(e, "MainPanel", card.transform());
  panel.mainPanel = &mainPanel;
  Caption(e, mainPanel.transform(), "Title", "Prestige_Header", 76, kGold, -130, -30).SetBold(true);
  engine::Label& about = Caption(e, mainPanel.transform(), "Description", "Prestige_Description", 36, Color::White(),
                                 -260, -150);
  about.SetWordWrapping(true);
  Caption(e, mainPanel.transform(), "YouGet", "Prestige_YouGet", 36, kLilac, -330, -280);
  Caption(e, mainPanel.transform(), "Rule", "Prestige_Rule", 30, kLilac, -535, -490);
  auto& take = MenuButton(e, mainPanel.transform(), "PrestigeNowButton", "Prestige_Button", {-220, 60}, {400, 110},
                          Rgb(176, 104, 255), Rgb(104, 48, 196), {0.5f, 0});
  // Nothing on offer: the button goes dark rather than merely translucent.
  take.btn->colors.disabledColor = Color(0.42f, 0.42f, 0.5f, 1.0f);
  // The panel needs this pointer to reach the button; the same goes for closeBtn, shopBtn and
  // continueBtn.
  panel.prestigeBtn = take.btn;
  // The golden frame marks the button the controller's X presses.
  take.ShowActiveIcon();
  auto& close = MenuButton(e, mainPanel.transform(), "PrestigeCloseButton", "Generic_Back", {220, 60}, {400, 110},
                           Rgb(88, 96, 122), Rgb(48, 54, 74), {0.5f, 0});
  panel.closeBtn = close.btn;

  // ---- after the reset
  engine::GameObject& congrats = Stretch(e, "CongratulationsPanel", card.transform());
  panel.congratulationsPanel = &congrats;
  Caption(e, congrats.transform(), "Title", "Prestige_CongratsHeader", 76, kGold, -130, -30).SetBold(true);
  // Ends 300 below the card's top, above the shared points that begin at 340.
  Caption(e, congrats.transform(), "YouGot", "Prestige_YouGot", 44, Color::White(), -300, -230);
  engine::Label& spend = Caption(e, congrats.transform(), "SpendText", "Prestige_CongratsText", 34, kLilac, -540,
                                 -490);
  spend.SetWordWrapping(true);
  auto& shop = MenuButton(e, congrats.transform(), "PrestigeShopButton", "Prestige_Shop", {-220, 60}, {400, 110},
                          Rgb(255, 170, 40), Rgb(200, 100, 16), {0.5f, 0});
  panel.shopBtn = shop.btn;
  // Each page marks one button: the prestige button on the offer, this one here.
  shop.ShowActiveIcon();
  auto& cont = MenuButton(e, congrats.transform(), "PrestigeContinueButton", "Prestige_Continue", {220, 60}, {400, 110},
                          Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 0});
  panel.continueBtn = cont.btn;
  // The pages fill the same card, so only one may be active at a time; the offer is the one left
  // on.
  congrats.SetActive(false);

  panelGo.SetActive(false);
  out.panel = &panel;
}

}  // namespace

// Both parts are written into one local struct through a reference, so each pointer is set by the
// time it is returned. The counter and the panel do not depend on each other's order.
GamePlayPrestige BuildGamePlayPrestige(engine::Engine& e, engine::Transform& menu, engine::Transform& root,
                                       engine::GameObject* powerUps) {
  GamePlayPrestige out;
  BuildCounter(e, menu, out);
  BuildPanel(e, root, powerUps, out);
  return out;
}

}  // namespace cubedig
