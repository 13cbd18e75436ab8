// The skin list of the shop row: buying with prestige points and equipping,
// the missions' skins that are not for sale, the entries' highlight, the
// SKINS tab's badge, and the tab opening the list in the widgets' place and
// the close button giving the shop back as it was.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "game/economy/ActivityUtility.h"
#include "game/economy/IncrementalContainer.h"
#include "game/economy/ShopButtonGroup.h"
#include "game/economy/UIManager.h"
#include "game/economy/UpgradesButton.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/localization/Localization.h"
#include "game/run/MessageCenter.h"
#include "game/skins/SkinButton.h"
#include "game/skins/SkinBuyButton.h"
#include "game/skins/SkinContainer.h"
#include "tests/game/skins/SkinWorld.h"

namespace cubedig {
namespace {

// Puts the skin list, its tab and the shop around it on top of the small gameplay menu. Tests set
// flags and missions first, call OpenShop, then act through buttons, pad or keys. The raw pointers
// below belong to the scene loaded last.
class SkinShopTest : public testing::SkinWorld {
 protected:
  SkinShopTest() {
    // The feature flags are static and some tests switch them on, so they are reset on both sides
    // of each test. The language is fixed because the mission text is compared word for word.
    Preloader::ResetFeatureConfiguration();
    Localization::ChooseLanguage("EN");
    // Must be filled before OpenShop, since Build hands the table to the mission controller. The
    // order matters too: the twin's mission has to be the last one.
    missions = {testing::MakeMission("ICE_LEVELS", SkinMissionType::CompleteLevel, 5, ice),
                testing::MakeMission("LAST", SkinMissionType::Days, 9, twin)};
  }
  ~SkinShopTest() override {
    // Shut down here, while the fixture's members are still alive and before the flags its
    // components ran with are reset.
    engine.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  void OpenShop() {
    // Build goes first, so the inventory, game manager and missions exist before the shop is put
    // on top. The two frames afterwards let the new components run before a test looks at them.
    Load("GamePlay", [this](engine::Engine& e) {
      Build(e);
      BuildShop(e);
    });
    Frames(2);
  }

  void BuildShop(engine::Engine& e) {
    e.CreateGameObject("MessageCenter").AddComponent<MessageCenter>();
    widgets = &e.CreateGameObject("Widgets").AddComponent<IncrementalContainer>();
    engine::GameObject& row = e.CreateGameObject("Tabs", &canvas->transform());
    group = &row.AddComponent<ShopButtonGroup>();
    skinTab = &MakeEntry("SkinButton");
    skinTab->transform().SetParent(&row.transform(), false);
    auto& tab = skinTab->gameObject().AddComponent<SkinButton>();
    tab.Notification = &e.CreateGameObject("Badge", &skinTab->transform());
    tab.Notification->SetActive(false);
    // The capture refers to the component itself and not to the local name, so it stays good after
    // this function returns, for as long as the component lives.
    skinTab->btn->onClick.AddListener([&tab] { tab.OnCLick(); });
    group->SkinButton = &tab;
    badge = tab.Notification.Get();
    ButtonWithIcon& machines = MakeEntry("UpgradesButton");
    group->UpgradesButton = &machines.gameObject().AddComponent<UpgradesButton>();

    engine::GameObject& listGo = e.CreateGameObject("SkinContainer", &canvas->transform());
    list = &listGo.AddComponent<SkinContainer>();
    list->content = &e.CreateGameObject("Content", &listGo.transform()).transform();
    // Items and buttons are appended in step, so the same index means the same skin in both lists.
    // The order is also the one the keyboard walks: classic, twin, ice.
    for (const ItemRef& skin : {classic, twin, ice}) {
      ButtonWithIcon& entry = MakeEntry("Skin_" + skin->ID);
      entry.transform().SetParent(list->content.Get(), false);
      // The button's item is not set here. Entry searches by it, so it works only once the list
      // has given its buttons their items.
      auto& b = entry.gameObject().AddComponent<SkinBuyButton>();
      b.button = entry.btn;
      b.activeIcon = entry.activeIcon;
      // Highlight reads its colour from this image.
      entry.activeIcon->AddComponent<engine::Image>();
      b.costText = &e.CreateGameObject("Cost", &entry.transform()).AddComponent<engine::Label>();
      b.maxPurchaseText = &e.CreateGameObject("Max", &entry.transform()).AddComponent<engine::Label>();
      b.missionTxt = &e.CreateGameObject("Mission", &entry.transform()).AddComponent<engine::Label>();
      entry.btn->onClick.AddListener([&b] { b.OnClick(); });
      list->DisplayItems.push_back(skin);
      list->buyButtons.emplace_back(&b);
      entries.push_back(&b);
    }
    ButtonWithIcon& back = MakeEntry("Back");
    back.transform().SetParent(&listGo.transform(), false);
    list->backBtn = back.btn;
    // Copies the pointer, so the click keeps this scene's group even when a later OpenShop
    // overwrites the member.
    ShopButtonGroup* g = group;
    back.btn->onClick.AddListener([g] { g->HideSkins(); });

    ui = &e.CreateGameObject("UIManager").AddComponent<UIManager>();
    ui->skinsBtn = skinTab->btn;
    ui->upgradesBtn = machines.btn;
    ui->playBtn = MakeEntry("Play").btn;
    ui->skinShop = &listGo;
  }

  // Falls back on the first entry, the classic skin, when none matches, so a wrong skin shows up
  // as odd results and not as a crash. The list of entries must not be empty.
  SkinBuyButton& Entry(const ItemRef& skin) {
    for (SkinBuyButton* b : entries)
      if (b->item == skin) return *b;
    return *entries.front();
  }
  // Writes the stored balance directly and tells no widget, so a test that looks at the entries'
  // state calls Refresh on the list afterwards.
  void Points(float p) { PlatformPrefs::SetFloat("PrestigePoints", p); }
  float PointsLeft() const { return PlatformPrefs::GetFloat("PrestigePoints"); }
  // The same icon carries two signs: whether it is active marks the focused entry, and its colour
  // tells whether a tap would do something.
  engine::Color Highlight(const ItemRef& skin) { return Entry(skin).activeIcon->GetComponent<engine::Image>()->color(); }

  IncrementalContainer* widgets = nullptr;
  ShopButtonGroup* group = nullptr;
  ButtonWithIcon* skinTab = nullptr;
  engine::GameObject* badge = nullptr;
  SkinContainer* list = nullptr;
  UIManager* ui = nullptr;
  std::vector<SkinBuyButton*> entries;
};

TEST_F(SkinShopTest, BuyingTakesThePointsAndTappingAnOwnedSkinEquipsItForFree) {
  struct Case {
    const char* name;
    float points;
    bool owned;
    bool bought;
    float left;
    bool logged;
  };
  // The twin costs 100. Half a point short, nothing is taken and the 99.5 stays whole; at exactly
  // 100 the balance ends at 0. In the third case the message is expected although the tap equips
  // the skin, so the message alone does not mean that a tap failed.
  const Case cases[] = {
      {"a point short (99.5 counts as 99)", 99.5f, false, false, 99.5f, true},
      {"exactly the price", 100.0f, false, true, 0.0f, false},
      {"owned already", 40.0f, true, false, 40.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the shop opens, so that points and unlocked skins saved by one case do not reach
    // the next.
    testing::TempDataDir fresh;
    OpenShop();
    Points(c.points);
    if (c.owned) inventory->UnlockItem(*twin);
    // Started after the set-up, so that only messages from the tap are looked at.
    engine::LogCapture log;
    Entry(twin).OnClick();
    EXPECT_EQ(log.Contains(SkinBuyButton::kNotEnoughPoints), c.logged);
    EXPECT_FLOAT_EQ(PointsLeft(), c.left);
    // An owned skin must stay at a count of 1; tapping it again adds no second copy.
    EXPECT_EQ(inventory->GetInventoryCount(*twin), c.owned || c.bought ? 1 : 0);
    EXPECT_EQ(Equipped(), c.owned || c.bought ? "TWIN" : "Default");
    // The next OpenShop appends the new scene's entries. Without this, Entry would find the
    // earlier scene's button for the skin first.
    entries.clear();
  }
}

TEST_F(SkinShopTest, WithMissionsOnAMissionsSkinShowsItsProgressAndIsNotForSale) {
  Preloader::ShopConfig.ShopMissions = true;
  OpenShop();
  Points(500);
  list->Refresh();
  SkinBuyButton& iceEntry = Entry(ice);
  EXPECT_FALSE(iceEntry.button->interactable());
  EXPECT_TRUE(iceEntry.missionTxt->gameObject().activeSelf());
  // The 5 is the goal given to the mission in the constructor, and nothing has been completed yet.
  EXPECT_EQ(iceEntry.missionTxt->text(), "Complete levels: 0/5");
  EXPECT_FALSE(iceEntry.costText->gameObject().activeSelf());
  // The controller presses the focused entry directly: refused there too.
  engine::LogCapture log;
  iceEntry.OnClick();
  EXPECT_TRUE(log.Contains(SkinBuyButton::kNotEnoughPoints));
  EXPECT_FALSE(inventory->IsUnlocked(*ice));
  EXPECT_FLOAT_EQ(PointsLeft(), 500.0f);
  // The last mission is the block world's: without it, its skin is for sale.
  SkinBuyButton& twinEntry = Entry(twin);
  EXPECT_TRUE(twinEntry.button->interactable());
  EXPECT_FALSE(twinEntry.missionTxt->gameObject().activeSelf());
  // Bought for 100 of the 500 points, although a mission is linked to this skin as well.
  twinEntry.OnClick();
  EXPECT_EQ(Equipped(), "TWIN");
  // Once the mission unlocks it, the skin is tapped on like any owned one.
  inventory->UnlockItem(*ice);
  list->Refresh();
  EXPECT_TRUE(iceEntry.button->interactable());
  EXPECT_FALSE(iceEntry.missionTxt->gameObject().activeSelf());
  iceEntry.OnClick();
  EXPECT_EQ(Equipped(), "ICE");
}

TEST_F(SkinShopTest, TheHighlightDimsWhatTappingCannotDo) {
  OpenShop();
  // 60 lies between the two prices, 50 for the ice skin and 100 for the twin, so one check sees a
  // skin within reach and one beyond it.
  Points(60);
  list->Refresh();
  EXPECT_EQ(Highlight(twin), ActivityUtility::UNACTIVE) << "too dear";
  EXPECT_EQ(Highlight(ice), ActivityUtility::ACTIVE) << "for sale";
  EXPECT_EQ(Highlight(classic), ActivityUtility::UNACTIVE) << "worn";
  // Buys and wears the ice skin, leaving 10 points. Refresh is not called before the next checks,
  // so the tap itself has to recolour the other entries too.
  Entry(ice).OnClick();
  EXPECT_EQ(Highlight(ice), ActivityUtility::UNACTIVE) << "worn now";
  EXPECT_EQ(Highlight(classic), ActivityUtility::ACTIVE) << "owned, can be put on";
  // Unlocked while too dear: owned now, it must not stay dimmed.
  inventory->UnlockItem(*twin);
  list->Refresh();
  EXPECT_EQ(Highlight(twin), ActivityUtility::ACTIVE);
}

TEST_F(SkinShopTest, TheTabsBadgeFollowsThePrestigeBalanceAndStaysOffWithMissions) {
  struct Case {
    const char* name;
    bool missions;
    float points, money;
    bool badge;
  };
  // The cheapest skin for sale costs 50, so 60 points light the badge and 10 do not, whatever the
  // money. With missions on, even 500 points leave it off.
  const Case cases[] = {
      {"a skin within the points", false, 60, 0, true},
      {"money does not buy skins", false, 10, 1e6f, false},
      {"missions on", true, 500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDataDir fresh;
    Preloader::ShopConfig.ShopMissions = c.missions;
    // Set before the shop opens, so the first check sees what the badge shows on opening, and the
    // second that Refresh agrees with it.
    Points(c.points);
    PlatformPrefs::SetFloat("Money", c.money);
    OpenShop();
    EXPECT_EQ(badge->activeSelf(), c.badge);
    list->Refresh();
    EXPECT_EQ(badge->activeSelf(), c.badge);
    entries.clear();
  }
}

TEST_F(SkinShopTest, TheTabOpensTheListInTheWidgetsPlaceAndClosingGivesTheShopBack) {
  OpenShop();
  EXPECT_FALSE(list->gameObject().activeSelf());
  skinTab->btn->Press();
  // Opening and closing take more than the frame of the press, so the test waits 40 frames before
  // it looks.
  Frames(40);
  EXPECT_TRUE(list->gameObject().activeSelf());
  EXPECT_FALSE(widgets->gameObject().activeSelf());
  EXPECT_FALSE(skinTab->gameObject().activeSelf());
  EXPECT_FALSE(ui->playBtn->gameObject().activeSelf());
  EXPECT_EQ(group->SkinButton->CurrentState, ShopButtonState::Showing);

  // Back on a controller presses the list's close button.
  pad().Press(engine::InputAction::Back);
  Frames(40);
  EXPECT_FALSE(list->gameObject().activeSelf());
  EXPECT_TRUE(widgets->gameObject().activeSelf());
  EXPECT_TRUE(skinTab->gameObject().activeSelf());
  EXPECT_TRUE(ui->playBtn->gameObject().activeSelf());
  EXPECT_EQ(group->SkinButton->CurrentState, ShopButtonState::Hidden);

  // The right trigger presses the tab; the settings close the list again.
  pad().Press(engine::InputAction::RTrigger);
  Frames(40);
  EXPECT_TRUE(list->gameObject().activeSelf());
  // Sent through the message center and not through the close button, so the list must listen for
  // the settings by itself.
  MessageCenter::Instance()->OnSettingsShow.Invoke();
  Frames(40);
  EXPECT_FALSE(list->gameObject().activeSelf());
  EXPECT_TRUE(widgets->gameObject().activeSelf());
  EXPECT_TRUE(ui->playBtn->gameObject().activeSelf());
}

TEST_F(SkinShopTest, WithSkinsFromVideosEachTapIsAVideoAndTheCountUnlocksTheSkin) {
  Preloader::SkinsByRV.IsEnabled = true;
  // Set before the shop opens. The skin belongs to this fixture, so the changed price ends with
  // the test, and the destructor resets the flag.
  twin->RvPrice = 2;
  OpenShop();
  Points(500);
  list->Refresh();
  EXPECT_EQ(Entry(twin).costText->text(), "0/2 <sprite index= 1>");
  Entry(twin).OnClick();
  EXPECT_FALSE(inventory->IsUnlocked(*twin));
  // The text moves on without a Refresh, so the tap both counts the video and redraws the price.
  // The second tap reaches 2 of 2, which unlocks and equips the skin.
  EXPECT_EQ(Entry(twin).costText->text(), "1/2 <sprite index= 1>");
  Entry(twin).OnClick();
  EXPECT_TRUE(inventory->IsUnlocked(*twin));
  EXPECT_EQ(Equipped(), "TWIN");
  EXPECT_FLOAT_EQ(PointsLeft(), 500.0f) << "videos, not points";
}

TEST_F(SkinShopTest, TheKeyboardOpensTheListBuysTheFocusedSkinAndClosesIt) {
  OpenShop();
  Points(100);
  // Two frames after each press let it be taken in before the next one; the two presses of the
  // right arrow must count as two steps.
  auto key = [this](SDL_Scancode k) {
    pad().PressKey(k);
    Frames(2);
  };
  key(SDL_SCANCODE_E);
  Frames(40);
  // Fatal, because the keys below would go to the shop and not to the list if it had not opened.
  ASSERT_TRUE(list->gameObject().activeSelf());
  EXPECT_TRUE(Entry(classic).activeIcon->activeSelf());
  key(SDL_SCANCODE_RIGHT);
  key(SDL_SCANCODE_RIGHT);
  EXPECT_TRUE(Entry(ice).activeIcon->activeSelf());
  key(SDL_SCANCODE_SPACE);
  EXPECT_EQ(Equipped(), "ICE");
  // 100 points less the ice skin's 50; the twin, passed on the way, would have left 0.
  EXPECT_FLOAT_EQ(PointsLeft(), 50.0f);
  key(SDL_SCANCODE_BACKSPACE);
  Frames(40);
  EXPECT_FALSE(list->gameObject().activeSelf());
  EXPECT_TRUE(widgets->gameObject().activeSelf());
}

}  // namespace
}  // namespace cubedig
