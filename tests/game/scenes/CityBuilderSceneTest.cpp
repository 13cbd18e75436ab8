// The assembled city: every part a building, the panel, the counters, the
// boost and the previews need is wired, the badges sit over their
// buildings, and the gameplay scene's tab and after-level step lead there
// exactly when the city is switched on.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/UIAudio.h"
#include "game/city/CityBuilderButton.h"
#include "game/city/CityBuilderCanvas.h"
#include "game/city/CityBuildingCollectTooltip.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityBuildingFirstTimePopup.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingUnlockTooltip.h"
#include "game/city/CityBuildingUpgradeUI.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityBuildingX2Button.h"
#include "game/city/CityModels.h"
#include "game/city/CityRewardBurst.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/city/ThumbsIslandHandler.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/AfterLevel.h"
#include "game/scenes/CityBuilderScene.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

// Loads the assembled city in a bare engine and walks its objects to check references, positions
// and visibility. The base fixture registers only the city scene; the derived one adds the
// gameplay scene on top, so that moving from one to the other can be tried. Save values and the
// feature switch are set before a scene is loaded, then a few frames run before anything is
// checked. The feature switch is static and outlives a test, so it is reset at both ends.
class CityBuilderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    e.AddSystem<engine::InputSystem>();
    std::string error;
    // A negative result means the registration failed, with the reason in the error text. The
    // check sits in SetUp because a fatal assertion needs a function that returns void.
    ASSERT_GE(RegisterCityBuilderScene(e, error), 0) << error;
  }
  void TearDown() override {
    // The scene is taken down while the feature configuration it was loaded with is still in
    // force; the reset comes after.
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }

  // Declared before the engine and so destroyed after it: the save directory outlasts everything
  // that might still write to it.
  testing::TempDataDir dir;
  engine::Engine e;
};

// Matches the buildings in the scene with the first content pack, then checks each one's parts,
// its collider and where it lands on the screen.
TEST_F(CityBuilderSceneTest, EveryBuildingHasItsParts) {
  PlatformPrefs::SetInt("Level", 30);
  // Marks the introduction as seen before the load, so this test looks at the city as a returning
  // player has it.
  CityBuildingFirstTimePopup::SetHasBeenShown(true);
  e.LoadSceneImmediate("CityBuilder");
  Frames(2);
  CityBuildingManager* m = CityBuildingManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->GemSprite && m->CashSprite);
  EXPECT_TRUE(m->rewardAnimator && m->gemDestination && m->cashDestination);
  EXPECT_TRUE(m->uiAudio);
  const auto handlers = e.FindObjectsOfType<CityBuildingElementHandler>(true);
  const auto packs = CityContent();
  ASSERT_TRUE(packs);
  // One handler for each entry of the first pack; a building added to the content without a place
  // in the scene fails here.
  ASSERT_EQ(handlers.size(), packs->packs[0].size());
  engine::Camera* cam = engine::Camera::main(e);
  ASSERT_NE(cam, nullptr);
  for (CityBuildingElementHandler* h : handlers) {
    // The checks on Data, Visual and the tooltips are fatal because the lines after them
    // dereference these.
    ASSERT_TRUE(h->Data);
    SCOPED_TRACE(h->Data->ID);
    ASSERT_TRUE(h->Visual);
    EXPECT_EQ(static_cast<int>(h->Visual->Levels.size()), CityModels::kLevels);
    EXPECT_TRUE(h->LockedDock && h->SelectionVisual && h->UnlockFX && h->X2FX);
    EXPECT_EQ(h->LockedBricks.size(), 3u);
    ASSERT_TRUE(h->UnlockToolTip && h->CollectToolTip);
    EXPECT_TRUE(h->UnlockToolTip->Text && h->UnlockToolTip->Lock && h->UnlockToolTip->Gem);
    // The tooltip has to point back at the building that owns it. A badge wired to its neighbour
    // would pass the plain null checks.
    EXPECT_EQ(h->UnlockToolTip->building.Get(), h);
    EXPECT_TRUE(h->CollectToolTip->Text && h->CollectToolTip->Icon);
    EXPECT_EQ(h->CollectToolTip->building.Get(), h);
    // Taps find it: a collider on a layer the manager's rays test.
    auto* box = h->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Each layer is one bit of the mask: layer 3, for instance, is tested as 1 << 3 = 8. A zero
    // result would mean the rays pass the building by.
    EXPECT_NE(m->LayerMask & (1u << h->gameObject().layer()), 0u);
    // In view, and its badge over it.
    const engine::Vec3 at = cam->WorldToScreenPoint(h->transform().position());
    EXPECT_GT(at.z, 0.0f);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(e.screen().width()));
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, static_cast<float>(e.screen().height()));
    EXPECT_TRUE(h->UnlockToolTip->gameObject().activeSelf());
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the badge. It may
    // be up to 200 units to either side of the building's screen point but has to be higher up.
    const auto c = h->UnlockToolTip->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR((c[0].x + c[2].x) * 0.5f, at.x, 200.0f);
    EXPECT_GT((c[0].y + c[2].y) * 0.5f, at.y);
  }
}

// The first-time mark is not set here, unlike in the test above, so the popup's root is expected
// to be active.
TEST_F(CityBuilderSceneTest, ThePanelCountersBoostAndPreviewsAreWired) {
  e.LoadSceneImmediate("CityBuilder");
  Frames(2);
  auto* ui = e.FindObjectOfType<CityBuildingUpgradeUI>(true);
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->CurrentState && ui->Arrow && ui->NextState && ui->CurrentGainText && ui->NextGainText &&
              ui->NextCost && ui->UpgradeButton && ui->Title && ui->LevelText && ui->RVPrice && ui->RVDock);
  auto* canvas = e.FindObjectOfType<CityBuilderCanvas>(true);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->CoinCount && canvas->GemCount && canvas->LevelCount);
  auto* x2 = e.FindObjectOfType<CityBuildingX2Button>(true);
  ASSERT_NE(x2, nullptr);
  EXPECT_TRUE(x2->FillImage && x2->InactiveParent && x2->ActiveParent && x2->Timer && x2->MultiplierText &&
              x2->FirstBuildingData);
  auto* popup = e.FindObjectOfType<CityBuildingFirstTimePopup>(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Root && popup->Root->activeSelf());
  const auto islands = e.FindObjectsOfType<ThumbsIslandHandler>(true);
  ASSERT_EQ(islands.size(), 2u);
  for (auto* island : islands) EXPECT_TRUE(island->CameraDock && island->BuildingParent);
  // The back button leads out, and the interface's buttons click.
  engine::GameObject* back = e.Find("BackButton");
  ASSERT_NE(back, nullptr);
  auto* uiAudio = CityBuildingManager::Instance()->uiAudio.Get();
  bool clicks = false;
  // Compares game objects by address, skipping empty entries, to find the back button among those
  // the interface audio has collected.
  for (const auto& b : uiAudio->soundButtons())
    if (b && &b->gameObject() == back) clicks = true;
  EXPECT_TRUE(clicks);
}

// Runs the base set-up first, since the gameplay scene is registered in the same engine next to
// the city.
class CityFromGamePlayTest : public CityBuilderSceneTest {
 protected:
  void SetUp() override {
    CityBuilderSceneTest::SetUp();
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    RegisterGamePlayScene(e, content);
    PlatformPrefs::SetInt("FIRST_RUN_KEY", 1);
  }
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
};

TEST_F(CityFromGamePlayTest, TheTabAndTheStepAfterALevel) {
  struct Case {
    bool enabled;
    int level;
    bool tab;
  };
  // Switched off, there is neither tab nor city after the level. Switched on at level 0, the tab
  // is still hidden although the step after a level already leads to the city. Only at level 3 are
  // both there.
  const Case cases[] = {{false, 3, false}, {true, 0, false}, {true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enabled) + " at level " + std::to_string(c.level));
    Preloader::CityBuilderConfig.IsEnabled = c.enabled;
    PlatformPrefs::SetInt("Level", c.level);
    e.LoadSceneImmediate("GamePlay");
    Frames(3);
    auto* group = ShopButtonGroup::Instance();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->CityBuilderButton);
    auto* tab = group->CityBuilderButton->GetComponent<CityBuilderButton>();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->FirstBuildingData && tab->Notification);
    EXPECT_EQ(tab->gameObject().activeInHierarchy(), c.tab);
    // RunFirst returns the name of the scene it leads to, or an empty name when no step applies.
    // The change itself is not immediate, so the active scene is read two frames later.
    EXPECT_EQ(AfterLevel::Of(e.activeScene()).RunFirst(), c.enabled ? "CityBuilder" : "");
    Frames(2);
    EXPECT_EQ(e.activeScene().name(), c.enabled ? "CityBuilder" : "GamePlay");
  }
}

// Brackets the moment the badge appears: a last collection 29 minutes ago leaves it off, 31
// minutes ago turns it on.
TEST_F(CityFromGamePlayTest, TheTabsBadgeFollowsTheFirstBuilding) {
  Preloader::CityBuilderConfig.IsEnabled = true;
  PlatformPrefs::SetInt("Level", 3);
  const std::string first = CityContent()->packs[0].front().ID;
  // The key is a fixed prefix followed by the building's ID, so the ID is read from the content
  // and the test survives a renamed first building.
  PlatformPrefs::SetInt("QuilloCBUnlocked" + first, 1);
  struct Case {
    int minutesAgo;
    bool badge;
  };
  for (const Case c : {Case{29, false}, Case{31, true}}) {
    SCOPED_TRACE(c.minutesAgo);
    // Both rounds start from the same set time, so the result does not depend on when the test is
    // run.
    e.wallClock().Set(engine::WallClock::TimePoint(std::chrono::seconds(1707552000)));
    PlatformPrefs::SetString("QuilloCBCollect" + first, "");
    e.LoadSceneImmediate("GamePlay");
    Frames(2);
    auto* tab = ShopButtonGroup::Instance()->CityBuilderButton->GetComponent<CityBuilderButton>();
    // The collection time is changed after the scene has loaded, so the badge has to be refreshed
    // by hand before it is read.
    tab->FirstBuildingData->SetLastCollect(e.wallClock().Now() - std::chrono::minutes(c.minutesAgo));
    tab->RefreshNotif();
    EXPECT_EQ(tab->Notification->activeSelf(), c.badge);
  }
}

}  // namespace
}  // namespace cubedig
