// The city's screens on the real "CityBuilder" scene, built on a small
// pack: purchases through the panel, taps on buildings, the badges of
// locked buildings, the panel's prices and states, the models' levels and
// animations, the boost and its button, the preview islands, decorations,
// collecting and the way back.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/city/CityBuilderCanvas.h"
#include "game/city/CityBuildingCollectTooltip.h"
#include "game/city/CityBuildingDecorationHandler.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityBuildingFirstTimePopup.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingUnlockTooltip.h"
#include "game/city/CityBuildingUpgradeUI.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityBuildingX2Button.h"
#include "game/city/CityText.h"
#include "game/city/CityTime.h"
#include "game/localization/Localization.h"
#include "game/city/ThumbsIslandHandler.h"
#include "game/foundation/ConfigAssetService.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/scenes/CityBuilderScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using namespace std::chrono_literals;
using TimePoint = engine::WallClock::TimePoint;
// The wall clock moves along with these steps; the yield and boost tests depend on that.
constexpr float kDt = 1.0f / 60.0f;

// Loads the real city scene on three made-up buildings. Tests write the saved state first, call
// Load, and then act through the manager, the panel or virtual input.
class CityScreensTest : public ::testing::Test {
 protected:
  CityScreensTest() {
    engine::Log::SetQuiet(true);
    Preloader::ResetFeatureConfiguration();
    // Added before any scene loads, so the scene's objects find it; the tests press buttons and
    // move the pointer through it.
    input = &engine.AddSystem<engine::InputSystem>();
    engine.wallClock().SetUtcOffsetMinutes(0);
    engine.wallClock().Set(TimePoint(std::chrono::seconds(1707552000)));
    auto packs = std::make_shared<CityPacks>();
    // Every pack gets the same three buildings, so it does not matter which one the scene picks.
    // The tests below bear out the values: level index, unlock price, whether it pays gems, and
    // yield per minute at level 0.
    for (auto& list : packs->packs)
      list = {{"Cash", "Bakery", 1, 100, false, 1.0f},
              {"Gem", "Fountain", 2, 10, true, 0.5f},
              {"Far", "Windmill", 4, 10, false, 1.0f}};
    RegisterCityBuilderScene(engine, packs);
  }
  // The engine goes first, while the configuration the scene ran with is still in place.
  ~CityScreensTest() override {
    engine.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // Writes the saves before loading, because the scene builds its state from them. Unlock must be
  // called earlier for the same reason. It can be called again in one test, and the scene pointers
  // are fetched anew each time.
  void Load(int level, int gems, bool welcomed = true) {
    PlatformPrefs::SetInt("Level", level);
    PlatformPrefs::SetInt("Gems", gems);
    CityBuildingFirstTimePopup::SetHasBeenShown(welcomed);
    engine.LoadSceneImmediate("CityBuilder");
    Frames(2);
    manager = CityBuildingManager::Instance();
    // The panel is inactive until a building is selected, so inactive objects are searched too.
    ui = engine.FindObjectOfType<CityBuildingUpgradeUI>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ui, nullptr);
  }
  void Frames(int n) { engine.RunFrames(n, kDt); }
  TimePoint Now() { return engine.wallClock().Now(); }

  // Buildings are told apart by the ID in their data. An unknown ID marks the test as failed and
  // returns some other building, since a reference has to refer to something.
  CityBuildingElementHandler& Building(const std::string& id) {
    for (auto* h : engine.FindObjectsOfType<CityBuildingElementHandler>(true))
      if (h->Data && h->Data->ID == id) return *h;
    ADD_FAILURE() << "no building " << id;
    return *engine.FindObjectOfType<CityBuildingElementHandler>(true);
  }
  // Top-left pixels of the middle of a building's plot.
  engine::Vec2 PixelOf(CityBuildingElementHandler& h) {
    // Aims 1.1 above the plot's base. Screen points count y from the bottom but the pointer counts
    // from the top, so y is flipped: on a screen 1080 high, 300 becomes 780.
    engine::Camera* cam = engine::Camera::main(engine);
    const engine::Vec3 s = cam->WorldToScreenPoint(h.transform().position() + engine::Vec3(0, 1.1f, 0));
    return {s.x, static_cast<float>(engine.screen().height()) - s.y};
  }
  // Writes the saved keys directly, without paying; a scene that is already loaded does not get
  // its buildings' state from here.
  void Unlock(const std::string& id, int level = 0) {
    PlatformPrefs::SetInt("QuilloCBUnlocked" + id, 1);
    PlatformPrefs::SetInt("QuilloCBLevel" + id, level);
  }
  // An empty reference counts as inactive, and so does an object whose parent is switched off.
  bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

  // Declared before the engine, so it is destroyed after it.
  testing::TempDataDir dir;
  engine::Engine engine;
  engine::InputSystem* input = nullptr;
  // Both pointers belong to the loaded scene and go stale at the next load.
  CityBuildingManager* manager = nullptr;
  CityBuildingUpgradeUI* ui = nullptr;
};

// The full price is taken when the gems suffice, otherwise a third, rounded down. A third of 100
// is 33, so 40 leaves 7 and 32 buys nothing; a third of 500 is 166, so 200 leaves 34.
TEST_F(CityScreensTest, PurchasesThroughThePanel) {
  struct Case {
    const char* what;
    bool unlocked;
    int level;
    int gems;
    int gemsAfter;
    bool unlockedAfter;
    int levelAfter;
  };
  // "Cash" unlocks for 100; levelling from 0 costs 200, from 1 500.
  const Case cases[] = {
      {"unlock at full price", false, 0, 150, 50, true, 0},
      {"unlock at a third", false, 0, 40, 7, true, 0},
      {"too few gems for the third", false, 0, 32, 32, false, 0},
      {"level up at full price", true, 0, 200, 0, true, 1},
      {"level up at a third", true, 1, 200, 34, true, 2},
      {"the top level buys nothing", true, 3, 5000, 5000, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saves outlast a reload, so what the previous case bought has to be cleared before the next
    // one loads.
    PlatformPrefs::SetInt("QuilloCBUnlockedCash", 0);
    PlatformPrefs::SetInt("QuilloCBLevelCash", 0);
    if (c.unlocked) Unlock("Cash", c.level);
    Load(3, c.gems);
    CityBuildingElementHandler& cash = Building("Cash");
    manager->Select(&cash);
    // One button serves both purposes: it unlocks a locked building and levels up an unlocked one.
    ui->OnUpgradeClicked();
    Frames(1);
    EXPECT_EQ(PlatformPrefs::GetInt("Gems"), c.gemsAfter);
    EXPECT_EQ(cash.Data->Unlocked(), c.unlockedAfter);
    EXPECT_EQ(cash.Data->Level(), c.levelAfter);
    // The purchase must reach the save as well as the building's data in memory, or it would be
    // lost at the next load.
    EXPECT_EQ(PlatformPrefs::GetInt("QuilloCBUnlockedCash"), c.unlockedAfter ? 1 : 0);
    // The panel stays on the building with the new figures.
    EXPECT_EQ(ui->_currentHandler.Get(), &cash);
    EXPECT_TRUE(ui->gameObject().activeSelf());
  }
}

// An unlock behaves as if the last collection were five minutes ago. The limit is exclusive: at
// exactly five minutes nothing is due yet.
TEST_F(CityScreensTest, AFreshUnlockYieldsAtOnce) {
  Load(3, 100);
  CityBuildingElementHandler& cash = Building("Cash");
  manager->Select(&cash);
  ui->OnUpgradeClicked();
  EXPECT_EQ(cash.Data->MoneyToCollect(), 0);  // exactly five minutes: not yet
  // These frames push the clock just past the limit.
  Frames(2);
  EXPECT_EQ(cash.Data->MoneyToCollect(), 5);  // just over five minutes at 1 a minute
  EXPECT_TRUE(cash.CollectToolTip->gameObject().activeSelf());
  // Levelling up soon after keeps the five minutes, at the new rate.
  PlatformPrefs::SetInt("Gems", 200);
  // Level 1 yields twice the base rate, so the same five minutes are now worth 10. A level-up that
  // restarted the wait would show 0 instead.
  ui->OnUpgradeClicked();
  Frames(1);
  EXPECT_EQ(cash.Data->Level(), 1);
  EXPECT_EQ(cash.Data->MoneyToCollect(), 10);
}

// A tap counts when press and release are on the same building and less than an eighth of the
// screen's width apart; on a screen 1920 wide that is 240 pixels.
TEST_F(CityScreensTest, TapsSelectAndDragsDoNot) {
  Unlock("Cash");
  Load(3, 0);
  CityBuildingElementHandler& cash = Building("Cash");
  CityBuildingElementHandler& gem = Building("Gem");
  const engine::Vec2 at = PixelOf(cash);
  const float eighth = static_cast<float>(engine.screen().width() / 8);
  struct Case {
    const char* what;
    engine::Vec2 press, release;
    bool selects;
  };
  const Case cases[] = {
      {"press and release on it", at, at + engine::Vec2(20, 0), true},
      {"a drag away and back", at, at, true},
      {"a drag of more than an eighth", at, at + engine::Vec2(eighth + 5, 0), false},
      {"pressed on the sea, released on it", {30, 1060}, at, false},
      {"pressed on another building", PixelOf(gem), at, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the selection of the case before, which would otherwise make a tap that does nothing
    // look like a hit.
    manager->Select(nullptr);
    Frames(1);
    // Press, move and release each get a frame of their own, so the game sees them as separate
    // steps.
    input->virtualInput().PressPointer(c.press);
    Frames(1);
    input->virtualInput().MovePointer(c.release);
    Frames(1);
    input->virtualInput().ReleasePointer();
    Frames(1);
    // The panel and the mark on the building must agree; checking one would miss a half-made
    // selection.
    EXPECT_EQ(ui->_currentHandler.Get() == &cash, c.selects);
    EXPECT_EQ(Active(cash.SelectionVisual), c.selects);
  }
  // A locked building whose level is not reached ignores the tap.
  manager->Select(nullptr);
  // "Far" needs level index 4 and the player is at 3, so the handler's own Select refuses.
  Building("Far").Select();
  EXPECT_EQ(ui->_currentHandler.Get(), nullptr);
}

// One level too early, the badge shows a lock and the level needed; at the level, the price with a
// gem. Levels are shown one higher than their index, so index 4 reads "Level 5". Before the
// welcome is closed, only the badge of a building that can be unlocked shows.
TEST_F(CityScreensTest, UnlockBadges) {
  struct Case {
    const char* what;
    int level;
    bool welcomed;
    bool shown;
    const char* text;
    bool lock;
  };
  // "Far" unlocks at level index 4 for 10 gems; the player holds 5.
  const Case cases[] = {
      {"two levels away", 2, true, false, "", false},
      {"one level away", 3, true, true, "Level 5", true},
      {"at its level", 4, true, true, "10", false},
      {"one level away before the welcome", 3, false, false, "", false},
      {"at its level before the welcome", 4, false, true, "10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.level, 5, c.welcomed);
    CityBuildingElementHandler& far = Building("Far");
    CityBuildingUnlockTooltip& badge = *far.UnlockToolTip;
    // Stops the test on a mismatch, since text and icons mean nothing on a badge that should be
    // hidden.
    ASSERT_EQ(badge.gameObject().activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(badge.Text->text(), c.text);
    EXPECT_EQ(badge.Lock->activeSelf(), c.lock);
    // Lock and gem exclude each other, so one expected value covers both.
    EXPECT_EQ(badge.Gem->activeSelf(), !c.lock);
    // Available but not affordable: red.
    EXPECT_EQ(badge.Text->color() == badge.red, !c.lock);
  }
}

// At level 3 "Far" is one level away, so its badge waits for the welcome. Closing the popup has to
// save that it was seen and bring the badge up at once, without a reload.
TEST_F(CityScreensTest, ClosingTheWelcomeShowsTheOtherBadges) {
  Load(3, 5, false);
  CityBuildingFirstTimePopup* popup = engine.FindObjectOfType<CityBuildingFirstTimePopup>(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Root->activeSelf());
  EXPECT_FALSE(Building("Far").UnlockToolTip->gameObject().activeSelf());
  popup->Hide();
  EXPECT_EQ(PlatformPrefs::GetInt("QuilloCBFirstTime"), 1);
  EXPECT_FALSE(popup->Root->activeSelf());
  EXPECT_TRUE(Building("Far").UnlockToolTip->gameObject().activeSelf());
}

// The hourly gain is the rate per minute times 60 times the level index plus one: "Cash" at index
// 1 gives 1 * 60 * 2 = 120, and 180 after the upgrade.
TEST_F(CityScreensTest, PanelPricesAndStates) {
  Unlock("Cash", 1);  // next price 500
  Unlock("Gem", 3);   // at the top
  Load(3, 200);
  CityBuildingElementHandler& cash = Building("Cash");
  manager->Select(&cash);
  EXPECT_EQ(ui->Title->text(), "Upgrade");
  EXPECT_EQ(ui->LevelText->text(), "Level 2");
  EXPECT_EQ(ui->NextCost->text(), "500");
  // 200 gems miss the full 500 but cover a third of it, 166. So the price is red while the button
  // stays usable and the cheaper offer shows.
  EXPECT_EQ(ui->NextCost->color(), ui->red);
  EXPECT_TRUE(ui->UpgradeButton->interactable());
  EXPECT_TRUE(ui->RVDock->activeSelf());
  EXPECT_EQ(ui->RVPrice->text(), "166");
  EXPECT_EQ(ui->CurrentGainText->text(), "120$ /h");
  EXPECT_EQ(ui->NextGainText->text(), "180$ /h");

  // A second building while the panel is open: its own values.
  manager->Select(&Building("Gem"));
  EXPECT_EQ(ui->LevelText->text(), "MAXED");
  EXPECT_FALSE(ui->NextState->activeSelf());
  EXPECT_FALSE(ui->Arrow->activeSelf());
  EXPECT_TRUE(ui->CurrentState->activeSelf());
  EXPECT_EQ(ui->CurrentGainText->text(), "120 gem /h");

  // Gems that fall short of the third: nothing to press, no offer.
  manager->SetGems(100);
  manager->Select(&cash);
  EXPECT_FALSE(ui->UpgradeButton->interactable());
  EXPECT_FALSE(ui->RVDock->activeSelf());
  // The panel follows the balance.
  manager->SetGems(600);
  EXPECT_EQ(ui->NextCost->color(), ui->AvailableColor);
  EXPECT_FALSE(ui->RVDock->activeSelf());

  // A locked building: the unlock, no current block.
  manager->Select(&Building("Far"));
  EXPECT_EQ(ui->Title->text(), "Unlock");
  EXPECT_FALSE(ui->CurrentState->activeSelf());
  EXPECT_TRUE(ui->NextState->activeSelf());
  EXPECT_EQ(ui->NextCost->text(), "10");

  ui->OnCloseClicked();
  EXPECT_FALSE(ui->gameObject().activeSelf());
  EXPECT_FALSE(Active(cash.SelectionVisual));
}

TEST_F(CityScreensTest, AnotherLanguageRelabelsThePanelAndTheBadges) {
  Load(3, 5);
  manager->Select(&Building("Far"));
  ASSERT_EQ(ui->Title->text(), "Unlock");
  ASSERT_EQ(Building("Far").UnlockToolTip->Text->text(), "Level 5");
  // The language is not part of the scene and would carry over into later tests, which expect
  // English texts; hence the second choice at the end.
  ASSERT_TRUE(Localization::ChooseLanguage("DE"));
  Localization::TranslateAll();
  EXPECT_EQ(ui->Title->text(), Localization::GetTranslation("City_Unlock", "DE"));
  // Without this line the test would pass even if the translation were the same as the English
  // word.
  EXPECT_NE(ui->Title->text(), "Unlock");
  EXPECT_EQ(Building("Far").UnlockToolTip->Text->text(), CityText::Level(5));
  Localization::ChooseLanguage("");
}

// Four models stand for indices 0 to 3. A higher index is held at the last one, so 9 shows 3, and
// upgrading at the top changes nothing.
TEST_F(CityScreensTest, ModelsShowTheirLevel) {
  Unlock("Cash", 1);
  Load(3, 0);
  CityBuildingVisualHandler& v = *Building("Cash").Visual;
  ASSERT_EQ(v.Levels.size(), 4u);
  EXPECT_EQ(v.ShownLevel(), 1);
  v.SetLevel(9);
  EXPECT_EQ(v.ShownLevel(), 3);
  v.SetLevel(0);
  v.Upgrade();
  EXPECT_EQ(v.ShownLevel(), 1);
  // The pop: from nothing to full size.
  EXPECT_EQ(v.Anim->localScale().x, 0.0f);
  // Half a second, by which time the pop must have ended at exactly full size.
  Frames(30);
  EXPECT_FLOAT_EQ(v.Anim->localScale().x, 1.0f);
  v.Upgrade();
  v.Upgrade();
  v.Upgrade();  // already at the last: stays
  EXPECT_EQ(v.ShownLevel(), 3);
  // A locked building shows its site instead.
  CityBuildingElementHandler& far = Building("Far");
  EXPECT_FALSE(far.Visual->gameObject().activeSelf());
  EXPECT_TRUE(far.LockedDock->activeSelf());
}

TEST_F(CityScreensTest, TheBoost) {
  Unlock("Cash");
  Load(3, 0);
  CityBuildingElementHandler& cash = Building("Cash");
  CityBuildingElementHandler& far = Building("Far");
  CityBuildingX2Button* button = engine.FindObjectOfType<CityBuildingX2Button>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject().activeSelf());
  EXPECT_FALSE(manager->IsX2Enable());
  EXPECT_TRUE(button->InactiveParent->activeSelf());
  // The multiplier shown is 3, whatever the X2 in the names suggests.
  EXPECT_EQ(button->MultiplierText->text(), "x3");

  int ended = 0;
  // Counts only the notices that the boost is over, so the one at its start leaves the count at
  // zero.
  manager->OnRVX2.Subscribe([&ended](bool on) { ended += on ? 0 : 1; });
  button->OnClick();
  Frames(1);
  EXPECT_TRUE(manager->IsX2Enable());
  EXPECT_TRUE(button->ActiveParent->activeSelf());
  // The frame just run has moved the clock a little, and the seconds are rounded down, so both
  // texts are right.
  const std::string timer = button->Timer->text();
  EXPECT_TRUE(timer == "5:00" || timer == "4:59") << timer;
  EXPECT_TRUE(cash.X2FX->activeSelf());
  // The effect belongs to unlocked buildings; "Far" is locked and stays without it.
  EXPECT_FALSE(far.X2FX->activeSelf());
  EXPECT_TRUE(cash.Visual->Pulsing());
  // A second click while it runs changes nothing.
  const std::string started = PlatformPrefs::GetString("QuilloCBX2RV");
  engine.wallClock().Advance(1min);
  button->OnClick();
  EXPECT_EQ(PlatformPrefs::GetString("QuilloCBX2RV"), started);

  // Five minutes to the second still count; then it is over.
  const TimePoint start = manager->LastX2CollectPref();
  engine.wallClock().Set(start + 5min);
  EXPECT_TRUE(manager->IsX2Enable());
  engine.wallClock().Set(start + 5min + 1s);
  // IsX2Enable goes by the clock, but the notice, the button and the effects need a frame to
  // follow.
  Frames(1);
  EXPECT_FALSE(manager->IsX2Enable());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(button->InactiveParent->activeSelf());
  EXPECT_FALSE(cash.X2FX->activeSelf());
}

// A start three days ahead must not keep the boost running for three days; it counts as starting
// now.
TEST_F(CityScreensTest, ABoostStartAheadOfTheClockLastsFiveMinutes) {
  Unlock("Cash");
  CityTime::Write(engine.wallClock(), "QuilloCBX2RV", engine.wallClock().Now() + 72h);
  Load(3, 0);
  EXPECT_TRUE(manager->IsX2Enable());
  engine.wallClock().Advance(5min + 1s);
  EXPECT_FALSE(manager->IsX2Enable());
}

// Needs no scene, as the formatting depends on its argument alone. Parts of a second are dropped,
// so 299.9 reads 4:59, and 247 is 4 * 60 + 7. Below zero it stays at 0:00.
TEST(CityX2ButtonTest, TimeLeftText) {
  const std::pair<double, const char*> cases[] = {
      {300.0, "5:00"}, {299.9, "4:59"}, {247.0, "4:07"}, {59.99, "0:59"}, {0.4, "0:00"}, {-3.0, "0:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(CityBuildingX2Button::FormatLeft(seconds), text) << seconds;
}

// Two islands show the selected building side by side, one at its present level and the other one
// level up: 1 and 2 for "Cash".
TEST_F(CityScreensTest, PreviewIslands) {
  Unlock("Cash", 1);
  Unlock("Gem", 0);
  Load(3, 0);
  std::vector<ThumbsIslandHandler*> islands = engine.FindObjectsOfType<ThumbsIslandHandler>(true);
  ASSERT_EQ(islands.size(), 2u);
  for (auto* island : islands) EXPECT_FALSE(island->gameObject().activeSelf());
  manager->Select(&Building("Cash"));
  Frames(1);
  for (auto* island : islands) {
    ASSERT_TRUE(island->CurrentBuilding);
    EXPECT_TRUE(island->gameObject().activeSelf());
    EXPECT_EQ(island->CurrentBuilding->gameObject().name(), "Bakery");
    EXPECT_EQ(island->CurrentBuilding->ShownLevel(), island->IsUpgradedIsland ? 2 : 1);
  }
  // Kept to compare by address: selecting the same building again must not replace the model.
  CityBuildingVisualHandler* copy = islands[0]->CurrentBuilding.Get();
  manager->Select(&Building("Cash"));
  EXPECT_EQ(islands[0]->CurrentBuilding.Get(), copy);  // the same model stays
  manager->Select(&Building("Gem"));
  Frames(1);
  EXPECT_EQ(islands[0]->CurrentBuilding->gameObject().name(), "Fountain");
  manager->Select(nullptr);
  for (auto* island : islands) EXPECT_FALSE(island->gameObject().activeSelf());
}

// The decoration hangs below its building and stays off while that is locked. "Gem" costs 10 and
// level 3 is past its index 2, so one press unlocks it.
TEST_F(CityScreensTest, DecorationsComeWithTheirBuilding) {
  Load(3, 100);
  CityBuildingElementHandler& gem = Building("Gem");
  CityBuildingDecorationHandler* deco = gem.GetComponentsInChildren<CityBuildingDecorationHandler>(true).front();
  EXPECT_FALSE(deco->gameObject().activeSelf());
  manager->Select(&gem);
  ui->OnUpgradeClicked();
  EXPECT_TRUE(deco->gameObject().activeSelf());
}

TEST_F(CityScreensTest, CollectingPaysAndRestarts) {
  Unlock("Gem");
  Unlock("Cash");
  // Both times are written before the load. Two hours at 0.5 a minute would be 60, but the badge
  // shows 30, which is one hour's yield; 4 + 30 makes the 34 below.
  CityTime::Write(engine.wallClock(), "QuilloCBCollectGem", engine.wallClock().Now() - 2h);
  CityTime::Write(engine.wallClock(), "QuilloCBCollectCash", engine.wallClock().Now() - 20min);
  PlatformPrefs::SetFloat("Money", 50);
  Load(3, 4);
  int refreshes = 0;
  manager->OnCollectGems.Subscribe([&refreshes] { ++refreshes; });
  CityBuildingElementHandler& gem = Building("Gem");
  EXPECT_EQ(gem.CollectToolTip->Text->text(), "30");
  gem.CollectToolTip->OnClicked();
  EXPECT_EQ(PlatformPrefs::GetInt("Gems"), 34);
  EXPECT_EQ(refreshes, 1);
  // Collecting starts the wait afresh, so the same yield cannot be taken twice.
  EXPECT_EQ(gem.Data->MoneyToCollect(), 0);
  Frames(1);
  EXPECT_FALSE(gem.CollectToolTip->gameObject().activeSelf());
  // Selecting a building with yield waiting collects it first.
  Building("Cash").Select();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 70.0f);
  EXPECT_EQ(ui->_currentHandler.Get(), &Building("Cash"));
}

// The buttons act on whatever is open: Action closes the welcome, the first Back closes the panel,
// and only the next Back leaves the city.
TEST_F(CityScreensTest, ControllerButtons) {
  Unlock("Cash");
  Load(3, 0, false);
  auto* popup = engine.FindObjectOfType<CityBuildingFirstTimePopup>(true);
  input->virtualInput().Press(engine::InputAction::Action);
  Frames(2);
  EXPECT_FALSE(popup->Root->activeSelf());
  manager->Select(&Building("Cash"));
  input->virtualInput().Press(engine::InputAction::Back);
  Frames(2);
  EXPECT_FALSE(ui->gameObject().activeSelf());
  EXPECT_EQ(engine.activeScene().name(), "CityBuilder");
  // The way back leads to this scene here, so an empty one must be registered before Back is
  // pressed again.
  engine.RegisterScene("Preloader", [](engine::Scene&) {});
  input->virtualInput().Press(engine::InputAction::Back);
  Frames(3);
  EXPECT_EQ(engine.activeScene().name(), "Preloader");
}

// Whether a ConfigAssetService object exists decides the target: without one the boot has not run
// and must come first, with one the game can go straight to the digging scene.
TEST_F(CityScreensTest, TheWayBack) {
  Load(3, 0);
  // Started on its own (no boot scene ran): back to the boot scene.
  EXPECT_STREQ(CityBuilderCanvas::BackScene(), "Preloader");
  engine.CreateGameObject("ConfigAssetService").AddComponent<ConfigAssetService>();
  EXPECT_STREQ(CityBuilderCanvas::BackScene(), "GamePlay");
}

}  // namespace
}  // namespace cubedig
