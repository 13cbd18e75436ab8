// Dressing an arm: the head model and the arm paint of the worn skin, the
// bonus keys (only the player's, only with the switch), following a change
// of skin, the duel opponent's skin kept from before the match to its end,
// the fall-back to the default skin, and the head kept hidden under extra
// saws and during the level switch. On the game's own arm templates.

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/excavator/Head.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/excavator/ArmTemplates.h"
#include "game/excavator/MultipleSawsUpgrade.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/skins/DressSkins.h"
#include "game/skins/SkinApplicator.h"
#include "tests/game/skins/SkinWorld.h"

namespace cubedig {
namespace {

// BuildArm announces an arm through RunEvents and Dress hooks the dressing to those events, so a
// test can get a dressed arm without touching the applicator; the others fetch it with
// ApplicatorOf.
class SkinApplicatorTest : public testing::SkinWorld {
 protected:
  SkinApplicatorTest() {
    Preloader::ResetFeatureConfiguration();
    engine.AddSystem<engine::PhysicsSystem>();
    twin->HeadModel = "twin_disc";
    twin->CylindarColor = engine::Color::FromBytes(200, 30, 30);
    twin->SizePercent = 10;
    twin->FuelPercent = 5;
    twin->PowerPercent = 100;
    ice->HeadModel = "ice_crystal";
    // Dressing makes the paint and head templates from the fields set above, so it has to follow
    // them, and Open comes last so that the scene starts with dressed skins.
    DressSkins({classic, twin, ice});
    Open();
  }
  ~SkinApplicatorTest() override {
    // The engine goes first, while the configuration its objects ran with still stands; the reset
    // then keeps this test's switches from reaching the next one.
    engine.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  // One of the game's arms, announced as the arm builder announces it.
  engine::GameObject& BuildArm(bool opponent) {
    engine::GameObject& arm =
        engine.Instantiate(opponent ? ArmTemplates::OpponentSticks()[0] : ArmTemplates::Stick(0), nullptr);
    // The templates keep the head as the second child, and the helpers below and the tests rely on
    // that index.
    engine::Transform* head = arm.transform().GetChild(1);
    RunEvents& run = RunEvents::Of(*gm);
    if (opponent) run.opponentHeadBuilt.Invoke(head->gameObject().GetComponent<engine::Rigidbody>());
    else run.headChanged.Invoke(head);
    return arm;
  }
  // Lists hidden heads as well and keeps duplicates, so an old head left beside a new one makes
  // the comparison fail. Tests read it right after a change, so the old head has to be off the arm
  // at once.
  static std::vector<std::string> HeadModels(engine::GameObject& arm) {
    std::vector<std::string> names;
    for (engine::Transform* child : arm.transform().GetChild(1)->children()) {
      const std::string& n = child->gameObject().name();
      if (n == "Saw" || n.ends_with(" Head")) names.push_back(n);
    }
    return names;
  }
  // Returns the shared material itself, so the tests compare identity: a copy in the same colour
  // would not pass for the skin's paint. Null when the arm has no part named Beam.
  static std::shared_ptr<engine::Material> BeamPaint(engine::GameObject& arm) {
    for (auto* r : arm.GetComponentsInChildren<engine::MeshRenderer>(true))
      if (r->gameObject().name() == "Beam") return r->sharedMaterial;
    return nullptr;
  }
  void Dress() {
    DressArmsAsBuilt(engine.activeScene(), gm->gameObject());
  }
};

TEST_F(SkinApplicatorTest, ThePlayersArmWearsTheEquippedSkinAndFollowsEveryChange) {
  Dress();
  engine::GameObject& arm = BuildArm(false);
  EXPECT_EQ(HeadModels(arm), std::vector<std::string>{"Default Head"});
  EXPECT_EQ(BeamPaint(arm), classic->CylindarMaterial);
  inventory->UnlockItem(*twin);
  inventory->SelectItem(twin.get());
  EXPECT_EQ(HeadModels(arm), std::vector<std::string>{"TWIN Head"});
  EXPECT_EQ(BeamPaint(arm), twin->CylindarMaterial);
  // It spins at the head's pace at once.
  Head* head = arm.transform().GetChild(1)->gameObject().GetComponent<Head>();
  ASSERT_NE(head, nullptr);
  auto* spin = arm.GetComponent<SkinApplicator>()->HeadObject->GetComponent<engine::Animator>();
  ASSERT_NE(spin, nullptr);
  // The model is new, so its animator has to take over the head's current pace during the dressing
  // and not wait for the next speed change.
  EXPECT_FLOAT_EQ(spin->GetFloat("speed"), head->rotationSpeed);
  ASSERT_NE(arm.GetComponent<SkinApplicator>(), nullptr);
  EXPECT_EQ(arm.GetComponent<SkinApplicator>()->Worn(), twin.get());
  // The next rebuild of the arm comes dressed, once.
  engine::GameObject& next = BuildArm(false);
  // BuildArm has already announced this head, so this is a second announcement of the same one; it
  // must not add a second model.
  RunEvents::Of(*gm).headChanged.Invoke(next.transform().GetChild(1));
  EXPECT_EQ(HeadModels(next), std::vector<std::string>{"TWIN Head"});
  Frames(2);
  EXPECT_EQ(HeadModels(next), std::vector<std::string>{"TWIN Head"});
}

TEST_F(SkinApplicatorTest, AReapplyRequestDressesThePlayersArmAgain) {
  Preloader::ShopConfig.SkinWithUniqueIncrement = true;
  Dress();
  inventory->UnlockItem(*twin);
  inventory->SelectItem(twin.get());
  engine::GameObject& arm = BuildArm(false);
  SkinApplicator* applicator = arm.GetComponent<SkinApplicator>();
  ASSERT_NE(applicator, nullptr);
  // Hiding the model and clearing the saved bonus undo both results of the first dressing, so the
  // checks below can pass only if the request dressed the arm again.
  applicator->HeadObject->SetActive(false);
  PlatformPrefs::SetInt("ScinSize", 0);
  RunEvents::Of(*gm).skinReapplyRequested.Invoke();
  EXPECT_TRUE(applicator->HeadObject->activeSelf());
  EXPECT_EQ(PlatformPrefs::GetInt("ScinSize", 0), 10);
}

TEST_F(SkinApplicatorTest, TheBonusKeysAreThePlayersAndOnlyWithTheSwitch) {
  struct Case {
    const char* name;
    bool unique;
    bool opponent;
    int size;
  };
  // The twin skin gives 10, 5 and 100. With size 10 the other two expectations come out as 10 / 2
  // = 5 and 10 * 10 = 100, and with size 0 all three keys must read 0.
  const Case cases[] = {
      {"player, switch on", true, false, 10},
      {"player, switch off", false, false, 0},
      {"opponent, switch on", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets saved data of its own, or the size written by the first case would still be
    // there when the second expects 0. Unlocking and selecting are repeated for the same reason.
    testing::TempDataDir fresh;
    Preloader::ShopConfig.SkinWithUniqueIncrement = c.unique;
    inventory->UnlockItem(*twin);
    inventory->SelectItem(twin.get());
    // The opponent wears the skin with bonuses as well, so a 0 in its case comes from being the
    // opponent and not from a skin without bonuses.
    RunModes::Of(*gm).OpponentSkin = "TWIN";
    engine::GameObject& arm = engine.Instantiate(c.opponent ? ArmTemplates::OpponentSticks()[0] : ArmTemplates::Stick(0), nullptr);
    ApplicatorOf(*arm.transform().GetChild(1), c.opponent).ApplySkin();
    EXPECT_EQ(PlatformPrefs::GetInt("ScinSize", 0), c.size);
    EXPECT_EQ(PlatformPrefs::GetInt("ScinOil", 0), c.size / 2);
    EXPECT_EQ(PlatformPrefs::GetInt("ScinPower", 0), c.size * 10);
    engine.Destroy(&arm);
    Frames(1);
  }
}

TEST_F(SkinApplicatorTest, TheOpponentKeepsTheSkinItRolledBeforeTheMatch) {
  Dress();
  RunModes& modes = RunModes::Of(*gm);
  modes.duel = true;
  engine::GameObject& first = BuildArm(true);
  // Rolled among the skins the player does not own, and kept.
  ASSERT_TRUE(modes.OpponentSkin == "TWIN" || modes.OpponentSkin == "ICE") << modes.OpponentSkin;
  const std::string rolled = modes.OpponentSkin;
  const std::vector<std::string> look = HeadModels(first);
  // Two skins can be rolled here. If every rebuild rolled again with even chances, one repeat
  // would match half the time, but six in a row only once in 64.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& again = BuildArm(true);
    EXPECT_EQ(modes.OpponentSkin, rolled);
    EXPECT_EQ(HeadModels(again), look);
  }
  modes.duelStarted = true;
  EXPECT_EQ(HeadModels(BuildArm(true)), look);
  // The player's skin changing is not the opponent's.
  inventory->UnlockItem(*ice);
  inventory->SelectItem(ice.get());
  EXPECT_EQ(HeadModels(first), look);
  EXPECT_EQ(modes.OpponentSkin, rolled);
}

TEST_F(SkinApplicatorTest, WithNothingToRollOrAnUnknownSkinTheDefaultIsWorn) {
  Dress();
  RunModes& modes = RunModes::Of(*gm);
  modes.duel = true;
  // With twin and ice both owned, no unowned skin remains to be rolled, and the default's id is
  // stored instead.
  inventory->UnlockItem(*twin);
  inventory->UnlockItem(*ice);
  EXPECT_EQ(HeadModels(BuildArm(true)), std::vector<std::string>{"Default Head"});
  EXPECT_EQ(modes.OpponentSkin, "Default");
  modes.OpponentSkin = "GONE";
  modes.duelStarted = true;
  EXPECT_EQ(HeadModels(BuildArm(true)), std::vector<std::string>{"Default Head"});
  // The player's own equipped id, unknown to the catalogue, falls back too.
  PlatformPrefs::SetString("Equiped_Skin", "GONE");
  EXPECT_EQ(HeadModels(BuildArm(false)), std::vector<std::string>{"Default Head"});
}

TEST_F(SkinApplicatorTest, AHeadPutOnUnderExtraSawsOrDuringTheLevelSwitchStaysHidden) {
  Dress();
  engine::GameObject& arm = BuildArm(false);
  auto* saws = arm.transform().GetChild(1)->gameObject().GetComponent<MultipleSawsUpgrade>();
  ASSERT_NE(saws, nullptr);
  // Switched on by hand, the 2x saws take the place of the single head, so a head put on now must
  // stay out of sight.
  saws->_2x->SetActive(true);
  inventory->UnlockItem(*twin);
  inventory->SelectItem(twin.get());
  SkinApplicator* applicator = arm.GetComponent<SkinApplicator>();
  ASSERT_TRUE(applicator->HeadObject);
  EXPECT_FALSE(applicator->HeadObject->activeSelf());
  saws->_2x->SetActive(false);

  Preloader::Transition.IsEnabled = true;
  // The preference decides while the feature is on: at 1 the head stays hidden, at 0 the next
  // dressing shows it.
  PlatformPrefs::SetInt("Play_Transition", 1);
  applicator->ApplySkin();
  EXPECT_FALSE(applicator->HeadObject->activeSelf());
  PlatformPrefs::SetInt("Play_Transition", 0);
  applicator->ApplySkin();
  EXPECT_TRUE(applicator->HeadObject->activeSelf());
}

TEST_F(SkinApplicatorTest, TheExtraSawsWearTheSkinInPlaceOfTheirDiscsAndKeepTheirOwnSpin) {
  Dress();
  engine::GameObject& arm = BuildArm(false);
  auto* saws = arm.transform().GetChild(1)->gameObject().GetComponent<MultipleSawsUpgrade>();
  ASSERT_NE(saws, nullptr);
  SkinApplicator* applicator = arm.GetComponent<SkinApplicator>();
  // One holder for the skin's copy per extra saw; the loop below relies on it to find a copy in
  // every one.
  ASSERT_EQ(applicator->HeadParents.size(), saws->_heads.size());
  inventory->UnlockItem(*twin);
  inventory->SelectItem(twin.get());
  Frames(1);
  for (const auto& sawHead : saws->_heads) {
    ASSERT_TRUE(sawHead);
    int copies = 0;
    for (engine::Transform* part : sawHead->children()) {
      if (part->gameObject().name() == "TWIN Head") {
        ++copies;
        EXPECT_TRUE(part->gameObject().activeSelf());
        EXPECT_FALSE(part->gameObject().GetComponent<engine::Animator>()->enabled()) << "the saw's spin turns it";
      } else {
        EXPECT_FALSE(part->gameObject().activeSelf()) << part->gameObject().name() << " shows through";
      }
    }
    EXPECT_EQ(copies, 1);
  }
}

TEST_F(SkinApplicatorTest, ExtraHeadHoldersGetACopyReplacedAtEveryDressing) {
  engine::GameObject& arm = engine.Instantiate(ArmTemplates::Stick(0), nullptr);
  SkinApplicator& applicator = ApplicatorOf(*arm.transform().GetChild(1), false);
  engine::GameObject& holderA = engine.CreateGameObject("HolderA");
  engine::GameObject& holderB = engine.CreateGameObject("HolderB");
  applicator.HeadParents = {&holderA.transform(), &holderB.transform()};
  applicator.ApplySkin();
  // Dressing twice is the point: without removing the first copies each holder would end with two
  // children and HeadObjects with four entries.
  applicator.ApplySkin();
  Frames(1);
  EXPECT_EQ(holderA.transform().childCount(), 1);
  EXPECT_EQ(holderB.transform().childCount(), 1);
  EXPECT_EQ(applicator.HeadObjects.size(), 2u);
}

}  // namespace
}  // namespace cubedig
