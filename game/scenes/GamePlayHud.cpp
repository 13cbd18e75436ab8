/*
 * Builds the gameplay interface as a tree of objects and returns a struct of pointers into it.
 * BuildGamePlayHud makes the canvas, a safe area and five stacked layers, then fills them: menu
 * and run display first, then counters, result panels, the prestige pieces and the pause menu.
 * Small builders each make one panel, write its pointers into the shared GamePlayHud and, for out
 * of fuel, results and finish, leave it hidden. The order matters where a later step reads an
 * earlier pointer: the sale effects need the money counter, the prestige panel needs the shop
 * widgets, and the UIManager is filled last because it points at pieces of nearly everything.
 */
#include "game/scenes/GamePlayHud.h"

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/IncrementalContainer.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/prestige/PrestigePanel.h"
#include "game/economy/ShopArt.h"
#include "game/economy/ShopCanvas.h"
#include "game/excavator/FuelPrefabs.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/Money.h"
#include "game/scenes/RewardFx.h"
#include "game/run/MoveDirection.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/SellPrefabs.h"
#include "game/ui/ButtonWithIcon.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/ParticleBurst.h"
#include "game/ui/Rotate.h"
#include "game/flow/EndScreenView.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuView.h"
#include "game/economy/UIManager.h"
#include "game/level/Progress.h"
#include "game/scenes/GamePlayPrestige.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/RewardedOffer.h"
#include "game/shell/ResolutionUiWindowScaleChanger.h"
#include "game/shell/SettingsPanel.h"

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
using SceneKit::TextKey;

const Color kPanel = Rgb(24, 30, 52, 235);
// The fourth value is alpha out of 255: 170 is about two thirds, so the scene stays visible,
// dimmed, behind a full-screen panel.
const Color kShade = Rgb(10, 14, 30, 170);
const Color kOrange = Rgb(255, 140, 26);
const Color kOrangeDark = Rgb(190, 86, 8);
const Color kGold = Rgb(255, 206, 48);

// Makes the moving part of a bar inside `parent`, inset by 6 on each side so that the parent shows
// as a border. It starts full; a caller that wants an empty bar sets the amount to 0 afterwards,
// as BuildProgress does.
engine::Image& Bar(engine::Engine& e, engine::Transform& parent, const std::string& name, Color c,
                   engine::FillMethod method = engine::FillMethod::Horizontal) {
  engine::GameObject& go = Stretch(e, name, parent, {6, 6}, {-6, -6});
  auto& img = Fill(go, c, false);
  img.type = engine::ImageType::Filled;
  img.fillMethod = method;
  img.SetFillAmount(1.0f);
  return img;
}

// Progress bar with the level label above it, top centre.
Progress& BuildProgress(engine::Engine& e, engine::Transform& game) {
  engine::GameObject& box = Node(e, "Progress", game, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -110}, {720, 110});
  auto& level = Text(e, box.transform(), "LevelText", "", 44, TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
                     {0, -56}, {0, 0});
  level.SetBold(true);
  // The box is 110 high: the level label takes the top 56 and the track runs from 6 to 46 above
  // the bottom, which leaves 8 units between them. The track has no width of its own and follows
  // the box's 720.
  engine::GameObject& track = Node(e, "Track", box.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 40});
  Fill(track, Rgb(12, 16, 30, 220), false);
  auto& fill = Bar(e, track.transform(), "Fill", Rgb(94, 214, 92));
  fill.SetFillAmount(0.0f);
  // The counter itself lives on the game manager's object, which is always
  // active; it drives these two.
  auto& progress = box.engine().CreateGameObject("ProgressCounter").AddComponent<Progress>();
  progress.fill = &fill;
  progress._level = &level;
  return progress;
}

// Builds the stick in the lower right corner and returns its direction source; `rect` is an
// output, set to the stick's rectangle so that the caller can move it. With a width of 300 and a
// pivot of 1.3, the area spans 390 to 90 units left of the right edge when its anchored x is 0.
JoystickMoveDirection& BuildJoystick(engine::Engine& e, engine::Transform& game, engine::RectTransform*& rect) {
  // A corner radius of 64 on a 128 square gives a full circle. The art is drawn on the first call
  // and shared by the area and the knob.
  static const auto disc = ShopArt::Panel(128, 128, 64.0f, Color::White(), Rgb(225, 230, 240), Rgb(255, 255, 255, 160), 4.0f);
  // A run puts the stick at anchored x 0; the pivot past its right edge
  // keeps it that far clear of the screen's edge.
  engine::GameObject& area = Node(e, "Joystick", game, {1, 0}, {1, 0}, {1.3f, 0}, {0, 70}, {300, 300});
  Fill(area, Rgb(30, 36, 60, 110)).SetSprite(disc);
  engine::GameObject& knob = Node(e, "Knob", area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {130, 130});
  Fill(knob, Rgb(255, 255, 255, 225), false).SetSprite(disc);
  auto& stick = area.AddComponent<engine::FixedJoystick>();
  stick.handle = knob.GetComponent<engine::RectTransform>();
  auto& source = area.AddComponent<JoystickMoveDirection>();
  source.joystick = &stick;
  rect = area.GetComponent<engine::RectTransform>();
  return source;
}

// The out-of-fuel screen with its timing game, plus buttons for players
// on a mouse: stop the pointer, or give up and bank the run.
void BuildOutOfFuel(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& screen = e.Instantiate(FuelPrefabs::OutOfFuelScreen(), &root);
  hud.lostFuel = screen.GetComponent<LostFuelScreen>();
  hud.miniGame = screen.GetComponent<NoGasMiniGame>();
  hud.outOfOilRv = &screen;
  // The click handlers outlive this function, so they copy a Ref and test it on each click instead
  // of keeping a bare pointer. The isRunning test makes a click outside a running game do nothing.
  engine::Ref<NoGasMiniGame> mini(hud.miniGame);
  // The two buttons form one centred pair: 300 wide around -135 covers -285 to 15, and 240 wide
  // around 165 covers 45 to 285, with a gap of 30. Change one width and both positions need new
  // values.
  auto& stop = MenuButton(e, screen.transform(), "StopButton", "Fuel_Stop", {-135, 90}, {300, 96}, kOrange, kOrangeDark,
                          {0.5f, 0});
  stop.btn->onClick.AddListener([mini] {
    if (mini && mini->isRunning) mini->Shoot();
  });
  auto& giveUp = MenuButton(e, screen.transform(), "GiveUpButton", "Fuel_GiveUp", {165, 90}, {240, 96}, Rgb(70, 78, 100),
                            Rgb(40, 46, 64), {0.5f, 0});
  giveUp.btn->onClick.AddListener([mini] {
    if (mini && mini->isRunning) mini->GiveUp();
  });
  screen.SetActive(false);
}

// Makes the plain result card and stores the panel as hud.outOf and its amount label as
// hud.earned. The card is 320 high; the title covers 210 to 300 from the bottom and the amount 40
// to 200, so they stay 10 units apart.
void BuildResultPanel(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "Result", root);
  Fill(panel, kShade);
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {700, 320});
  Fill(card, kPanel, false);
  TextKey(e, card.transform(), "Title", "Run_Over", 64, TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
       {0, -110}, {0, -20})
      .SetBold(true);
  hud.earned = &Text(e, card.transform(), "Earned", "+0$", 60, TextAlignment::Center, kGold, {0, 0}, {1, 1}, {0, 40},
                     {0, -120});
  hud.earned->SetBold(true);
  auto& anim = panel.AddComponent<engine::Animator>();
  // The parameter has to exist on the animator before other code can use it by name; it starts as
  // true.
  anim.AddBool("canContinue", true);
  hud.outOf = &panel;
  panel.SetActive(false);
}

// Makes the finish card and hands its moving parts to FinishScreen. No click listener is added
// here: the continue button is only passed on through continueBtn.
void BuildFinish(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "FinishScreen", root);
  Fill(panel, kShade);
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {1000, 680});
  // Drawn at the card's own 1000 x 680, so the sprite is not stretched; change both sizes
  // together. The white fill below leaves its colours untinted.
  static const auto cardArt =
      ShopArt::Panel(1000, 680, 44.0f, Rgb(46, 60, 108), Rgb(22, 28, 56), Rgb(255, 214, 90, 130), 4.0f);
  Fill(card, Color::White(), false).SetSprite(cardArt);
  TextKey(e, card.transform(), "Title", "Generic_LevelCompleted", 72, TextAlignment::Center, kGold, {0, 1}, {1, 1},
          {0, -124}, {0, -34})
      .SetBold(true);
  auto& finish = panel.AddComponent<FinishScreen>();
  finish.card = &card.transform();
  // The finished picture on the left, on a glow that turns slowly.
  const Vec2 at{-230, 10};
  // Glow and frame share one centre, and the glow is created first so that it lies behind. At 500
  // against 300 it shows 100 units past the frame on each side.
  engine::GameObject& glow = Node(e, "Glow", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                                  {500, 500});
  Fill(glow, Rgb(255, 214, 90, 150), false).SetSprite(ParticleBurst::RaysSprite());
  glow.AddComponent<Rotate>().eulerAngles = {0.0f, 0.0f, -18.0f};
  engine::GameObject& frame = Node(e, "PictureFrame", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   at, {300, 300});
  static const auto frameArt =
      ShopArt::Panel(300, 300, 22.0f, Rgb(16, 22, 42), Rgb(8, 12, 26), Rgb(255, 214, 90, 170), 3.0f);
  Fill(frame, Color::White(), false).SetSprite(frameArt);
  // The inset of 14 leaves a 272 square for the picture; preserveAspect keeps one that is not
  // square from being stretched to fill it.
  engine::GameObject& pic = Stretch(e, "Picture", frame.transform(), {14, 14}, {-14, -14});
  auto& picture = Fill(pic, Color::White(), false);
  picture.preserveAspect = true;
  finish.picture = &picture;
  // The level and the earnings on the right.
  finish.levelTxt = &Text(e, card.transform(), "LevelText", "", 52, TextAlignment::Center, Color::White(), {0.5f, 0.5f},
                          {1, 0.5f}, {-40, 80}, {-50, 150});
  finish.moneyTxt = &Text(e, card.transform(), "MoneyText", "", 96, TextAlignment::Center, kGold, {0.5f, 0.5f},
                          {1, 0.5f}, {-40, -60}, {-50, 60});
  finish.moneyTxt->SetBold(true);
  // Long amounts shrink from 96 down to 48 instead of needing a wider card.
  finish.moneyTxt->SetAutoSize(true, 48, 96);
  finish.moneyCount = &finish.moneyTxt->gameObject().AddComponent<CountUpLabel>();
  auto& cont = MenuButton(e, card.transform(), "ContinueButton", "Generic_Continue", {0, 44}, {440, 100}, kOrange,
                          kOrangeDark, {0.5f, 0});
  finish.continueBtn = cont.btn;
  // Over the whole screen, card included.
  engine::GameObject& confetti = Stretch(e, "Confetti", panel.transform());
  finish.confetti = &confetti.AddComponent<ParticleBurst>();
  hud.finish = &finish;
  panel.SetActive(false);
}

// Makes the end card, whose one layout serves three outcomes. The panel is left active, unlike the
// other three built before it, and its view receives the CanvasGroup on the same object.
void BuildEndScreen(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "EndScreen", root);
  Fill(panel, kShade);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {900, 560});
  Fill(card, kPanel, false);
  auto& view = panel.AddComponent<EndScreenView>();
  view._group = &group;
  // Makes one outcome title and returns a Ref to its object for the view's lists. The three titles
  // occupy the same strip, 30 to 120 below the card's top, so titles from two lists shown together
  // would overlap.
  auto title = [&](const char* name, const char* key, Color c) {
    engine::Label& l = TextKey(e, card.transform(), name, key, 70, TextAlignment::Center, c, {0, 1}, {1, 1}, {0, -120},
                            {0, -30});
    l.SetBold(true);
    return engine::Ref<engine::GameObject>(&l.gameObject());
  };
  view._NoOilObjects.push_back(title("NoOilTitle", "Generic_OutOfFuel", kOrange));
  view._LevelCompleteObjects.push_back(title("CompleteTitle", "Generic_LevelCompleted", kGold));
  view._LevelFailedObjects.push_back(title("FailedTitle", "Run_Over", Color::White()));
  view._earnedText = &Text(e, card.transform(), "Earned", "0$", 60, TextAlignment::Center, kGold, {0, 1}, {1, 1},
                           {0, -220}, {0, -140});
  view._earnedCount = &view._earnedText->gameObject().AddComponent<CountUpLabel>();
  // The caption key is empty because the amount label added below serves as the button's text;
  // EndScreenView gets that label as _multiplyText.
  auto& offer = MenuButton(e, card.transform(), "OfferButton", "", {-200, 120}, {380, 110}, Rgb(94, 190, 70),
                           Rgb(50, 120, 40), {0.5f, 0});
  view._multiplyText = &Text(e, offer.btn->gameObject().transform(), "Amount", "+0$", 50, TextAlignment::Center,
                             Color::White());
  view._multiplyText->SetBold(true);
  // Both handlers go through this Ref, so a click after the view is gone does nothing.
  engine::Ref<EndScreenView> ref(&view);
  offer.btn->onClick.AddListener([ref] {
    if (ref) ref->OnRVClick();
  });
  RewardedOffer::Lock(*offer.btn);
  auto& no = MenuButton(e, card.transform(), "NoThanksButton", "Generic_NoThanks", {210, 120}, {360, 110}, Rgb(70, 78, 100),
                        Rgb(40, 46, 64), {0.5f, 0});
  no.btn->onClick.AddListener([ref] {
    if (ref) ref->OnNoThanksClick();
  });
  hud.endScreen = &view;
}

}  // namespace

// Entry point: builds everything and returns the pointers by value. The struct owns nothing; the
// objects belong to the engine's scene. Click handlers capture Refs to components and never `hud`
// itself, since it is a local and a reference to it would dangle after the return.
GamePlayHud BuildGamePlayHud(engine::Engine& e, const ShopMenuContent& shopContent) {
  GamePlayHud hud;
  engine::GameObject& canvas = SceneKit::Canvas(e, "GameCanvas");
  hud.canvas = &canvas;
  engine::GameObject& safe = Stretch(e, "SafeArea", canvas.transform());
  safe.AddComponent<ResolutionUiWindowScaleChanger>();
  // This group sits on the safe area, above all five layers, so it covers the pause menu as well
  // as the run display. UIManager receives it as AllUI.
  auto& allUi = safe.AddComponent<engine::CanvasGroup>();
  engine::Transform& root = safe.transform();
  HudLayers& layers = hud.layers;
  // Siblings are drawn in creation order, so the order of these five lines is what stacks the
  // layers. A new layer has to be inserted at its place in the stack.
  layers.screens = &Stretch(e, "Screens", root).transform();
  layers.counters = &Stretch(e, "Counters", root).transform();
  layers.panels = &Stretch(e, "Panels", root).transform();
  layers.popups = &Stretch(e, "Popups", root).transform();
  layers.overlay = &Stretch(e, "Overlay", root).transform();

  // Menu: the shop row with the play and prestige buttons.
  engine::GameObject& menu = Stretch(e, "Menu", *layers.screens);
  hud.menu = &menu;
  // This canvas already scales from 1920 x 1080, so one layout serves every
  // screen size; the compact one keeps the shop in the lower corners, where
  // the full-size one would reach the middle of the wall and cover the
  // excavator standing under an arch.
  hud.shop = BuildShopMenu(e, ShopLayoutSize::k1280x720, shopContent, &menu.transform());
  auto& boost = MenuButton(e, menu.transform(), "BoostButton", "Run_BoostStart", {-460, 60}, {300, 96}, Rgb(94, 190, 70),
                           Rgb(50, 120, 40), {1, 0});
  hud.boostButton = &boost.gameObject();
  auto& menuView = menu.AddComponent<MenuView>();
  // The view and the returned struct point at the same button object, which is hidden a few lines
  // below until it is offered.
  menuView.BoostRV = hud.boostButton;
  engine::Ref<MenuView> viewRef(&menuView);
  boost.btn->onClick.AddListener([viewRef] {
    if (viewRef) viewRef->OnClick_BoostGame();
  });
  RewardedOffer::Lock(*boost.btn);
  hud.boostButton->SetActive(false);

  // In-run display.
  engine::GameObject& game = Stretch(e, "Game", *layers.screens);
  hud.game = &game;
  hud.progress = &BuildProgress(e, game.transform());
  // The Progress component sits on a separate object, so the box cannot be reached from its own
  // transform. The code climbs from the fill instead: Fill, Track, Progress box. An extra node
  // between them would make progressBox point at the wrong rectangle; a missing parent leaves it
  // null.
  if (hud.progress->fill)
    if (engine::Transform* track = hud.progress->fill->transform().parent())
      if (engine::Transform* box = track->parent()) hud.progressBox = box->gameObject().GetComponent<engine::RectTransform>();
  engine::GameObject& gauge = e.Instantiate(FuelPrefabs::Gauge(), &game.transform());
  // Twice the authored size: it is the one thing a player watches besides the wall.
  gauge.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  // Doubled, it needs room: the warning under it is wider than the gauge.
  gauge.GetComponent<engine::RectTransform>()->SetAnchoredPosition({190.0f, 40.0f});
  // The gauge prefab must carry Oil on its root object: the pointer is used without a null test
  // when the UIManager is filled.
  hud.oil = gauge.GetComponent<Oil>();
  hud.joystick = &BuildJoystick(e, game.transform(), hud.joy);
  // The arm badge beside the bar: the run lights it up, the result panel dims it.
  engine::GameObject& deco = Node(e, "RunBadge", game.transform(), {0.5f, 1}, {0.5f, 1}, {1, 1}, {-380, -120},
                                  {92, 92});
  // The badge's right edge is at -380 from the centre and the 720-wide progress box begins at
  // -360, so 20 units separate them. Widening the bar means moving the badge.
  hud.image1 = &Fill(deco, Color::White(), false);
  hud.image1->SetSprite(ShopArt::Panel(92, 92, 22.0f, Rgb(70, 84, 130), Rgb(36, 44, 74), Rgb(255, 255, 255, 90), 3.0f));
  engine::GameObject& deco2 = Node(e, "ArmIcon", deco.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {64, 64});
  hud.image2 = &Fill(deco2, Color::White(), false);
  hud.image2->SetSprite(ShopArt::Icon("Long"));
  hud.text3 = &TextKey(e, game.transform(), "RunHint", "Run_Hint", 28,
                    TextAlignment::Center, Color(0.5f, 0.5f, 0.5f, 1), {0.5f, 0}, {0.5f, 0}, {-400, 8}, {400, 50});
  // The empty key leaves the caption to the Text call below, which attaches it to the button's
  // first child, so MenuButton has to give its object at least one child. The click is connected
  // further down, once the settings panel exists.
  auto& pause = MenuButton(e, game.transform(), "PauseButton", "", {-420, -34}, {84, 84}, Rgb(70, 78, 100),
                           Rgb(40, 46, 64), {1, 1});
  // The pause sign is the same in every language.
  Text(e, pause.gameObject().transform().children().front()->gameObject().transform(), "Caption", "II", 38,
       TextAlignment::Center, Color::White())
      .SetBold(true);
  // The menu stays active and the run display waits, so the scene opens on the menu.
  game.SetActive(false);

  // Always on top of the run: the money counter.
  engine::Transform& counters = *layers.counters;
  // Money must be on the prefab's root, and this line must come before AddSaleFx, which
  // dereferences the pointer.
  hud.money = e.Instantiate(SellPrefabs::MoneyLabel(), &counters).GetComponent<Money>();
  e.Instantiate(SellPrefabs::CoinFx(), &counters);
  SellPrefabs::AddSaleFx(e, counters, *hud.money, SharedRewardAnimator(e));
  // This label covers 200 to 360 right of the centre and the pickup's covers the mirrored span on
  // the left, so the middle 400 units stay free. The prestige counter on the menu uses 180 to 410
  // at about the same height, so the two would overlap if shown together.
  engine::GameObject& mult = Node(e, "Multiplier", counters, {0.5f, 1}, {0.5f, 1}, {0, 1}, {200, -30}, {160, 70});
  hud.multiplier = &mult;
  hud.multiplierText = &Text(e, mult.transform(), "MultiplierText", "X1", 52, TextAlignment::Left, Rgb(120, 230, 90));
  hud.multiplierText->SetBold(true);
  mult.SetActive(false);
  engine::GameObject& pickup = Node(e, "PickupMultiplier", counters, {0.5f, 1}, {0.5f, 1}, {1, 1}, {-200, -30},
                                    {160, 70});
  Text(e, pickup.transform(), "PickupText", "x1", 48, TextAlignment::Right, Rgb(255, 214, 64)).SetBold(true);
  hud.pickupMultiplier = &pickup;
  pickup.SetActive(false);

  // These four share one layer, so a later one is drawn over an earlier one and the end screen
  // comes out on top.
  BuildOutOfFuel(e, *layers.panels, hud);
  BuildResultPanel(e, *layers.panels, hud);
  BuildFinish(e, *layers.panels, hud);
  BuildEndScreen(e, *layers.panels, hud);

  // The counter sits on the menu; the panel over everything but the pause menu.
  engine::GameObject* widgets = hud.shop.widgets ? &hud.shop.widgets->gameObject() : nullptr;
  // Needs hud.shop filled already. A shop without widgets passes null as the object to hide.
  GamePlayPrestige prestige = BuildGamePlayPrestige(e, menu.transform(), *layers.popups, widgets);
  hud.prestigePanel = prestige.panel;
  hud.prestigeCounter = prestige.counter;

  // The pause menu is the settings panel opened from the game.
  hud.settings = &BuildSettingsPanel(e, *layers.overlay);
  // Captured by value, like the other Refs here, so the pause button does nothing once the panel
  // is gone.
  engine::Ref<SettingsPanel> settingsRef(hud.settings);
  pause.btn->onClick.AddListener([settingsRef] {
    if (settingsRef) settingsRef->Setup(false);
  });

  // Lives outside the canvas tree, so hiding the menu or the run display does not deactivate it.
  engine::GameObject& uiGo = e.CreateGameObject("UIManager");
  auto& ui = uiGo.AddComponent<UIManager>();
  // Despite the field names, these two are plain objects under the single GameCanvas, not canvases
  // of their own.
  ui.MainCanvas = &game;
  ui.MainMenuCanvas = &menu;
  if (hud.shop.root) ui.ShopCanvas = hud.shop.root;
  ui.AllUI = &allUi;
  ui.FuelIndicator = &hud.oil->gameObject();
  ui.playBtn = hud.shop.playButton;
  ui.prestigeBtn = hud.shop.prestigeButton;
  ui.skinsBtn = hud.shop.skinsTab;
  ui.upgradesBtn = hud.shop.machinesTab;
  if (hud.prestigePanel) ui.prestigePanel = &hud.prestigePanel->gameObject();
  hud.uiManager = &ui;
  return hud;
}

}  // namespace cubedig
