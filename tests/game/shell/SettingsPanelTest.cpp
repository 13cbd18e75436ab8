/*
 * Exercises the settings panel in the two places it is used, over the title menu and as the pause
 * menu of the game. LoadTitle and LoadGame both build the same panel through BuildPanel and differ
 * in what surrounds it: a StartMenu with one entry, or a UIManager whose parts the panel hides and
 * restores. Tests open the panel by button, by pad or by calling Setup, where true means opened
 * from the title, and then compare labels, saved preferences, screen state and object visibility.
 * The derived fixture at the end adds a GameManager, whose run state decides which menu button the
 * panel offers.
 */
#include "game/shell/SettingsPanel.h"

#include <gtest/gtest.h>

#include "engine/input/InputActions.h"
#include "engine/ui/Label.h"
#include "game/flow/StartMenu.h"
#include "game/economy/UIManager.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/ResolutionManager.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

namespace A = engine::InputAction;

// The panel with its five entries and close, as both scenes carry it.
class SettingsPanelTest : public testing::MenuFixture {
 protected:
  // Must run inside a scene load and before anything that uses panel or props, since it sets both.
  // The SettingsPanel component sits on the host object, not on the object it shows and hides, so
  // it stays active and can still answer the pause button while the panel is closed.
  void BuildPanel(engine::Engine& e) {
    auto& rm = e.CreateGameObject("ResolutionManager").AddComponent<ResolutionManager>();
    // The order matters: the resolution entry steps through this list from front to back, and the
    // cycling test spells out the same order.
    rm.resolutions = {{"1920x1080", {1920, 1080}}, {"1680x1050", {1680, 1050}}, {"1280x800", {1280, 800}}};
    engine::GameObject& host = e.CreateGameObject("Settings", &canvas->transform());
    host.AddComponent<engine::RectTransform>();
    props = &host.AddComponent<GameProperties>();
    panel = &host.AddComponent<SettingsPanel>();
    panel->settingsPanel = &e.CreateGameObject("Panel", &canvas->transform());
    panel->settingsPanel->SetActive(false);
    // The order of the calls below fixes the focus index of each entry, from 0 for Sfx to 5 for
    // Close; the navigation test relies on those numbers. Close has no value to show and passes
    // null for the label.
    const auto entry = [&](const char* name, engine::Ref<engine::Button>& btn, engine::Ref<engine::Label>* txt) {
      ButtonWithIcon& b = MakeEntry(name);
      b.gameObject().transform().SetParent(&panel->settingsPanel->transform());
      btn = b.btn;
      if (txt) *txt = &e.CreateGameObject(std::string(name) + "Txt", &b.gameObject().transform()).AddComponent<engine::Label>();
      panel->btns.emplace_back(&b);
    };
    entry("Sfx", panel->sfxBtn, &panel->sfxTxt);
    entry("Music", panel->musicBtn, &panel->musicTxt);
    entry("Vibration", panel->vibrationBtn, &panel->vibrationTxt);
    entry("Fullscreen", panel->fullscreenBtn, &panel->fullscreenTxt);
    entry("Resolution", panel->resolutionBtn, &panel->resolutionTxt);
    entry("Close", panel->closeBtn, nullptr);
    // These two are not added to the panel's btns, so the focus does not reach them. They are also
    // left outside the settingsPanel object, and the panel has to show or hide them itself.
    panel->mainMenuBtn = MakeEntry("Reload").btn;
    panel->startMenuBtn = MakeEntry("ToTitle").btn;
  }
  // Leaves exactly four parts of the interface showing: the fuel gauge and the play, prestige and
  // skins buttons. The pause test counts on that number, so a further visible part that the panel
  // hides would change it.
  void LoadGame() {
    Load("GamePlay", [this](engine::Engine& e) {
      BuildPanel(e);
      e.CreateGameObject("Manager").AddComponent<GameProperties>();
      ui = &e.CreateGameObject("UIManager").AddComponent<UIManager>();
      ui->FuelIndicator = &e.CreateGameObject("Fuel");
      ui->playBtn = MakeEntry("Play").btn;
      ui->prestigeBtn = MakeEntry("Prestige").btn;
      ui->skinsBtn = MakeEntry("Skins").btn;
      ui->upgradesBtn = MakeEntry("Upgrades").btn;
      ui->prestigePanel = &e.CreateGameObject("PrestigePanel");
      ui->prestigeShop = &e.CreateGameObject("PrestigeShop");
      ui->skinShop = &e.CreateGameObject("SkinShop");
      // Between runs the shops are closed and the upgrades tab is hidden.
      ui->upgradesBtn->gameObject().SetActive(false);
      ui->prestigePanel->SetActive(false);
      ui->prestigeShop->SetActive(false);
      ui->skinShop->SetActive(false);
    });
    Frames(2);
  }
  // BuildPanel comes first because the menu and the panel are linked to each other afterwards.
  // With settings as the menu's only entry, a single Action press is enough to open the panel.
  void LoadTitle() {
    StartMenu::firstInit = false;
    Load("MainMenu", [this](engine::Engine& e) {
      BuildPanel(e);
      engine::GameObject& m = e.CreateGameObject("Menu", &canvas->transform());
      menu = &m.AddComponent<StartMenu>();
      ButtonWithIcon& settings = MakeEntry("SettingsEntry");
      menu->btns = {&settings};
      menu->settingsBtn = settings.btn;
      menu->settingsPanel = panel;
      panel->startMenu = menu;
    });
    Frames(2);
  }
  void Press(int action) {
    pad().Press(action);
    Frames(2);
  }
  // Keeps the order sfx, music, vibration, fullscreen, resolution, which the expected lists in the
  // tests follow by position.
  std::vector<std::string> Texts() const {
    return {panel->sfxTxt->text(), panel->musicTxt->text(), panel->vibrationTxt->text(),
            panel->fullscreenTxt->text(), panel->resolutionTxt->text()};
  }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().activeSelf(); }

  SettingsPanel* panel = nullptr;
  GameProperties* props = nullptr;
  UIManager* ui = nullptr;
  StartMenu* menu = nullptr;
};

TEST_F(SettingsPanelTest, EntriesShowTheSavedValuesAndFlipThem) {
  LoadTitle();
  // Saved after the scene has loaded, so the labels come out right only if the panel reads the
  // preferences when it opens. Values that were not saved show as ON.
  PlatformPrefs::SetInt("Haptic", 0);
  PlatformPrefs::SetString("RESOLTION_KEY", "1680x1050");
  menu->settingsBtn->Press();
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_TRUE(panel->settingsPanel->activeSelf());
  EXPECT_TRUE(panel->isFromMainMenu);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"ON", "ON", "OFF", "ON", "1680x1050"}));

  panel->sfxBtn->Press();
  panel->musicBtn->Press();
  panel->vibrationBtn->Press();
  panel->fullscreenBtn->Press();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"OFF", "OFF", "ON", "OFF", "1680x1050"}));
  EXPECT_EQ(PlatformPrefs::GetInt("Sfx", 1), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Sound", 1), 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Haptic", 0), 1);
  EXPECT_EQ(PlatformPrefs::GetInt("Fullscreen", 1), 0);
  // Nothing in this test sets the screen size directly. The width of 1680 comes from the saved
  // name 1680x1050, applied when the fullscreen entry is pressed.
  EXPECT_EQ(engine.screen().width(), 1680) << "fullscreen re-applies the saved resolution";
  EXPECT_FALSE(engine.screen().fullScreen());
}

TEST_F(SettingsPanelTest, ResolutionCyclesInListOrderAndWraps) {
  LoadTitle();
  panel->Setup(true);
  const struct {
    const char* saved;
    const char* next;
  } cases[] = {{"1920x1080", "1680x1050"}, {"1680x1050", "1280x800"}, {"1280x800", "1920x1080"},
               {"800x600", "1920x1080"}};
  // Rewriting the preference before each press shows that the next step is worked out from the
  // saved name and not from a remembered position. A name missing from the list, such as 800x600,
  // leads to the first entry.
  for (const auto& c : cases) {
    PlatformPrefs::SetString("RESOLTION_KEY", c.saved);
    panel->resolutionBtn->Press();
    EXPECT_EQ(panel->resolutionTxt->text(), c.next) << "from " << c.saved;
    EXPECT_EQ(PlatformPrefs::GetString("RESOLTION_KEY"), c.next);
  }
  EXPECT_EQ(engine.screen().width(), 1920);
  EXPECT_EQ(engine.screen().height(), 1080);
}

TEST_F(SettingsPanelTest, PauseMenuHidesTheActivePartsAndRestoresExactlyThose) {
  LoadGame();
  Press(A::Plus);
  ASSERT_TRUE(panel->panelActive);
  EXPECT_FALSE(panel->isFromMainMenu);
  for (auto* go : {ui->FuelIndicator.Get(), &ui->playBtn->gameObject(), &ui->prestigeBtn->gameObject(),
                   &ui->skinsBtn->gameObject()})
    EXPECT_FALSE(go->activeSelf()) << go->name();
  EXPECT_EQ(panel->_activeObjects.size(), 4u) << "fuel, skins, play and prestige were showing";

  // By now the four parts are already hidden. If a second pause collected the active parts afresh,
  // it would find none of them, and Back would have nothing to restore.
  Press(A::Plus);
  EXPECT_EQ(panel->_activeObjects.size(), 4u) << "pausing again forgets nothing";

  Press(A::Back);
  EXPECT_FALSE(panel->panelActive);
  EXPECT_FALSE(panel->settingsPanel->activeSelf());
  for (auto* go : {ui->FuelIndicator.Get(), &ui->playBtn->gameObject(), &ui->prestigeBtn->gameObject(),
                   &ui->skinsBtn->gameObject()})
    EXPECT_TRUE(go->activeSelf()) << go->name();
  EXPECT_FALSE(ui->upgradesBtn->gameObject().activeSelf()) << "what was hidden stays hidden";
  EXPECT_FALSE(ui->prestigeShop->activeSelf());
  EXPECT_TRUE(panel->_activeObjects.empty());
}

TEST_F(SettingsPanelTest, CloseHidesTheFuelGaugeAgainOverAnOpenShop) {
  LoadGame();
  ui->skinShop->SetActive(true);
  panel->Setup(false);
  EXPECT_FALSE(ui->skinShop->activeSelf());
  panel->closeBtn->Press();
  EXPECT_TRUE(ui->skinShop->activeSelf());
  // The gauge was showing when the panel opened, so closing alone would bring it back over the
  // shop. The frames give the interface time to hide it again.
  Frames(3);
  EXPECT_FALSE(ui->FuelIndicator->activeSelf()) << "the shop covers the gauge";
}

TEST_F(SettingsPanelTest, HeldStickMovesOnceThenEveryThreeTenthsAndSkipsNothingInactive) {
  LoadTitle();
  panel->Setup(true);
  EXPECT_EQ(panel->BtnIndex(), 0);
  EXPECT_TRUE(panel->btns[0]->IsHighlighted());
  // The stick is held from here on. The focus moves within the first two frames, has still moved
  // only once after 14, and has taken its second step by frame 22.
  pad().SetStick({0.0f, -1.0f});
  Frames(2);
  EXPECT_EQ(panel->BtnIndex(), 1);
  Frames(12);
  EXPECT_EQ(panel->BtnIndex(), 1);
  Frames(8);
  EXPECT_EQ(panel->BtnIndex(), 2);
  // Letting the stick go stops the repeat, so the single presses below are the only thing that
  // moves the focus.
  pad().SetStick({0.0f, 0.0f});
  Frames(2);

  // The next entry is inactive: the focus stays where it is.
  panel->fullscreenBtn->gameObject().SetActive(false);
  // Focus is on entry 2 and Fullscreen is entry 3. Unlike the title menu, which passes over its
  // hidden store, the panel does not look further for an active entry.
  Press(A::Down);
  EXPECT_EQ(panel->BtnIndex(), 2);
  EXPECT_TRUE(panel->btns[2]->IsHighlighted());

  // Up from the first entry wraps to the last.
  panel->fullscreenBtn->gameObject().SetActive(true);
  // Three presses go from 2 to 1, to 0, and then round to 5, the Close entry.
  Press(A::Up);
  Press(A::Up);
  Press(A::Up);
  EXPECT_EQ(panel->BtnIndex(), 5);
  // Counts over the whole list, so a highlight left behind on an earlier entry would be noticed as
  // well.
  int lit = 0;
  for (const auto& b : panel->btns) lit += b->IsHighlighted() ? 1 : 0;
  EXPECT_EQ(lit, 1);
}

TEST_F(SettingsPanelTest, ActionPressesTheFocusedEntryAndBackReturnsToTheTitleMenu) {
  LoadTitle();
  Press(A::Action);  // the title menu's only entry: settings
  ASSERT_TRUE(panel->panelActive);
  EXPECT_EQ(PlatformPrefs::GetInt("Sfx", 1), 1) << "the opening press does not also flip the first entry";
  Press(A::Action);
  EXPECT_EQ(PlatformPrefs::GetInt("Sfx", 1), 0);
  EXPECT_EQ(panel->sfxTxt->text(), "OFF");
  Press(A::Back);
  EXPECT_FALSE(panel->panelActive);
  EXPECT_FALSE(panel->settingsPanel->activeSelf());
  EXPECT_TRUE(menu->gameObject().activeSelf());
  Press(A::Action);
  EXPECT_TRUE(panel->panelActive) << "the menu answers again, the hidden panel does not";
}

TEST_F(SettingsPanelTest, PauseOnTheTitleMenuOpensThePanelLikeTheSettingsEntry) {
  LoadTitle();
  Press(A::Plus);
  EXPECT_TRUE(panel->panelActive);
  // The same button in the game scene gives false here. The flag tells the two ways of opening
  // apart, and closing must bring the title menu back.
  EXPECT_TRUE(panel->isFromMainMenu);
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "only one list answers the controller";
  panel->closeBtn->Press();
  EXPECT_TRUE(menu->gameObject().activeSelf()) << "close returns to the title menu";
}

}  // namespace
}  // namespace cubedig

#include "game/flow/GameManager.h"

namespace cubedig {
namespace {

// Adds the game state to the pause menu tests. The tests set canMove to say whether a run is under
// way and read windowActive to see whether the panel has paused it.
class SettingsPanelInGameTest : public SettingsPanelTest {
 protected:
  void LoadWithManager() {
    // An empty scene is enough, because the test only checks the name of the active scene after
    // the title button has been taken.
    engine.RegisterScene("MainMenu", [](engine::Scene&) {});
    LoadGame();
    gm = engine.FindObjectOfType<GameManager>();
    // Uses a manager that is already in the scene and creates one only when there is none, so the
    // tests do not end up with two competing states.
    if (!gm) {
      engine.BuildTree([&] { gm = &engine.CreateGameObject("GameManager").AddComponent<GameManager>(); });
      Frames(1);
    }
  }
  GameManager* gm = nullptr;
};

TEST_F(SettingsPanelInGameTest, DuringARunThePanelOffersARestartBetweenRunsTheTitle) {
  LoadWithManager();
  gm->state().canMove = true;
  panel->Setup(false);
  EXPECT_TRUE(gm->state().windowActive) << "the run is paused";
  EXPECT_TRUE(panel->fromGame);
  EXPECT_TRUE(Shown(panel->mainMenuBtn));
  EXPECT_FALSE(Shown(panel->startMenuBtn));
  panel->Close();
  EXPECT_FALSE(gm->state().windowActive);

  // The panel is opened a second time because the choice between the two buttons is made in Setup:
  // with canMove true it shows mainMenuBtn, with false startMenuBtn.
  gm->state().canMove = false;
  panel->Setup(false);
  EXPECT_FALSE(panel->fromGame);
  EXPECT_FALSE(Shown(panel->mainMenuBtn));
  EXPECT_TRUE(Shown(panel->startMenuBtn));
  Press(engine::InputAction::X);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu") << "X takes the visible menu button";
}

TEST_F(SettingsPanelInGameTest, TheRestartButtonReloadsTheGame) {
  LoadWithManager();
  gm->state().canMove = true;
  panel->Setup(false);
  panel->mainMenuBtn->Press();
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "GamePlay");
  // Looks the panel up anew, since the fixture's pointer was taken from the scene before the
  // reload.
  EXPECT_EQ(engine.FindObjectOfType<SettingsPanel>()->panelActive, false) << "a fresh scene";
}

}  // namespace
}  // namespace cubedig
