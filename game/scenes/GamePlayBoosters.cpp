/*
 * Builds the boosters of the playing scene: the field pickups, the power countdown, the missile
 * launcher, and the offers for a boost, the drill, renewable power, drones, a bonus level and a
 * drifting bubble. The offers share one pattern: make the button or window, add a component that
 * runs the offer, hand it the pieces, and route presses to it through a weak reference. These
 * components sit on other objects than the ones they show, so hiding a button or window does not
 * switch its component off. Pointers to the results are gathered in GamePlayBoosters, and some
 * also go to the game manager and the oil gauge.
 */
#include "game/scenes/GamePlayBoosters.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/InputActions.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/UIAudio.h"
#include "game/boosters/BonusLevelManager.h"
#include "game/boosters/BoostConditions.h"
#include "game/boosters/BoosterArt.h"
#include "game/boosters/BoosterPrefabs.h"
#include "game/boosters/BoosterSpawn.h"
#include "game/boosters/BubbleBonusManager.h"
#include "game/boosters/DroneManager.h"
#include "game/boosters/DroneRVButton.h"
#include "game/boosters/ExcavatorBoosterController.h"
#include "game/boosters/MissileLauncher.h"
#include "game/boosters/PowerTimer.h"
#include "game/boosters/RenewableRVButton.h"
#include "game/boosters/RvDrillBoost.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/Oil.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/localization/Localization.h"
#include "game/run/RunState.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlayWorld.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/PadShortcut.h"

namespace cubedig {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::Vec2;
using engine::Vec3;
using SceneKit::Fill;
using SceneKit::MenuButton;
using SceneKit::Node;
using SceneKit::Rgb;
using SceneKit::Stretch;
using SceneKit::Text;
using SceneKit::TextKey;

// Alpha 170 of 255 leaves about a third of the scene showing through behind an open window.
const Color kShade = Rgb(10, 14, 30, 170);
const Color kGold = Rgb(255, 206, 48);

// A picture centred on `pos` from the anchor point. It ignores the pointer, so a press on an icon
// reaches the button underneath instead of stopping at the icon.
engine::Image& Picture(engine::Engine& e, engine::Transform& parent, const std::string& name,
                       const std::shared_ptr<engine::Sprite>& sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  engine::GameObject& go = Node(e, name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
  auto& img = go.AddComponent<engine::Image>();
  img.SetSprite(sprite);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

// The little "free" badge an offer carries after the first one.
engine::GameObject& Badge(engine::Engine& e, engine::Transform& button) {
  // The badge is centred 8 inside the button's top right corner, so it juts out over the edge. The
  // card's corner value, 29, is half of its size of 58, which makes it round.
  engine::GameObject& badge = Node(e, "VideoBadge", button, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {58, 58});
  Fill(badge, Rgb(232, 64, 64), false).SetSprite(BoosterArt::Card(58, 58, 29, 0xff6a5a, 0xd8323a));
  // A play sign: the badge is decoration, the press grants at once.
  Text(e, badge.transform(), "Play", ">", 34, TextAlignment::Center, Color::White()).SetBold(true);
  return badge;
}

// A white triangle pointing up or down.
std::shared_ptr<engine::Sprite> Arrow(bool up) {
  auto make = [](bool pointsUp) {
    const int n = 32;
    auto t = std::make_shared<engine::Texture>(n, n, Color::Clear());
    for (int y = 0; y < n; ++y) {
      // Rows count from the bottom: the tip is the top row for "up".
      const float fromTip = (pointsUp ? static_cast<float>(n - 1 - y) : static_cast<float>(y)) / (n - 1);
      // Half the row's width grows from 0 at the tip to 16 at the base. In row 16 of the upward
      // arrow, fromTip is 15/31 and `half` about 7.74.
      const float half = 0.5f * fromTip * n;
      for (int x = 0; x < n; ++x) {
        // The distance of the pixel's centre from the middle line, less the half width, is
        // negative inside the triangle. The clamp below turns it into a soft edge one pixel wide:
        // in row 16, x = 9 gives -1.24 and is solid, x = 8 gives -0.24 and alpha 0.74, and x = 7
        // gives 0.76 and is clear.
        const float d = std::abs(x + 0.5f - n / 2.0f) - half;
        t->SetPixel(x, y, Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)));
      }
    }
    t->SetName(pointsUp ? "Pad arrow up" : "Pad arrow down");
    t->Apply();
    return engine::Sprite::FromTexture(std::move(t), pointsUp ? "Pad arrow up" : "Pad arrow down");
  };
  // Both sprites are made once, on the first call, and shared from then on by the glyphs that use
  // them; callers must not alter them.
  static const std::shared_ptr<engine::Sprite> upSprite = make(true), downSprite = make(false);
  return up ? upSprite : downSprite;
}

// Where an offer's controller button works: over an open window it does
// nothing unless the offer is that window's own button, and the menu's
// offers rest while the arm steers (the d-pad steers then).
enum class PadScope { Run, Menu, Window };

// The controller button that takes an offer, named in the offer's lower
// left corner.
void Shortcut(engine::Engine& e, engine::Button& button, int action, const char* glyph, PadScope scope) {
  // Adds the controller shortcut to the button's own object and draws its glyph tag. A glyph that
  // begins with '^' or a small 'v' becomes a drawn arrow; other text is printed as it is, so a
  // label such as "view" would turn into an arrow.
  auto& shortcut = button.gameObject().AddComponent<PadShortcut>();
  shortcut.action = action;
  shortcut.button = &button;
  // The state is read when the shortcut asks, not when it is built. With a window open, Run and
  // Menu offers are both blocked; with no window and canMove set, Run works and Menu is blocked. A
  // Window shortcut gets no such check, as it would otherwise be blocked by its own window.
  if (scope != PadScope::Window) {
    engine::Ref<engine::Button> ref(&button);
    const bool menu = scope == PadScope::Menu;
    shortcut.blocked = [ref, menu] {
      if (!ref) return true;
      const RunState& run = RunState::Of(*ref);
      return run.windowActive || (menu && run.canMove);
    };
  }
  engine::GameObject& tag =
      Node(e, "PadGlyph", button.gameObject().transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {50, 50});
  Fill(tag, Rgb(30, 32, 44), false).SetSprite(BoosterArt::Card(50, 50, 25, 0x3a3d52, 0x1b1d28));
  if (glyph[0] == '^' || glyph[0] == 'v') {
    // The d-pad's arrows, drawn: the interface font has no arrow glyphs.
    engine::GameObject& arrow = Node(e, "Glyph", tag.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    arrow.AddComponent<engine::Image>().SetSprite(Arrow(glyph[0] == '^'));
    return;
  }
  Text(e, tag.transform(), "Glyph", glyph, 30, TextAlignment::Center, Color::White()).SetBold(true);
}

// Takes the callable by value and moves it into the listener, so what it captures must outlive
// this call; the callers here capture weak references by value.
template <class Fn>
void OnClick(ButtonWithIcon& b, Fn fn) {
  b.btn->onClick.AddListener(std::move(fn));
}

// Builds the run's booster button and the controller that decides what it offers. The controller
// has an object of its own because the button starts hidden. `launcher` may be null, and the
// controller's Launcher is then left as it was.
void BuildBoosterButton(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world, MissileLauncher* launcher,
                        GamePlayBoosters& out) {
  engine::GameObject& controllerGo = e.CreateGameObject("ExcavatorBoosterController");
  // The button on the run's right edge, above the stick.
  auto& button = MenuButton(e, hud.game->transform(), "BoosterButton", "", {-90, 150}, {360, 130}, Rgb(255, 140, 26),
                            Rgb(190, 86, 8), {1, 0.5f});
  engine::RectTransform* rect = button.gameObject().GetComponent<engine::RectTransform>();
  // With the pivot on the right side, the offset of -90 counts to the button's right edge. Its
  // centre height of 150 and height of 130 cover 85 to 215, which leaves 35 free above the drone
  // offer, whose button covers -70 to 50.
  rect->SetPivot({1, 0.5f});
  // The content goes on the button's first child, so this relies on MenuButton creating the face
  // before any other child; the other offers here do the same.
  engine::Transform& face = *button.gameObject().transform().children().front();
  engine::Image& icon = Picture(e, face, "Icon", BoosterArt::Icon("Missile"), {0, 0.5f}, {66, 0}, {100, 100});
  // The icon covers 16 to 116 from the left edge, so the text begins at 122. The label starts
  // empty, since its words depend on the boost that is offered.
  engine::Label& text = Text(e, face, "Description", "", 36, TextAlignment::Center, Color::White(), {0, 0}, {1, 1},
                             {122, 8}, {-14, -8});
  text.SetBold(true);
  text.SetWordWrapping(true);
  ButtonShine::Build(face.gameObject());
  engine::GameObject& badge = Badge(e, button.gameObject().transform());
  auto& c = controllerGo.AddComponent<ExcavatorBoosterController>();
  c.BoostButton = &button.gameObject();
  c.VideoImage = &badge;
  c.BoostDescription = &text;
  c.icon = &icon;
  if (launcher) c.Launcher = &launcher->gameObject();
  // The table ties a boost type to its caption and icon. The captions are looked up here, while
  // the scene is built.
  c.ButtonSettings = {
      {BoostButtonType::Missile, Localization::GetTranslation("Boost_Missile"), BoosterArt::Icon("Missile"),
       Color::White()},
      {BoostButtonType::Multiplier, Localization::GetTranslation("Boost_Multiplier"), BoosterArt::Icon("Multiplier"),
       Color::White()},
      {BoostButtonType::ExtraOil, Localization::GetTranslation("Boost_ExtraOil"), BoosterArt::Icon("ExtraOil"),
       Color::White()}};
  // The solar panel stands on the fuel tank, which follows the level's side.
  if (world.tank) c._solarPanel = &BoosterPrefabs::SolarPanel(world.tank->transform(), {-1.1f, 0.0f, 0.2f});
  engine::Ref<ExcavatorBoosterController> ref(&c);
  OnClick(button, [ref] {
    if (ref) ref->OnClick();
  });
  // This shares the Action button with the bubble window's collect button. The Run scope blocks
  // this one while a window is active, so that one press does not take both.
  Shortcut(e, *button.btn, engine::InputAction::Action, "A", PadScope::Run);
  RewardedOffer::Lock(*button.btn);
  button.gameObject().SetActive(false);
  out.booster = &c;
}

// Builds the drill offer, whose one button serves as the offer on the menu and as the countdown in
// the run.
void BuildDrillBoost(engine::Engine& e, const GamePlayHud& hud, GamePlayBoosters& out) {
  // On the counters layer: the offer shows on the menu, the countdown in
  // the run. The boost itself stays awake while its button hides.
  engine::GameObject& holder = e.CreateGameObject("DrillBoost", hud.layers.counters);
  // The holder stretches over the whole layer, so the button's anchor at the top middle refers to
  // the layer's own top edge.
  holder.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& button = MenuButton(e, holder.transform(), "DrillBoostButton", "", {-300, -300}, {340, 120},
                            Rgb(94, 160, 255), Rgb(40, 90, 190), {0.5f, 1});
  engine::Transform& face = *button.gameObject().transform().children().front();
  Picture(e, face, "Icon", BoosterArt::Icon("Drill"), {0, 0.5f}, {60, 0}, {92, 92});
  engine::Label& caption = TextKey(e, face, "Caption", "Drill_Boost", 34, TextAlignment::Center, Color::White(), {0, 0},
                                   {1, 1}, {112, 6}, {-12, -6});
  caption.SetBold(true);
  // The timer fills the same rect as the caption, so showing both at once would print one over the
  // other. The boost gets the two separately for that reason.
  engine::Label& timer = Text(e, face, "Timer", "30", 60, TextAlignment::Center, Color::White(), {0, 0}, {1, 1},
                              {112, 6}, {-12, -6});
  timer.SetBold(true);
  ButtonShine& shine = ButtonShine::Build(face.gameObject());
  engine::GameObject& badge = Badge(e, button.gameObject().transform());
  auto& boost = holder.AddComponent<RvDrillBoost>();
  boost._button = &button.gameObject();
  boost._adsPlayImage = &badge;
  boost._buttonText = &caption.gameObject();
  boost._timer = &timer;
  boost._shine = &shine;
  // This repeats the position given to MenuButton above; change both together, or the button jumps
  // when the boost first places it.
  boost.menuPosition = {-300, -300};
  boost.runPosition = {0, -290};
  engine::Ref<RvDrillBoost> ref(&boost);
  OnClick(button, [ref] {
    if (ref) ref->ButtonCliced();
  });
  Shortcut(e, *button.btn, engine::InputAction::Up, "^", PadScope::Menu);
  out.drillBoost = &boost;
}

// Builds the renewable-power offer on the menu, at 300 right of the middle where the drill offer
// stands 300 left of it. With a width of 340 they cover 130 to 470 and -470 to -130.
void BuildRenewable(engine::Engine& e, const GamePlayHud& hud, GamePlayBoosters& out) {
  engine::GameObject& holder = e.CreateGameObject("RenewableOffer", &hud.menu->transform());
  holder.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
  // The button hangs on the menu beside the holder, not under it. Switching the button off leaves
  // the offer's component running, and switching the holder off would not hide the button.
  auto& button = MenuButton(e, hud.menu->transform(), "RenewableButton", "", {300, -300}, {340, 120},
                            Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 1});
  engine::Transform& face = *button.gameObject().transform().children().front();
  Picture(e, face, "Icon", BoosterArt::Icon("Solar"), {0, 0.5f}, {60, 0}, {96, 96});
  // Caption and hint split the face at 45 percent of its height, the caption above and the hint
  // below, so the two lines cannot run into each other.
  TextKey(e, face, "Caption", "Renewable_Button", 34, TextAlignment::Center, Color::White(), {0, 0.45f}, {1, 1},
          {112, 0}, {-12, -6})
      .SetBold(true);
  TextKey(e, face, "Hint", "Renewable_Hint", 22, TextAlignment::Center, Rgb(230, 255, 220), {0, 0}, {1, 0.45f},
          {112, 8}, {-12, 0});
  ButtonShine::Build(face.gameObject());
  auto& offer = holder.AddComponent<RenewableRVButton>();
  offer._Button = &button.gameObject();
  engine::Ref<RenewableRVButton> ref(&offer);
  OnClick(button, [ref] {
    if (ref) ref->OnRVClick();
  });
  Shortcut(e, *button.btn, engine::InputAction::Down, "v", PadScope::Menu);
  RewardedOffer::Lock(*button.btn);
  out.renewable = &offer;
}

// Builds the drones' manager with its dock in the world, and then the run's offer, which needs the
// manager to point at. Both get the same catalogue item, so the offer and the manager speak of the
// same drone.
void BuildDrones(engine::Engine& e, const GamePlayHud& hud, GamePlayBoosters& out) {
  ItemRef droneItem = ItemCatalogue::Find("DRONE");
  engine::GameObject& managerGo = e.CreateGameObject("DroneManager");
  engine::GameObject& dockGo = BoosterPrefabs::Dock(managerGo.transform(), {5.4f, 3.1f, -0.45f});
  auto& manager = managerGo.AddComponent<DroneManager>();
  manager.DroneItem = droneItem;
  manager.dock = &dockGo.transform();
  // A skin without its own drone flies the default skin's, else ours.
  manager.DefaultSkin = BoosterPrefabs::PlainDroneLook();
  // The plain look set above stays in place when nothing matches. Otherwise the first skin in the
  // catalogue's order that is unlocked by default and has a drone wins, and later matches are not
  // looked at.
  for (const ItemRef& item : ItemCatalogue::Default())
    if (item && item->ItemType == ItemType::Skin && item->UnlockedByDefault && item->Drone) {
      manager.DefaultSkin = *item->Drone;
      break;
    }
  // The return type has to be written out: without it the lambda would return the object by value
  // instead of a reference to the one just built. The drone starts at its parent's current
  // position.
  manager.buildDrone = [](engine::Transform& parent, const engine::Prefab& look) -> engine::GameObject& {
    return BoosterPrefabs::Drone(parent, look, parent.position());
  };
  out.drones = &manager;

  // The offer on the run's right edge, under the booster button.
  engine::GameObject& holder = e.CreateGameObject("DroneOffer", &hud.game->transform());
  holder.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& button = MenuButton(e, holder.transform(), "DroneButton", "", {-90, -10}, {360, 120}, Rgb(94, 160, 255),
                            Rgb(40, 90, 190), {1, 0.5f});
  // The pivot matches the booster button's, so the right edges of the two line up at 90 from the
  // screen's side.
  button.gameObject().GetComponent<engine::RectTransform>()->SetPivot({1, 0.5f});
  engine::Transform& face = *button.gameObject().transform().children().front();
  Picture(e, face, "Icon", BoosterArt::Icon("Drone"), {0, 0.5f}, {62, 0}, {96, 96});
  engine::Label& text = Text(e, face, "Text", "", 34, TextAlignment::Center, Color::White(), {0, 0}, {1, 1}, {116, 6},
                             {-12, -6});
  text.SetBold(true);
  ButtonShine::Build(face.gameObject());
  auto& offer = holder.AddComponent<DroneRVButton>();
  offer.Root = &button.gameObject();
  offer.Text = &text;
  offer.DroneItem = droneItem;
  offer.manager = &manager;
  engine::Ref<DroneRVButton> ref(&offer);
  OnClick(button, [ref] {
    if (ref) ref->OnClick();
  });
  Shortcut(e, *button.btn, engine::InputAction::Y, "Y", PadScope::Run);
  RewardedOffer::Lock(*button.btn);
  button.gameObject().SetActive(false);
  out.droneOffer = &offer;
}

// A window's card, centred on its shade. The sprite is made at the card's full size, so the
// fractions of `size` are cut off for it; the card also takes pointer presses itself.
engine::GameObject& Card(engine::Engine& e, engine::Transform& panel, Vec2 size, unsigned top, unsigned bottom) {
  engine::GameObject& card = Node(e, "Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto& img = card.AddComponent<engine::Image>();
  img.SetSprite(BoosterArt::Card(static_cast<int>(size.x), static_cast<int>(size.y), 44.0f, top, bottom));
  img.raycastTarget = true;
  return card;
}

// Builds the bonus-level window on the popups layer, which must exist, and its manager on a
// separate object. The game manager gets the panel and the result gets the manager.
void BuildBonusLevel(engine::Engine& e, const GamePlayHud& hud, GameManager& gm, GamePlayBoosters& out) {
  engine::GameObject& panel = Stretch(e, "BonusLevelOffer", *hud.layers.popups);
  Fill(panel, kShade);
  engine::GameObject& card = Card(e, panel.transform(), {980, 640}, 0x4a7ad8, 0x213a80);
  TextKey(e, card.transform(), "Title", "Bonus_Title", 76, TextAlignment::Center, kGold, {0, 1}, {1, 1}, {40, -130},
          {-40, -30})
      .SetBold(true);
  // The card is 640 high. Counted from its bottom, the text takes 200 to 300, the picture 325 to
  // 495 and the title 510 to 610, so a taller text or picture needs a new share of this height.
  engine::Image& icon = Picture(e, card.transform(), "BonusPicture", BoosterArt::Icon("Star"), {0.5f, 0.5f}, {0, 90},
                                {170, 170});
  engine::Label& about = TextKey(e, card.transform(), "Text", "Bonus_Text", 34, TextAlignment::Center, Color::White(),
                                 {0, 0}, {1, 0}, {70, 200}, {-70, 300});
  about.SetWordWrapping(true);
  auto& play = MenuButton(e, card.transform(), "BonusPlayButton", "Bonus_Play", {-200, 60}, {380, 110},
                          Rgb(255, 170, 40), Rgb(200, 100, 16), {0.5f, 0});
  play.ShowActiveIcon();
  ButtonShine::Build(play.gameObject().transform().children().front()->gameObject());
  engine::GameObject& badge = Badge(e, play.gameObject().transform());
  // The two buttons stand side by side: play covers -390 to -10 around the middle and this one 30
  // to 390, which leaves a gap of 40.
  auto& no = MenuButton(e, card.transform(), "BonusNoThanksButton", "Generic_NoThanks", {210, 60}, {360, 110},
                        Rgb(70, 78, 100), Rgb(40, 46, 64), {0.5f, 0});
  engine::GameObject& managerGo = e.CreateGameObject("BonusLevelManager");
  auto& manager = managerGo.AddComponent<BonusLevelManager>();
  manager._RVIcon = &badge;
  manager._noThanksButton = &no.gameObject();
  manager._bonusLevelIcon = &icon;
  manager.offerPanel = &panel;
  manager.timingGame = hud.outOfOilRv;
  engine::Ref<BonusLevelManager> ref(&manager);
  OnClick(play, [ref] {
    if (ref) ref->OnRVClicked();
  });
  RewardedOffer::Lock(*play.btn);
  OnClick(no, [ref] {
    if (ref) ref->OnNoThanks();
  });
  // The window is hidden once its pieces are connected; the manager is not a child of it and stays
  // active.
  panel.SetActive(false);
  gm._bonusLevelRv = &panel;
  out.bonusLevel = &manager;

  // Money paid by cubes on the bonus picture sparkles where they were.
  BoosterPrefabs::BonusSparkle(e);
}

// Builds the bubble that drifts over the menu, the window that opens with its reward, and the
// manager joining them. The manager sits on the bubble's area under the menu, so it rests whenever
// the menu object is inactive.
void BuildBubble(engine::Engine& e, const GamePlayHud& hud, GamePlayBoosters& out) {
  engine::GameObject& area = e.CreateGameObject("BubbleArea", &hud.menu->transform());
  auto& areaRect = area.AddComponent<engine::RectTransform>();
  areaRect.SetAnchors({0, 0}, {1, 1});
  // The spots it drifts between: over the wall's upper half, clear of the
  // shop below and the counters above.
  std::vector<engine::Ref<engine::RectTransform>> points;
  const Vec2 spots[] = {{-520, 120}, {-260, 260}, {0, 160}, {260, 280}, {520, 120}, {300, 20}, {-300, 40}};
  // The spots become small empty rects, because the manager moves between transforms and not
  // between numbers. The count follows the array, so a spot can be added or removed there alone.
  for (size_t i = 0; i < std::size(spots); ++i)
    points.emplace_back(
        Node(e, "MovePoint" + std::to_string(i), area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, spots[i], {10, 10})
            .GetComponent<engine::RectTransform>());
  // The bubble is placed on the third spot, {0, 160}, so its start is already one of the places it
  // can drift from.
  engine::GameObject& bubble = Node(e, "Bubble", area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160},
                                    {190, 190});
  auto& face = bubble.AddComponent<engine::Image>();
  face.SetSprite(BoosterArt::Icon("Bubble"));
  // Tagged, the interface sound player gives it a click and a buzz.
  bubble.SetTag(UIAudio::kButtonTag);
  auto& press = bubble.AddComponent<engine::Button>();
  press.SetTargetGraphic(&face);
  engine::GameObject& holder = Node(e, "BonusPictures", bubble.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, 0}, {110, 110});
  holder.AddComponent<engine::Animator>().AddBool("Next");
  // The pictures lie on one spot and differ by their order among the holder's children, so a name
  // put in the middle of the list shifts the ones after it.
  for (const char* name : {"Coins", "Fuel", "Gear", "Star"})
    Picture(e, holder.transform(), name, BoosterArt::Icon(name), {0.5f, 0.5f}, {0, 0}, {110, 110});

  engine::GameObject& panel = Stretch(e, "BubbleBonusPanel", *hud.layers.popups);
  Fill(panel, kShade);
  engine::GameObject& card = Card(e, panel.transform(), {860, 560}, 0x3aa7c8, 0x1d5a80);
  TextKey(e, card.transform(), "Title", "Bubble_Title", 70, TextAlignment::Center, kGold, {0, 1}, {1, 1}, {40, -120},
          {-40, -30})
      .SetBold(true);
  // Makes the page of one reward, hidden at first, and returns it for the manager to show. The
  // pages fill the same card, so two open at once would overlap. The lambda captures by reference
  // and is used within this function only.
  auto sub = [&](const char* name, const char* icon, const char* key) {
    engine::GameObject& p = Stretch(e, name, card.transform());
    Picture(e, p.transform(), "Icon", BoosterArt::Icon(icon), {0.5f, 0.5f}, {0, 50}, {170, 170});
    TextKey(e, p.transform(), "Text", key, 40, TextAlignment::Center, Color::White(), {0, 0}, {1, 0}, {40, 150},
            {-40, 210})
        .SetBold(true);
    p.SetActive(false);
    return &p;
  };
  auto& bonus = area.AddComponent<BubbleBonusManager>();
  bonus._doubleMoneyPanel = sub("DoubleMoney", "Coins", "Bubble_DoubleMoney");
  engine::GameObject* oilPanel = sub("Fuel", "Fuel", "Bubble_Fuel");
  bonus._oilPanel = oilPanel;
  // The factor stands right of the fuel picture: the picture ends 85 from the middle and this rect
  // covers 90 to 290. "X2" is a first text, and the manager gets the label so that it can write
  // another.
  engine::Label& factor = Text(e, oilPanel->transform(), "Factor", "X2", 64, TextAlignment::Center, kGold,
                               {0.5f, 0.5f}, {0.5f, 0.5f}, {90, -20}, {290, 60});
  factor.SetBold(true);
  bonus._oilKfText = &factor;
  bonus._longUpgradePanel = sub("LongUpgrade", "Gear", "Bubble_Long");
  bonus._oilUpgradePanel = sub("OilUpgrade", "Gear", "Bubble_Oil");
  bonus._powerUpgradePanel = sub("PowerUpgrade", "Gear", "Bubble_Power");
  bonus._sizeUpgradePanel = sub("SizeUpgrade", "Gear", "Bubble_Size");
  auto& ok = MenuButton(e, card.transform(), "BubbleCollectButton", "Bubble_Collect", {0, 50}, {360, 100},
                        Rgb(94, 190, 70), Rgb(50, 120, 40), {0.5f, 0});
  ok.ShowActiveIcon();
  bonus._bubbleObject = &bubble;
  bonus._bonusPanel = &panel;
  bonus._bonusHolder = &holder;
  // The list is moved into the manager, so `points` must not be used after this line.
  bonus._movePoints = std::move(points);
  engine::Ref<BubbleBonusManager> ref(&bonus);
  press.onClick.AddListener([ref] {
    if (ref) ref->BubbleClicked();
  });
  Shortcut(e, press, engine::InputAction::Back, "B", PadScope::Menu);
  // The Window scope leaves this shortcut working while the reward window is open, when the
  // bubble's own shortcut and those of the other offers are blocked.
  Shortcut(e, *ok.btn, engine::InputAction::Action, "A", PadScope::Window);
  OnClick(ok, [ref] {
    if (ref) ref->CloseBonusPanel();
  });
  bubble.SetActive(false);
  panel.SetActive(false);
  // The gauge may be missing from the interface; the bubble then works without that link.
  if (hud.oil) hud.oil->_bubbleBonusManager = &bonus;
  out.bubble = &bonus;
}

}  // namespace

// Builds the world pieces first and the offers after them. The launcher has to be ready before the
// booster button, which hands the launcher's object to its controller. `hud.game`, `hud.menu` and
// the layers used here must be set, while the tank and the oil gauge may be null.
GamePlayBoosters BuildGamePlayBoosters(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world,
                                       GameManager& gm) {
  GamePlayBoosters out;
  // World pieces: the pickups' spawner and chooser, the power countdown,
  // the launcher at the wall's left foot watching the whole wall.
  engine::GameObject& fieldGo = e.CreateGameObject("FieldBoosters");
  fieldGo.AddComponent<BoostConditions>();
  auto& spawn = fieldGo.AddComponent<BoosterSpawn>();
  // One reach is added per arm stage, in stage order, so a stage's number is also its index in the
  // list: stage 0 gives the first entry. Skipping a stage would shift the reaches of the later
  // ones.
  for (int stage = 0; stage < ArmTemplates::kStageCount; ++stage) spawn._radiouses.push_back(ArmTemplates::Reach(stage));
  spawn._boosterBoj = BoosterPrefabs::Pickup();
  out.spawn = &spawn;
  out.powerTimer = BoosterPrefabs::PowerTimerObject(e).GetComponent<PowerTimer>();

  // An empty object 4.2 above the wall's base gives the launcher a point to view, so the strike's
  // view can be moved without touching the launcher.
  engine::GameObject& target = e.CreateGameObject("StrikeView");
  target.transform().SetPosition({0.0f, kWallBaseY + 4.2f, 0.0f});
  out.launcher = &BoosterPrefabs::Launcher(e, {-6.3f, 1.0f, 0.0f}, false, &target.transform());

  BuildBoosterButton(e, hud, world, out.launcher, out);
  BuildDrillBoost(e, hud, out);
  BuildRenewable(e, hud, out);
  BuildDrones(e, hud, out);
  BuildBonusLevel(e, hud, gm, out);
  BuildBubble(e, hud, out);
  return out;
}

}  // namespace cubedig
