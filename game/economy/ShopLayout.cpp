/*
 * Loads the data of the shop menu and builds its whole object tree in code. LoadShopMenuContent
 * gathers price tables and catalogue items, and BuildShopMenu turns them into the shop logic, the
 * play and prestige buttons, two tabs, four upgrade cards and the machine list. It wires the
 * presses as it goes and returns pointers to the main parts. The small helpers at the top each
 * make one kind of node and take lengths already scaled through Units. Upgrade cards and machine
 * list occupy the same corner, so they are meant to be shown in turn.
 */
#include "game/economy/ShopLayout.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/BuyUpgradeButton.h"
#include "game/economy/IncrementalContainer.h"
#include "game/economy/InteractiveButtonUpgradeAdapter.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopArt.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/economy/ShopCanvas.h"
#include "game/economy/UpgradeBtns.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradesButton.h"
#include "game/economy/UpgradesContainer.h"
#include "game/localization/Translation.h"
#include "game/localization/Translator.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/ParticleBurst.h"
#include "game/ui/RewardedOffer.h"

namespace cubedig {

namespace {

using engine::Color;
using engine::Vec2;

const Color kPanelTop = Color::FromBytes(52, 78, 128);
const Color kPanelBottom = Color::FromBytes(30, 46, 86);
const Color kRim = Color::FromBytes(255, 255, 255, 70);
const Color kPriceGold = Color::FromBytes(255, 214, 64);

// Layout units: authored for 1080 lines, scaled for the target height.
struct Units {
  // Reference height divided by 1080: 1 at 1920x1080 and about 0.667 at 1280x720, where a length
  // of 300 becomes 200.
  float u;
  float operator()(float v) const { return v * u; }
  Vec2 operator()(Vec2 v) const { return {v.x * u, v.y * u}; }
};

// Makes a child of fixed size. Both anchors sit on one point of the parent, so the size delta is
// the full size and pos is the distance from that point to the child's pivot. With anchor {0.5, 1}
// and pos {0, -92} the pivot lies 92 below the middle of the parent's top edge.
engine::GameObject& Node(engine::Engine& e, const char* name, engine::Transform* parent, Vec2 anchor, Vec2 pos,
                         Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return go;
}

// Makes a child that follows its parent's rect, set in by the same amount on all four sides. A
// negative inset makes it overhang: -U(8) puts it 8 units beyond each edge, so it is 16 units
// wider and higher than the parent.
engine::GameObject& Stretch(engine::Engine& e, const char* name, engine::Transform* parent, float inset = 0.0f) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({inset, inset});
  rt.SetOffsetMax({-inset, -inset});
  return go;
}

// The sprite is drawn for exactly this size, so pass the size of the node's own rect, or the
// corners are stretched. Callers that use the panel as decoration turn its raycastTarget off, so
// that it does not catch presses meant for the button under it.
engine::Image& PanelImage(engine::GameObject& go, Vec2 size, float radius, Color top, Color bottom,
                          Color rim = kRim, float rimWidth = 3.0f) {
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Panel(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), radius,
                               top, bottom, rim, rimWidth));
  return img;
}

engine::Image& IconImage(engine::Engine& e, engine::Transform* parent, const std::string& icon, Vec2 anchor, Vec2 pos,
                         Vec2 size) {
  engine::GameObject& go = Node(e, "Icon", parent, anchor, pos, size);
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(ShopArt::Icon(icon));
  img.preserveAspect = true;
  // Icons lie on top of buttons and must not take the pointer from them.
  img.raycastTarget = false;
  return img;
}

engine::Label& Text(engine::Engine& e, const char* name, engine::Transform* parent, const std::string& text,
                    Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, bool bold = true, Color color = Color::White(),
                    engine::TextAlignment align = engine::TextAlignment::Center) {
  engine::GameObject& go = Node(e, name, parent, anchor, pos, size);
  auto& l = go.AddComponent<engine::Label>();
  l.SetText(text);
  l.SetFontSize(fontSize);
  l.SetBold(bold);
  l.SetColor(color);
  l.SetAlignment(align);
  // Long text is met by shrinking, not wrapping: a label of size 32 may go down to 16 but stays on
  // one line.
  l.SetWordWrapping(false);
  // Translated words are longer in some languages than the box allows.
  l.SetAutoSize(true, fontSize * 0.5f, fontSize);
  l.raycastTarget = false;
  return l;
}

engine::Button& MakeButton(engine::GameObject& go, engine::Image& target) {
  // Tagged "Button", the interface sound player gives it a click and a buzz.
  go.SetTag("Button");
  auto& b = go.AddComponent<engine::Button>();
  b.SetTargetGraphic(&target);
  return b;
}

// Built on the first call and then shared by all machine price labels. The order is part of the
// contract for anything that picks a sprite by index: Gem is 0 and Video is 1.
std::shared_ptr<engine::SpriteSheet> CurrencySheet() {
  static auto sheet = [] {
    auto s = std::make_shared<engine::SpriteSheet>();
    s->sprites = {ShopArt::Icon("Gem"), ShopArt::Icon("Video")};
    return s;
  }();
  return sheet;
}

// What BuildShopMenu needs from a finished card to connect it to the Shop. It owns nothing, the
// pointers lead into the object tree, and bonus is null for a card built without a skin bonus.
struct WidgetParts {
  engine::Button* button;
  engine::Label* cost;
  engine::Button* reduced;
  engine::GameObject* onboarding;
  engine::Label* bonus;
  engine::GameObject* root;
};

// Builds one upgrade card. It sets only a size, because the layout group on the parent places the
// card. Children made later draw over earlier ones, so the free-purchase rim, the focus frame and
// the purchase effects come after the price and the texts. The title must be a key Translation
// keeps a label list for, since the result of the look-up is dereferenced at once.
WidgetParts UpgradeWidget(engine::Engine& e, engine::Transform* parent, const Units& U, UpgradeType type,
                          const char* title, const char* icon, bool hasBonus, Shop& shop, Translation& words) {
  const Vec2 size = U(Vec2{250, 300});
  engine::GameObject& go = e.CreateGameObject(std::string("Incremental") + UpgradeKey(type), parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetSizeDelta(size);
  auto& bg = PanelImage(go, size, U(28), kPanelTop, kPanelBottom);
  auto& button = MakeButton(go, bg);

  auto& pic = IconImage(e, &go.transform(), icon, {0.5f, 1.0f}, U(Vec2{0, -92}), U(Vec2{96, 96}));
  auto& adapter = go.AddComponent<InteractiveButtonUpgradeAdapter>();
  adapter.upgrade = type;
  adapter.selector = &pic;

  // `title` is the key; the shop's Translation fills it.
  words.LabelsFor(title)->push_back(
      &Text(e, "Title", &go.transform(), "", {0.5f, 1.0f}, U(Vec2{0, -162}), U(Vec2{230, 40}), U(32)));

  // The stage reached, in the top left corner, and what the next stage
  // gives, under the title.
  auto& card = go.AddComponent<UpgradeCard>();
  card.type = type;
  card.shop = &shop;
  engine::GameObject& stage = Node(e, "Stage", &go.transform(), {0.0f, 1.0f}, U(Vec2{48, -26}), U(Vec2{80, 36}));
  PanelImage(stage, U(Vec2{80, 36}), U(18), Color::FromBytes(18, 24, 44, 220), Color::FromBytes(12, 16, 30, 220),
             Color::FromBytes(255, 255, 255, 60), 1.5f)
      .raycastTarget = false;
  card.stageText = &Text(e, "Text", &stage.transform(), "", {0.5f, 0.5f}, {0, 0}, U(Vec2{76, 36}), U(26));
  card.nextText = &Text(e, "Next", &go.transform(), "", {0.5f, 1.0f}, U(Vec2{0, -204}), U(Vec2{230, 38}), U(30),
                        true, Color::FromBytes(150, 230, 255));

  // The price sits on a dark pill so that red and white both read well.
  engine::GameObject& pill = Node(e, "PricePill", &go.transform(), {0.5f, 0.0f}, U(Vec2{0, 46}), U(Vec2{210, 60}));
  // Raycasts are off here so that a press on the price lands on the card's own image.
  PanelImage(pill, U(Vec2{210, 60}), U(28), Color::FromBytes(18, 24, 44), Color::FromBytes(12, 16, 30),
             Color::FromBytes(255, 214, 64, 120), 2.0f)
      .raycastTarget = false;
  auto& cost = Text(e, "Cost", &pill.transform(), "", {0.5f, 0.5f}, {0, 0}, U(Vec2{200, 56}), U(38));

  engine::Label* bonus = nullptr;
  if (hasBonus) {
    bonus = &Text(e, "SkinBonus", &go.transform(), "+0%", {1.0f, 1.0f}, U(Vec2{-44, -30}), U(Vec2{90, 40}), U(28),
                  true, Color::FromBytes(120, 255, 140));
    bonus->gameObject().SetActive(false);
  }

  // The reduced-price offer: authored off; the shop never switches it on,
  // it only hides it where it makes no sense.
  engine::GameObject& rv = Node(e, "ReducedPrice", &go.transform(), {0.5f, 0.0f}, U(Vec2{0, -44}), U(Vec2{200, 64}));
  auto& rvBg = PanelImage(rv, U(Vec2{200, 64}), U(30), Color::FromBytes(255, 120, 60), Color::FromBytes(220, 70, 40));
  auto& reduced = MakeButton(rv, rvBg);
  IconImage(e, &rv.transform(), "Video", {0.0f, 0.5f}, U(Vec2{36, 0}), U(Vec2{44, 44}));
  Text(e, "Label", &rv.transform(), "-66%", {0.5f, 0.5f}, U(Vec2{18, 0}), U(Vec2{130, 56}), U(32));
  rv.SetActive(false);

  // Onboarding: a bright rim saying "this one is free".
  engine::GameObject& area = Stretch(e, "OnboardingArea", &go.transform(), -U(8));
  auto& rim = area.AddComponent<engine::Image>();
  // The 16 is the overhang of 8 on both sides, so the outline matches the stretched area: 266 x
  // 316 around a 250 x 300 card at 1080 lines. Change the inset above and this size together.
  rim.SetSprite(ShopArt::Outline(static_cast<int>(size.x + U(16)), static_cast<int>(size.y + U(16)), U(34), U(7)));
  rim.SetColor(Color::FromBytes(120, 255, 140));
  rim.raycastTarget = false;
  area.SetActive(false);

  auto& nav = go.AddComponent<UpgradeBtn>();
  nav.btn = &button;
  nav.activeIcon = &ButtonWithIcon::BuildFocusFrame(go);

  // Over everything else on the card: the sparkles of a purchase and the
  // money it took.
  engine::GameObject& fx = Stretch(e, "PurchaseFx", &go.transform());
  card.sparkles = &fx.AddComponent<ParticleBurst>();
  // The amount on a dark badge, so it reads over the icon and the tabs.
  engine::GameObject& badge = Node(e, "Spent", &go.transform(), {0.5f, 1.0f}, {0, 0}, U(Vec2{180, 64}));
  PanelImage(badge, U(Vec2{180, 64}), U(30), Color::FromBytes(40, 14, 20, 235), Color::FromBytes(24, 8, 14, 235),
             Color::FromBytes(255, 120, 96, 200), 2.0f)
      .raycastTarget = false;
  // One group covers badge and amount, so both share an alpha and neither catches presses while
  // lying over the card.
  card.spentBadge = &badge.AddComponent<engine::CanvasGroup>();
  card.spentBadge->blocksRaycasts = false;
  card.spentText = &Text(e, "Amount", &badge.transform(), "", {0.5f, 0.5f}, {0, 0}, U(Vec2{170, 58}), U(42), true,
                         Color::FromBytes(255, 128, 104));
  // UpgradeCard is given no Units, so these two values carry the layout scale to it: at 1280x720
  // the start is about -46.7 and riseScale about 0.667.
  card.spentStart = U(Vec2{0, -70});
  card.riseScale = U(1.0f);
  badge.SetActive(false);
  return {&button, &cost, &reduced, &area, bonus, &go};
}

// Narrower than an upgrade card: five of them and the close button fit
// beside the machine on either side of the wall.
engine::GameObject& MachineEntry(engine::Engine& e, engine::Transform* parent, const Units& U) {
  const Vec2 size = U(Vec2{196, 300});
  engine::GameObject& go = e.CreateGameObject("Machine", parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetSizeDelta(size);
  auto& bg = PanelImage(go, size, U(26), Color::FromBytes(70, 60, 130), Color::FromBytes(40, 32, 84));
  auto& b = go.AddComponent<BuyUpgradeButton>();
  b.button = &MakeButton(go, bg);
  b.icon = &IconImage(e, &go.transform(), "Machines", {0.5f, 1.0f}, U(Vec2{0, -92}), U(Vec2{116, 116}));
  b.titleTxt = &Text(e, "Title", &go.transform(), "", {0.5f, 1.0f}, U(Vec2{0, -176}), U(Vec2{186, 40}), U(28));
  // Replaces the half-size floor set by Text, which would be 14 here, with 16.
  b.titleTxt->SetAutoSize(true, U(16), U(28));
  engine::GameObject& row = Node(e, "Price", &go.transform(), {0.5f, 0.0f}, U(Vec2{0, 50}), U(Vec2{176, 60}));
  PanelImage(row, U(Vec2{176, 60}), U(28), Color::FromBytes(18, 24, 44), Color::FromBytes(12, 16, 30),
             Color::FromBytes(190, 140, 255, 140), 2.0f)
      .raycastTarget = false;
  b.costText = &Text(e, "Cost", &row.transform(), "", {0.5f, 0.5f}, U(Vec2{20, 0}), U(Vec2{120, 56}), U(38));
  b.costText->SetSpriteSheet(CurrencySheet());
  b.normalColor = kPriceGold;
  b.prestigeIcon = &IconImage(e, &row.transform(), "Prestige", {0.0f, 0.5f}, U(Vec2{32, 0}), U(Vec2{44, 44}))
                        .gameObject();
  // Shares its place with the price pill, both centred 50 above the bottom edge, so only one of
  // the two should be visible. The entry starts with the price.
  b.maxPurchaseText = &Text(e, "Max", &go.transform(), "", {0.5f, 0.0f}, U(Vec2{0, 50}), U(Vec2{176, 56}), U(36),
                            true, Color::FromBytes(150, 255, 170));
  b.maxPurchaseText->gameObject().SetActive(false);
  // The highlight: a rounded rim, white while the machine can be bought,
  // dimmed while it cannot.
  engine::GameObject& hl = Stretch(e, "ActiveIcon", &go.transform(), -U(8));
  auto& rim = hl.AddComponent<engine::Image>();
  rim.SetSprite(ShopArt::Outline(static_cast<int>(size.x + U(16)), static_cast<int>(size.y + U(16)), U(32), U(7)));
  rim.raycastTarget = false;
  hl.SetActive(false);
  b.activeIcon = &hl;
  // Capturing the component by reference holds because the listener belongs to a button on the
  // same object, so the two go away together.
  b.button->onClick.AddListener([&b] { b.OnClick(); });
  return go;
}

// Builds one tab, returns its ShopButton and writes the pressable engine button through the button
// reference. For the skins tab a caller may pass skinTab, which must add its own ShopButton type
// to the given object and return it. Without one a plain ShopButton is used, and the machines tab
// ignores the argument.
ShopButton& Tab(engine::Engine& e, engine::Transform* parent, const Units& U, bool machines, Vec2 pos,
                engine::Button*& button, const std::function<ShopButton&(engine::GameObject&)>& skinTab = {}) {
  const Vec2 hidden = U(Vec2{270, 96}), showing = U(Vec2{330, 116});
  // The node is created at the closed size because CurrentState starts as Hidden, and SwitchState
  // does nothing for a state already held. The pivot in the bottom left corner keeps that corner
  // still, so an opening tab grows up and to the right.
  engine::GameObject& go = Node(e, machines ? "UpgradesButton" : "SkinButton", parent, {0, 0}, pos, hidden, {0, 0});
  const Color top = machines ? Color::FromBytes(255, 170, 40) : Color::FromBytes(180, 110, 255);
  const Color bottom = machines ? Color::FromBytes(230, 120, 20) : Color::FromBytes(120, 70, 210);
  auto& img = go.AddComponent<engine::Image>();
  // Drawn at the open size, the larger of the two, so the sprite is scaled down while closed and
  // not blown up while open.
  img.SetSprite(ShopArt::Panel(static_cast<int>(showing.x), static_cast<int>(showing.y), U(40), top, bottom, kRim, 3));
  button = &MakeButton(go, img);
  ShopButton* tab = machines ? &go.AddComponent<UpgradesButton>()
                             : skinTab ? &skinTab(go) : &go.AddComponent<ShopButton>();
  // These replace the defaults of the class, which know nothing of the layout scale. SwitchState
  // reads them as its tween targets.
  tab->HiddinSize = hidden;
  tab->ShowingSize = showing;
  IconImage(e, &go.transform(), machines ? "Machines" : "Skins", {0.0f, 0.5f}, U(Vec2{56, 0}), U(Vec2{70, 70}));
  Translator::Show(Text(e, "Label", &go.transform(), "", {0.5f, 0.5f}, U(Vec2{34, 0}), U(Vec2{180, 60}), U(32)),
                   machines ? "Prestige_Shop" : "Generic_Skins");
  engine::GameObject& badge = Node(e, "Notification", &go.transform(), {1, 1}, U(Vec2{-8, -8}), U(Vec2{36, 36}));
  auto& dot = badge.AddComponent<engine::Image>();
  dot.SetSprite(ShopArt::Panel(static_cast<int>(U(36)), static_cast<int>(U(36)), U(18), Color::FromBytes(255, 80, 80),
                               Color::FromBytes(220, 30, 40), Color::White(), 2));
  dot.raycastTarget = false;
  badge.SetActive(false);
  tab->Notification = &badge;
  // The press goes through the virtual OnCLick, so a tab type that overrides it gets its own
  // behaviour here.
  button->onClick.AddListener([tab] { tab->OnCLick(); });
  return *tab;
}

}  // namespace

// Returns false with the reason in error when the price tables fail to load or the catalogue is
// empty.
bool LoadShopMenuContent(ShopMenuContent& out, std::string& error) {
  // Everything is collected in a local and moved to out at the very end, so a failed load leaves
  // the caller's content as it was.
  ShopMenuContent c;
  if (!LoadShopPriceTables(DefaultShopPricesPath(), c.prices, error)) return false;
  const auto& items = ItemCatalogue::Default();
  if (items.empty()) {
    // The item list carries no status of its own, so an empty one is taken as a failed load and
    // the reason is fetched from the catalogue.
    error = ItemCatalogue::LoadError();
    return false;
  }
  std::vector<ItemRef> machines;
  // Null entries and items of other types are skipped. The drone is an exception among the
  // upgrades: it is left out here and handed over separately in c.drone.
  for (const ItemRef& item : items)
    if (item && item->ItemType == ItemType::Upgrade && item->ID != ItemCatalogue::DRONE) machines.push_back(item);
  // Stable, so machines with the same Order keep the sequence they have in the catalogue.
  std::stable_sort(machines.begin(), machines.end(), [](const ItemRef& a, const ItemRef& b) { return a->Order < b->Order; });
  c.machines = std::move(machines);
  c.drone = ItemCatalogue::Find(ItemCatalogue::DRONE);
  c.discount = ItemCatalogue::Find(ItemCatalogue::DISCOUNT);
  c.tank = ItemCatalogue::Find(ItemCatalogue::TANK);
  out = std::move(c);
  return true;
}

// The order of the sections matters. Translation and Shop must exist before the upgrade cards,
// which take references to both, and the tab group before the machine list, whose close button
// calls it. Siblings built later also draw over earlier ones.
ShopMenu BuildShopMenu(engine::Engine& e, ShopLayoutSize size, const ShopMenuContent& content,
                       engine::Transform* parent) {
  const Vec2 reference = size == ShopLayoutSize::k1920x1080 ? Vec2{1920, 1080} : Vec2{1280, 720};
  const Units U{reference.y / 1080.0f};
  ShopMenu m;

  // With a parent the menu stretches over it and relies on a canvas further up. Without one the
  // root brings its own canvas and a scaler, whose reference resolution must be the one U was
  // derived from, or the lengths would be scaled wrongly.
  engine::GameObject& root = parent ? Stretch(e, "ShopCanvas", parent) : e.CreateGameObject("ShopCanvas");
  if (!parent) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = 5;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = reference;
  }
  auto& group = root.AddComponent<engine::CanvasGroup>();
  m.root = &root;
  // The shop's fixed words (play, the four upgrades) in the current language.
  Translation& words = root.AddComponent<Translation>();
  m.canvas = &root.AddComponent<ShopCanvas>();
  m.canvas->Group = &group;

  // ---- the shop itself
  Shop& shop = root.AddComponent<Shop>();
  shop.SetTables(content.prices);
  shop.discountItem = content.discount;
  shop.OilMaxUpgrade = content.tank;
  shop.white = Color::White();
  shop.red = Color::FromBytes(255, 82, 82);
  m.shop = &shop;

  // ---- play and prestige, bottom right
  {
    const Vec2 sz = U(Vec2{380, 150});
    engine::GameObject& play = Node(e, "PlayButton", &root.transform(), {1, 0}, U(Vec2{-230, 125}), sz);
    auto& img = PanelImage(play, sz, U(50), Color::FromBytes(110, 230, 90), Color::FromBytes(40, 170, 60),
                           Color::FromBytes(255, 255, 255, 140), 4);
    m.playButton = &MakeButton(play, img);
    IconImage(e, &play.transform(), "Play", {0, 0.5f}, U(Vec2{78, 0}), U(Vec2{80, 80}));
    words.Generic_Play.push_back(
        &Text(e, "Label", &play.transform(), "", {0.5f, 0.5f}, U(Vec2{40, 0}), U(Vec2{240, 100}), U(64)));

    const Vec2 ps = U(Vec2{300, 104});
    // Sits centred over the play button: that one ends at 125 + 75 = 200 units from the bottom and
    // this one begins at 290 - 52 = 238.
    engine::GameObject& prestige = Node(e, "PrestigeButton", &root.transform(), {1, 0}, U(Vec2{-230, 290}), ps);
    auto& pimg = PanelImage(prestige, ps, U(40), Color::FromBytes(190, 120, 255), Color::FromBytes(120, 60, 210));
    m.prestigeButton = &MakeButton(prestige, pimg);
    IconImage(e, &prestige.transform(), "Prestige", {0, 0.5f}, U(Vec2{56, 0}), U(Vec2{64, 64}));
    Translator::Show(Text(e, "Label", &prestige.transform(), "", {0.5f, 0.5f}, U(Vec2{30, 0}), U(Vec2{200, 70}), U(36)),
                     "Prestige_Header");
  }

  // ---- the shop row's tabs, above the widgets (built first: what rises
  // from a card draws over them)
  engine::GameObject& tabRow = Node(e, "ShopButtonGroup", &root.transform(), {0, 0}, U(Vec2{40, 420}),
                                    U(Vec2{700, 120}), {0, 0});
  m.tabs = &tabRow.AddComponent<ShopButtonGroup>();
  m.tabs->SkinButton = &Tab(e, &tabRow.transform(), U, false, {0, 0}, m.skinsTab, content.skinTab);
  // At x = 350 this tab clears its neighbour even when that one is open and 330 wide.
  m.tabs->UpgradesButton = &Tab(e, &tabRow.transform(), U, true, U(Vec2{350, 0}), m.machinesTab);

  // ---- the upgrade widgets, bottom left
  engine::GameObject& widgets = Node(e, "IncrementalContainer", &root.transform(), {0, 0}, U(Vec2{40, 40}),
                                     U(Vec2{1100, 330}), {0, 0});
  auto& row = widgets.AddComponent<engine::HorizontalLayoutGroup>();
  // Four cards of 250 and three gaps of 24 take 1072 of the container's 1100 units, so a wider
  // card or gap soon overruns it.
  row.spacing = U(24);
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  row.childAlignment = engine::TextAlignment::BottomLeft;
  // Keeps the cards 70 units above the container's bottom, for the reduced-price buttons hanging
  // under them. With the container at 40 and cards 300 high, their tops reach 410, just under the
  // tab row at 420.
  row.padding.bottom = U(70);
  struct Spec {
    UpgradeType type;
    const char* title;
    const char* icon;
    bool bonus;
  };
  // The order here is the order of the cards from left to right and also the meaning of each index
  // into parts below.
  const Spec specs[4] = {{UpgradeType::Long, "Increment_Length", "Long", false},
                         {UpgradeType::Oil, "Increment_Fuel", "Oil", true},
                         {UpgradeType::Power, "Increment_Power", "Power", true},
                         {UpgradeType::Size, "Increment_Size", "Size", true}};
  WidgetParts parts[4];
  auto& nav = widgets.AddComponent<UpgradeBtns>();
  for (int i = 0; i < 4; ++i) {
    parts[i] = UpgradeWidget(e, &widgets.transform(), U, specs[i].type, specs[i].title, specs[i].icon, specs[i].bonus,
                             shop, words);
    nav.btns.push_back(parts[i].root->GetComponent<UpgradeBtn>());
  }
  // Indices follow specs: 0 is Long, 1 Oil, 2 Power and 3 Size. Reordering specs without changing
  // these lines and the listeners below would, for example, show the oil price on another card.
  shop.longButton = parts[0].button;
  shop.oilButton = parts[1].button;
  shop.powerButton = parts[2].button;
  shop.sizeButton = parts[3].button;
  shop.longCost = parts[0].cost;
  shop.oilCost = parts[1].cost;
  shop.powerCost = parts[2].cost;
  shop.sizeCost = parts[3].cost;
  shop.RvlongButton = parts[0].reduced;
  shop.RvoilButton = parts[1].reduced;
  shop.RvpowerButton = parts[2].reduced;
  shop.RvsizeButton = parts[3].reduced;
  shop.IncrementalLong = parts[0].root;
  shop.IncrementalOil = parts[1].root;
  shop.IncrementalPower = parts[2].root;
  shop.IncrementalSize = parts[3].root;
  shop.IncrementalLongOnboardingArea = parts[0].onboarding;
  shop.IncrementalOilOnboardingArea = parts[1].onboarding;
  shop.IncrementalPowerOnboardingArea = parts[2].onboarding;
  shop.IncrementalSizeOnboardingArea = parts[3].onboarding;
  // Long has no line here, because its card is built without a bonus label and parts[0].bonus is
  // null.
  shop.OilBonus = parts[1].bonus;
  shop.PowerBonus = parts[2].bonus;
  shop.SizeBonus = parts[3].bonus;
  Shop* s = &shop;
  // The listeners hold a plain pointer to the Shop. It sits on the root, above the buttons in the
  // tree, so it must stay there for as long as they can be pressed.
  parts[0].button->onClick.AddListener([s] { s->BuyLong(false); });
  parts[1].button->onClick.AddListener([s] { s->BuyOil(false); });
  parts[2].button->onClick.AddListener([s] { s->BuyPower(false); });
  parts[3].button->onClick.AddListener([s] { s->BuySize(false); });
  // The reduced prices are video offers: granted at the press.
  RewardedOffer::Wire(*parts[0].reduced, [s] { RewardedOffer::Grant([s](bool ok) { s->BuyLongByRV(ok); }); });
  RewardedOffer::Wire(*parts[1].reduced, [s] { RewardedOffer::Grant([s](bool ok) { s->BuyOilByRV(ok); }); });
  RewardedOffer::Wire(*parts[2].reduced, [s] { RewardedOffer::Grant([s](bool ok) { s->BuyPowerByRV(ok, false); }); });
  RewardedOffer::Wire(*parts[3].reduced, [s] { RewardedOffer::Grant([s](bool ok) { s->BuySizeByRV(ok, false); }); });
  m.widgets = &widgets.AddComponent<IncrementalContainer>();

  // ---- the machine list, in the widgets' place: wide enough for the five
  // machines every build offers side by side, with a column of its own on
  // the right for the close button so that it never sits on a card.
  const Vec2 listSize = U(Vec2{1152, 350});
  engine::GameObject& list = Node(e, "UpgradesContainer", &root.transform(), {0, 0}, U(Vec2{40, 30}), listSize, {0, 0});
  PanelImage(list, listSize, U(34), Color::FromBytes(36, 40, 78, 235), Color::FromBytes(22, 24, 52, 235));
  auto& machines = list.AddComponent<UpgradesContainer>();
  engine::GameObject& viewport = Stretch(e, "Viewport", &list.transform(), U(18));
  // Replaces the even inset on the right to free the close button's column. The width left is 1152
  // - 18 - 86 = 1048 units, exactly five cards of 196, four gaps of 14 and two paddings of 6 (980
  // + 56 + 12). Enlarging any of these makes the strip wider than its viewport, and the fifth card
  // is cut until scrolled.
  viewport.GetComponent<engine::RectTransform>()->SetOffsetMax(U(Vec2{-86, -18}));
  viewport.AddComponent<engine::RectMask>();
  CardStrip cards = BuildCardStrip(e, viewport, U(14), U(6));
  engine::GameObject& strip = *cards.content;
  machines.scroll = cards.scroll;
  machines.content = &strip.transform();
  machines.DisplayItems = content.machines;
  machines.DroneItem = content.drone;
  // The <= makes one entry more than there are machines, because the drone is not in that list and
  // comes in through DroneItem. Four machines give five entries.
  for (size_t i = 0; i <= content.machines.size(); ++i) {
    engine::GameObject& entry = MachineEntry(e, &strip.transform(), U);
    machines.buyButtons.push_back(entry.GetComponent<BuyButton>());
  }
  {
    const Vec2 sz = U(Vec2{64, 64});
    // Spans 16 to 80 units from the list's right edge, which leaves 6 units to the viewport ending
    // at 86.
    engine::GameObject& back = Node(e, "Back", &list.transform(), {1, 1}, U(Vec2{-16, -16}), sz, {1, 1});
    auto& img = PanelImage(back, sz, U(32), Color::FromBytes(255, 96, 96), Color::FromBytes(210, 50, 60));
    machines.backBtn = &MakeButton(back, img);
    IconImage(e, &back.transform(), "Back", {0.5f, 0.5f}, {0, 0}, U(Vec2{34, 34}));
    // Copied to a local so the listener captures the pointer itself. Capturing m would refer to a
    // variable that ends with this function.
    ShopButtonGroup* tabs = m.tabs;
    UpgradesContainer* view = &machines;
    // The view handles its own closing first. HideUpgrades then closes the tab and brings back the
    // upgrade cards and the left menu buttons, so leaving it out would strand the player without
    // them.
    machines.backBtn->onClick.AddListener([tabs, view] {
      view->OnCloseClick();
      tabs->HideUpgrades();
    });
  }
  m.machines = &machines;
  // Items are filled, and the list hidden, when the list starts.

  engine::GameObject& slot = Node(e, "SkinListSlot", &root.transform(), {0, 0}, U(Vec2{40, 30}), listSize, {0, 0});
  m.skinListSlot = &slot.transform();
  return m;
}

// Puts a horizontally scrolling row of cards into viewport and returns the content node, to which
// the caller adds the cards, with its scroll. The viewport needs its rect beforehand, and clipping
// is up to the caller, as with the RectMask added for the machine list.
CardStrip BuildCardStrip(engine::Engine& e, engine::GameObject& viewport, float spacing, float padding) {
  engine::GameObject& strip = e.CreateGameObject("Content", &viewport.transform());
  auto& stripRect = strip.AddComponent<engine::RectTransform>();
  // Both anchors lie on the left edge and span its height, so the strip is as high as the
  // viewport. Its width is left to the size fitter, and the pivot at x = 0 lets it grow to the
  // right only.
  stripRect.SetAnchors({0, 0}, {0, 1});
  stripRect.SetPivot({0, 0.5f});
  stripRect.SetOffsetMin({0, 0});
  stripRect.SetOffsetMax({0, 0});
  auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = spacing;
  row.padding.left = padding;
  row.padding.right = padding;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  row.childAlignment = engine::TextAlignment::Left;
  // Makes the strip as wide as its cards, gaps and padding together, which tells the scroll how
  // far it can go. With a fixed width, added cards would lie outside the content.
  strip.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.content = &stripRect;
  scroll.vertical = false;
  return {&strip, &scroll};
}

// Wraps the build for later use. Size and content are captured by value, so the prefab does not
// depend on the caller's copies and can be built more than once. The root must end up under a
// canvas, since passing a parent to BuildShopMenu means none is created. The returned ShopMenu is
// dropped, so its pointers are not available this way.
engine::Prefab ShopMenuPrefab(ShopLayoutSize size, ShopMenuContent content) {
  return {"ShopMenu", [size, content](engine::GameObject& root) {
            auto& rt = root.AddComponent<engine::RectTransform>();
            rt.SetAnchors({0, 0}, {1, 1});
            rt.SetOffsetMin({0, 0});
            rt.SetOffsetMax({0, 0});
            BuildShopMenu(root.engine(), size, content, &root.transform());
          }};
}

}  // namespace cubedig
