#include "game/scenes/GamePlayHud.h"

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ItemCatalogue.h"
#include "game/economy/ShopCanvas.h"
#include "game/excavator/LostFuelScreen.h"
#include "game/excavator/Money.h"
#include "game/excavator/MoveDirection.h"
#include "game/excavator/NoGasMiniGame.h"
#include "game/excavator/Oil.h"
#include "game/excavator/OilUISwitcher.h"
#include "game/flow/ButtonWithIcon.h"
#include "game/flow/EndScreenView.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/level/Progress.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneKit.h"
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

const Color kPanel = Rgb(24, 30, 52, 235);
const Color kShade = Rgb(10, 14, 30, 170);
const Color kOrange = Rgb(255, 140, 26);
const Color kOrangeDark = Rgb(190, 86, 8);
const Color kGold = Rgb(255, 206, 48);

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
  engine::GameObject& box = Node(e, "Progress", game, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -34}, {720, 110});
  auto& level = Text(e, box.transform(), "LevelText", "", 44, TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
                     {0, -56}, {0, 0});
  level.SetBold(true);
  engine::GameObject& track = Node(e, "Track", box.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 40});
  Fill(track, Rgb(12, 16, 30, 220), false);
  auto& fill = Bar(e, track.transform(), "Fill", Rgb(94, 214, 92));
  fill.SetFillAmount(0.0f);
  auto& progress = box.AddComponent<Progress>();
  progress.fill = &fill;
  progress._level = &level;
  return progress;
}

Money& BuildMoney(engine::Engine& e, engine::Transform& parent) {
  engine::GameObject& box = Node(e, "Money", parent, {1, 1}, {1, 1}, {1, 1}, {-36, -34}, {360, 84});
  Fill(box, Rgb(12, 16, 30, 200), false);
  auto& label = Text(e, box.transform(), "MoneyText", "0$", 52, TextAlignment::Right, kGold, {0, 0}, {1, 1}, {16, 0},
                     {-22, 0});
  label.SetBold(true);
  auto& money = box.AddComponent<Money>();
  money.text = &label;
  return money;
}

// The fuel gauge: a vertical bar on the left edge with the bonus bar over
// it, the low-fuel warning and the eco-mode bar beside it.
Oil& BuildFuelGauge(engine::Engine& e, engine::Transform& game) {
  engine::GameObject& go = Node(e, "Oil", game, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {0, 0});
  engine::GameObject& frame = Node(e, "Gauge", go.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 380});
  Fill(frame, Rgb(12, 16, 30, 220), false);
  auto& main = Bar(e, frame.transform(), "Fuel", Rgb(255, 176, 32), engine::FillMethod::Vertical);
  auto& bonus = Bar(e, frame.transform(), "BonusFuel", Rgb(120, 220, 255, 200), engine::FillMethod::Vertical);
  bonus.SetFillAmount(0.0f);
  Text(e, go.transform(), "FuelCaption", "FUEL", 30, TextAlignment::Left, Color::White(), {0, 0.5f}, {0, 0.5f},
       {0, -240}, {160, -200})
      .SetBold(true);
  engine::GameObject& low = Node(e, "LowFuel", go.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {86, 150}, {300, 70});
  Fill(low, Rgb(214, 40, 40, 220), false);
  Text(e, low.transform(), "LowFuelText", "LOW FUEL!", 36, TextAlignment::Center, Color::White()).SetBold(true);
  low.SetActive(false);
  engine::GameObject& eco = Node(e, "EcoParent", go.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {86, -150}, {300, 40});
  Fill(eco, Rgb(12, 16, 30, 220), false);
  auto& ecoBar = Bar(e, eco.transform(), "EcoBar", Rgb(120, 230, 90));
  engine::GameObject& sun = Node(e, "EcoVisual", eco.transform(), {0, 1}, {0, 1}, {0, 0}, {0, 6}, {300, 44});
  Text(e, sun.transform(), "EcoText", "SOLAR POWER", 30, TextAlignment::Left, Rgb(255, 236, 120)).SetBold(true);
  eco.SetActive(false);

  auto& oil = go.AddComponent<Oil>();
  oil._fillImage = &main;
  oil._bonusFillImage = &bonus;
  oil._lowOil = &low;
  oil._gaugeParent = frame.GetComponent<engine::RectTransform>();
  oil._sliderImage = main.GetComponent<engine::RectTransform>();
  oil.EcoParent = &eco;
  oil.EcoVisual = &sun;
  oil.EcoBar = &ecoBar;
  oil.MaxOilUpgrade = ItemCatalogue::Find("TANK");
  go.AddComponent<OilUISwitcher>().customOil = &oil;
  return oil;
}

JoystickMoveDirection& BuildJoystick(engine::Engine& e, engine::Transform& game, engine::RectTransform*& rect) {
  engine::GameObject& area = Node(e, "Joystick", game, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {300, 300});
  Fill(area, Rgb(255, 255, 255, 70));
  engine::GameObject& knob = Node(e, "Knob", area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {130, 130});
  Fill(knob, Rgb(255, 255, 255, 210), false);
  auto& stick = area.AddComponent<engine::FixedJoystick>();
  stick.handle = knob.GetComponent<engine::RectTransform>();
  auto& source = area.AddComponent<JoystickMoveDirection>();
  source.joystick = &stick;
  rect = area.GetComponent<engine::RectTransform>();
  return source;
}

// The out-of-fuel panel: what the run earned and the timing game that wins
// fuel back.
void BuildOutOfFuel(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& screenGo = Stretch(e, "LostFuelScreen", root);
  auto& lost = screenGo.AddComponent<LostFuelScreen>();
  hud.lostFuel = &lost;

  engine::GameObject& panel = Stretch(e, "OutOfOil", screenGo.transform());
  Fill(panel, kShade);
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {900, 620});
  Fill(card, kPanel, false);
  Text(e, card.transform(), "Title", "OUT OF FUEL", 70, TextAlignment::Center, kOrange, {0, 1}, {1, 1}, {0, -120},
       {0, -30})
      .SetBold(true);
  lost._earned = &Text(e, card.transform(), "Earned", "+0$", 56, TextAlignment::Center, kGold, {0, 1}, {1, 1},
                       {0, -200}, {0, -120});
  lost._earned->SetBold(true);
  Text(e, card.transform(), "Hint", "Stop the pointer in the green zone three times!", 32, TextAlignment::Center,
       Color::White(), {0, 1}, {1, 1}, {0, -260}, {0, -210});
  for (const char* n : {"BaseScreen", "GetMoreMoneyScreen", "GetMoreFuelScreen"}) {
    engine::GameObject& sub = Stretch(e, n, card.transform());
    sub.SetActive(false);
    if (std::string(n) == "BaseScreen") lost._baseScreen = &sub;
    else if (std::string(n) == "GetMoreMoneyScreen") lost._getMoreMoneyScreen = &sub;
    else lost._getMoreFuelScreen = &sub;
  }

  // Sweep track: 2 * maxX wide, the target zone on it, the pointer above.
  engine::GameObject& track = Node(e, "Sweep", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20},
                                   {460 + 40, 90});
  Fill(track, Rgb(12, 16, 30), false);
  engine::GameObject& target = Node(e, "Target", track.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {150, 69});
  Fill(target, Rgb(94, 214, 92), false);
  engine::GameObject& pointer = Node(e, "Pointer", track.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {-230, 0}, {14, 110});
  Fill(pointer, Color::White(), false);
  auto& mini = panel.AddComponent<NoGasMiniGame>();
  mini.target = target.GetComponent<engine::RectTransform>();
  mini.pointer = pointer.GetComponent<engine::RectTransform>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& dot = Node(e, "Dot " + std::to_string(i), card.transform(), {0.5f, 0}, {0.5f, 0},
                                   {0.5f, 0.5f}, {-90.0f + 90.0f * static_cast<float>(i), 190}, {56, 56});
    mini.dots.emplace_back(&Fill(dot, Rgb(70, 78, 100), false));
  }
  auto& stop = MenuButton(e, card.transform(), "StopButton", "STOP! (A / Space)", {-250, 110}, {500, 90}, kOrange,
                          kOrangeDark, {0.5f, 0});
  engine::Ref<NoGasMiniGame> miniRef(&mini);
  stop.btn->onClick.AddListener([miniRef] {
    if (miniRef) miniRef->Shoot();
  });
  auto& giveUp = MenuButton(e, card.transform(), "GiveUpButton", "Give up (Y / F)", {-160, 20}, {320, 70},
                            Rgb(70, 78, 100), Rgb(40, 46, 64), {0.5f, 0});
  giveUp.btn->onClick.AddListener([miniRef] {
    if (miniRef) miniRef->GiveUp();
  });
  hud.miniGame = &mini;
  hud.outOfOilRv = &panel;
  panel.SetActive(false);
}

void BuildResultPanel(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "Result", root);
  Fill(panel, kShade);
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {700, 320});
  Fill(card, kPanel, false);
  Text(e, card.transform(), "Title", "RUN OVER", 64, TextAlignment::Center, Color::White(), {0, 1}, {1, 1},
       {0, -110}, {0, -20})
      .SetBold(true);
  hud.earned = &Text(e, card.transform(), "Earned", "+0$", 60, TextAlignment::Center, kGold, {0, 0}, {1, 1}, {0, -40},
                     {0, -120});
  hud.earned->SetBold(true);
  auto& anim = panel.AddComponent<engine::Animator>();
  anim.AddBool("canContinue", true);
  hud.outOf = &panel;
  panel.SetActive(false);
}

void BuildFinish(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "FinishScreen", root);
  Fill(panel, kShade);
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {900, 560});
  Fill(card, kPanel, false);
  Text(e, card.transform(), "Title", "LEVEL COMPLETE!", 76, TextAlignment::Center, kGold, {0, 1}, {1, 1}, {0, -130},
       {0, -30})
      .SetBold(true);
  auto& finish = panel.AddComponent<FinishScreen>();
  finish.levelTxt = &Text(e, card.transform(), "LevelText", "", 48, TextAlignment::Center, Color::White(), {0, 1},
                          {1, 1}, {0, -210}, {0, -140});
  finish.moneyTxt = &Text(e, card.transform(), "MoneyText", "", 84, TextAlignment::Center, kGold, {0, 1}, {1, 1},
                          {0, -330}, {0, -220});
  finish.moneyTxt->SetBold(true);
  auto& cont = MenuButton(e, card.transform(), "ContinueButton", "Continue", {-220, 150}, {440, 100}, kOrange,
                          kOrangeDark, {0.5f, 0});
  finish.continueBtn = cont.btn;
  hud.finish = &finish;
  panel.SetActive(false);
}

void BuildEndScreen(engine::Engine& e, engine::Transform& root, GamePlayHud& hud) {
  engine::GameObject& panel = Stretch(e, "EndScreen", root);
  Fill(panel, kShade);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  engine::GameObject& card = Node(e, "Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                  {900, 560});
  Fill(card, kPanel, false);
  auto& view = panel.AddComponent<EndScreenView>();
  view._group = &group;
  auto title = [&](const char* name, const char* text, Color c) {
    engine::Label& l = Text(e, card.transform(), name, text, 70, TextAlignment::Center, c, {0, 1}, {1, 1}, {0, -120},
                            {0, -30});
    l.SetBold(true);
    return engine::Ref<engine::GameObject>(&l.gameObject());
  };
  view._NoOilObjects.push_back(title("NoOilTitle", "OUT OF FUEL", kOrange));
  view._LevelCompleteObjects.push_back(title("CompleteTitle", "LEVEL COMPLETE!", kGold));
  view._LevelFailedObjects.push_back(title("FailedTitle", "RUN OVER", Color::White()));
  view._earnedText = &Text(e, card.transform(), "Earned", "0$", 60, TextAlignment::Center, kGold, {0, 1}, {1, 1},
                           {0, -220}, {0, -140});
  auto& offer = MenuButton(e, card.transform(), "OfferButton", "", {-400, 120}, {380, 110}, Rgb(94, 190, 70),
                           Rgb(50, 120, 40), {0.5f, 0});
  view._multiplyText = &Text(e, offer.btn->gameObject().transform(), "Amount", "+0$", 50, TextAlignment::Center,
                             Color::White());
  view._multiplyText->SetBold(true);
  engine::Ref<EndScreenView> ref(&view);
  offer.btn->onClick.AddListener([ref] {
    if (ref) ref->OnRVClick();
  });
  auto& no = MenuButton(e, card.transform(), "NoThanksButton", "No thanks", {40, 120}, {360, 110}, Rgb(70, 78, 100),
                        Rgb(40, 46, 64), {0.5f, 0});
  no.btn->onClick.AddListener([ref] {
    if (ref) ref->OnNoThanksClick();
  });
  hud.endScreen = &view;
}

}  // namespace

GamePlayHud BuildGamePlayHud(engine::Engine& e, const ShopMenuContent& shopContent) {
  GamePlayHud hud;
  engine::GameObject& canvas = SceneKit::Canvas(e, "GameCanvas");
  hud.canvas = &canvas;
  engine::GameObject& safe = Stretch(e, "SafeArea", canvas.transform());
  safe.AddComponent<ResolutionUiWindowScaleChanger>();
  auto& allUi = safe.AddComponent<engine::CanvasGroup>();
  engine::Transform& root = safe.transform();

  // Menu: the shop row with the play and prestige buttons.
  engine::GameObject& menu = Stretch(e, "Menu", root);
  hud.menu = &menu;
  const engine::Screen& screen = e.screen();
  const ShopLayoutSize size = screen.height() <= 800 ? ShopLayoutSize::k1280x720 : ShopLayoutSize::k1920x1080;
  hud.shop = BuildShopMenu(e, size, shopContent, &menu.transform());

  // In-run display.
  engine::GameObject& game = Stretch(e, "Game", root);
  hud.game = &game;
  hud.progress = &BuildProgress(e, game.transform());
  hud.oil = &BuildFuelGauge(e, game.transform());
  hud.joystick = &BuildJoystick(e, game.transform(), hud.joy);
  engine::GameObject& deco = Node(e, "RunBadge", game.transform(), {0, 1}, {0, 1}, {0, 1}, {36, -34}, {84, 84});
  hud.image1 = &Fill(deco, Color::White(), false);
  engine::GameObject& deco2 = Node(e, "Saw", deco.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                   {50, 50});
  hud.image2 = &Fill(deco2, kOrange, false);
  hud.text3 = &Text(e, game.transform(), "RunHint", "steer with the stick or the arrow keys", 28,
                    TextAlignment::Center, Color(0.5f, 0.5f, 0.5f, 1), {0.5f, 0}, {0.5f, 0}, {-400, 8}, {400, 50});
  auto& pause = MenuButton(e, game.transform(), "PauseButton", "II", {-420, -34}, {84, 84}, Rgb(70, 78, 100),
                           Rgb(40, 46, 64), {1, 1});
  game.SetActive(false);

  // Always on top of the run: the money counter.
  hud.money = &BuildMoney(e, root);

  BuildOutOfFuel(e, root, hud);
  BuildResultPanel(e, root, hud);
  BuildFinish(e, root, hud);
  BuildEndScreen(e, root, hud);
  engine::GameObject& moneyRv = Stretch(e, "OutOfMoney", root);
  moneyRv.SetActive(false);
  hud.outOfMoneyRv = &moneyRv;
  engine::GameObject& bonusRv = Stretch(e, "BonusLevelOffer", root);
  bonusRv.SetActive(false);
  hud.bonusLevelRv = &bonusRv;
  engine::GameObject& duel = Stretch(e, "DuelUnlocked", root);
  duel.SetActive(false);
  hud.duelUnlocked = &duel;

  // The pause menu is the settings panel opened from the game.
  hud.settings = &BuildSettingsPanel(e, root);
  engine::Ref<SettingsPanel> settingsRef(hud.settings);
  pause.btn->onClick.AddListener([settingsRef] {
    if (settingsRef) settingsRef->Setup(false);
  });

  engine::GameObject& uiGo = e.CreateGameObject("UIManager");
  auto& ui = uiGo.AddComponent<UIManager>();
  ui.MainCanvas = &game;
  ui.MainMenuCanvas = &menu;
  if (hud.shop.root) ui.ShopCanvas = hud.shop.root;
  ui.AllUI = &allUi;
  ui.FuelIndicator = &hud.oil->gameObject();
  ui.playBtn = hud.shop.playButton;
  ui.prestigeBtn = hud.shop.prestigeButton;
  ui.skinsBtn = hud.shop.skinsTab;
  ui.upgradesBtn = hud.shop.machinesTab;
  hud.uiManager = &ui;
  return hud;
}

}  // namespace cubedig
