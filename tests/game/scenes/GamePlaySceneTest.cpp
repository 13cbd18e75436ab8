// The assembled "GamePlay" scene, driven headless through virtual input as
// a player would: the menu comes up, a run starts, the head digs, cubes
// sell, the fuel runs out and the mini-game opens; where a display can be
// made, screenshots of the menu and of a run are written for a look.

#include <gtest/gtest.h>

#include <optional>
#include "game/foundation/SteamSaveable.h"
#include "game/shell/SaveProblemNotice.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/render/Renderer.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/audio/GameplayAudio.h"
#include "game/audio/GameplayHaptic.h"
#include "game/excavator/Control.h"
#include "game/excavator/DigFx.h"
#include "game/flow/FinishScreen.h"
#include "game/level/Cam.h"
#include "game/audio/RuntimePlatform.h"
#include "game/audio/UIAudio.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeFX.h"
#include "game/economy/Shop.h"
#include "game/economy/UIManager.h"
#include "game/economy/UpgradesContainer.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/run/MessageCenter.h"
#include "engine/physics/Rigidbody.h"
#include "game/excavator/Head.h"
#include "game/excavator/NoGasMiniGame.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/ParticleBurst.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Upgrade.h"
#include "game/excavator/Sell.h"
#include "game/flow/GameManager.h"
#include "game/foundation/GameProperties.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/prestige/PrestigePanel.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

class GamePlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
    input = &e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::RendererOptions ro;
    if (std::getenv("CUBEDIG_SCENE_SHOTS") && std::getenv("DISPLAY")) ro.backend = engine::RenderBackendKind::OpenGL;
    renderer = engine::Renderer::Install(e, ro);
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    audio = e.GetSystem<engine::AudioSystem>();
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
  }
  void TearDown() override {
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
    RuntimePlatform::SetAndroid(false);
  }
  // The scene again, so that its players read the settings saved since.
  void Reload() {
    e.LoadSceneImmediate("GamePlay");
    Frames(5);
  }
  uint64_t Started() const { return audio->mixer().StartedVoices(); }
  size_t Rumbles() const { return input->vibrationRequests().size(); }
  void Frames(int n) { e.RunFrames(n, 1.0f / 60.0f); }
  void Shot(const char* name) {
    if (renderer && renderer->drawsPixels()) renderer->SaveScreenshot(std::string("/tmp/") + name);
  }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
  engine::Engine e{11};
  engine::InputSystem* input = nullptr;
  engine::AudioSystem* audio = nullptr;
  engine::Renderer* renderer = nullptr;
};

TEST_F(GamePlaySceneTest, EveryItemHasAnIconAndThePartsFindTheObjectsTheyLookUp) {
  for (const ItemRef& item : ItemCatalogue::Default()) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->Icon) << item->ID;
  }
  // The pause menu takes the settings from "Manager"; drones and duels take
  // the sound player from "GameplaySounds".
  engine::GameObject* manager = e.Find("Manager");
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager->GetComponent<GameProperties>(), nullptr);
  EXPECT_NE(manager->GetComponent<GameManager>(), nullptr);
  engine::GameObject* sounds = e.Find("GameplaySounds");
  ASSERT_NE(sounds, nullptr);
  EXPECT_NE(sounds->GetComponent<GameplayAudio>(), nullptr);
}

// Wiring the run cannot do without: a part that is missing here would make
// the game skip something a player needs (a lookup that quietly found
// nothing), so the scene must have it. The feature slots (offers, the duel,
// the skin popup) are optional and may stay empty.
TEST_F(GamePlaySceneTest, TheRunsRequiredWiringIsInPlace) {
  Frames(3);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  RunState& run = gm->state();
  EXPECT_EQ(run.manager.Get(), gm);
  EXPECT_TRUE(run.Cam) << "the camera";
  if (run.Cam) EXPECT_TRUE(run.Cam->wall && !run.Cam->hud.empty()) << "the camera knows the wall and the HUD's edge";
  DigFx* digFx = e.FindObjectOfType<DigFx>();
  ASSERT_NE(digFx, nullptr) << "the dig's feedback";
  EXPECT_TRUE(digFx->progress && digFx->bar && digFx->cam) << "the dig's feedback has its bar and camera";
  EXPECT_FALSE(digFx->on()) << "no effects where no pixels are drawn";
  EXPECT_TRUE(run.Control) << "the arm driver";
  EXPECT_TRUE(run.currentOilUI) << "the fuel gauge";
  EXPECT_TRUE(run.joystick) << "the joystick the input switch chose";
  EXPECT_TRUE(run.PlayButton) << "the play button";
  EXPECT_TRUE(run.GameplayAudio && run.UIAudio && run.GameplayHaptic) << "the sound and vibration players";
  EXPECT_TRUE(run.armMount) << "the level side placed the arm";
  EXPECT_GT(run.shopOilStages, 0) << "the shop published its tank stages";
  for (engine::GameObject* panel : {gm->_menu.Get(), gm->_game.Get(), gm->_outOf.Get(), gm->_outOfOilRv.Get()})
    EXPECT_NE(panel, nullptr);
  EXPECT_TRUE(gm->_finish);
  EXPECT_TRUE(gm->prestigePanel && gm->prestigePointsCounter) << "the prestige part filled its slots";
  EXPECT_NE(Shop::Instance(), nullptr);
  EXPECT_NE(UIManager::Instance(), nullptr);
  EXPECT_NE(MessageCenter::Instance(), nullptr);
  EXPECT_NE(InventoryManager::Instance(), nullptr);
  EXPECT_NE(Progress::Instance(), nullptr);
  EXPECT_NE(Sell::PlayerSell(e), nullptr);

  // Every request the lower parts raise has the game manager listening.
  RunEvents& events = gm->events();
  const std::pair<const char*, size_t> heard[] = {
      {"levelCompleted", events.levelCompleted.Count()},   {"tankEmpty", events.tankEmpty.Count()},
      {"miniGameWon", events.miniGameWon.Count()},         {"miniGameLost", events.miniGameLost.Count()},
      {"prestigeTaken", events.prestigeTaken.Count()},     {"levelSideChosen", events.levelSideChosen.Count()},
      {"controlsChosen", events.controlsChosen.Count()},   {"hapticRequested", events.hapticRequested.Count()},
      {"uiSoundRequested", events.uiSoundRequested.Count()}};
  for (const auto& [name, listeners] : heard) EXPECT_GE(listeners, 1u) << name;
  // And what the run announces reaches the parts that follow it.
  EXPECT_GE(events.OnGameStart.Count(), 5u);
  EXPECT_GE(events.OnGameEnd.Count(), 3u);
}

// What the screens show of a finished level, a purchase and a shot: each
// screen's pieces are wired, or the answer would quietly not show.
TEST_F(GamePlaySceneTest, TheScreensAnswersAreWired) {
  Frames(3);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  FinishScreen* finish = gm->_finish.Get();
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->moneyCount && finish->moneyTxt) << "the count of the earnings";
  EXPECT_EQ(finish->moneyCount->GetComponent<engine::Label>(), finish->moneyTxt.Get()) << "counts on the money label";
  EXPECT_TRUE(finish->picture) << "the finished picture";
  EXPECT_TRUE(finish->confetti && finish->card);
  const auto cards = e.FindObjectsOfType<UpgradeCard>(true);
  ASSERT_EQ(cards.size(), 4u);
  for (const UpgradeCard* card : cards) {
    SCOPED_TRACE(card->gameObject().name());
    EXPECT_TRUE(card->shop && card->stageText && card->nextText && card->spentText && card->spentBadge &&
                card->sparkles);
    EXPECT_FALSE(card->stageText->text().empty()) << "the stage shows from the start";
  }
  auto* mini = e.FindObjectOfType<NoGasMiniGame>(true);
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->bar && mini->barImage && mini->targetImage && mini->missedText);
  EXPECT_EQ(mini->missedText->text(), "Missed!");
}

// A save that cannot be written is told to the player once a session, in
// their language, with the system's reason.
TEST_F(GamePlaySceneTest, AFailedSaveShowsItsNoticeOnce) {
  SteamSaveable::ClearWriteFailure();
  SaveProblemNotice::ResetSession();
  Reload();
  auto* notice = e.FindObjectOfType<SaveProblemNotice>();
  ASSERT_NE(notice, nullptr) << "the scene has no save notice";
  ASSERT_TRUE(notice->panel && notice->text);
  EXPECT_FALSE(notice->panel->activeSelf());
  EXPECT_FALSE(SteamSaveable::SetInt(std::string(300, 'k'), 1));
  Frames(1);
  EXPECT_TRUE(notice->panel->activeSelf());
  EXPECT_EQ(notice->text->text(), "Progress can't be saved: File name too long");
  e.RunSeconds(notice->showSeconds + 1.0f);
  EXPECT_FALSE(notice->panel->activeSelf()) << "it goes away by itself";
  Reload();
  notice = e.FindObjectOfType<SaveProblemNotice>();
  ASSERT_NE(notice, nullptr);
  Frames(3);
  EXPECT_FALSE(notice->panel->activeSelf()) << "once a session";
  SteamSaveable::ClearWriteFailure();
  SaveProblemNotice::ResetSession();
}

// With the saws machine the arm shows two or three saws; its single saw
// must not show through them.
TEST_F(GamePlaySceneTest, ExtraSawsHideTheArmsSingleHead) {
  for (int owned : {0, 1, 2}) {
    PlatformPrefs::SetInt("Unlocked_MULTIPLESAWS", owned);
    Reload();
    Upgrade* upgrade = e.FindObjectOfType<Upgrade>();
    ASSERT_NE(upgrade, nullptr);
    Head* head = upgrade->PlayerHead();
    ASSERT_NE(head, nullptr);
    engine::Transform& h = head->transform();
    auto shown = [&](const char* name) {
      for (int i = 0; i < h.childCount(); ++i)
        if (h.GetChild(i)->gameObject().name() == name) return h.GetChild(i)->gameObject().activeSelf();
      ADD_FAILURE() << "no " << name << " on the head";
      return false;
    };
    // The single head is the worn skin's (the default one here).
    EXPECT_EQ(shown("Default Head"), owned == 0) << owned << " saws machines";
    EXPECT_EQ(shown("2x"), owned == 1) << owned << " saws machines";
    EXPECT_EQ(shown("3x"), owned == 2) << owned << " saws machines";
  }
}

TEST_F(GamePlaySceneTest, ARunDigsSellsAndEndsOutOfFuel) {
  Frames(5);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->_menu);
  EXPECT_TRUE(gm->_menu->activeInHierarchy());
  EXPECT_FALSE(gm->state().canMove);
  Progress* progress = Progress::Instance();
  ASSERT_NE(progress, nullptr);
  EXPECT_GT(progress->maxCount, 1000) << "the first picture becomes a wall";
  Shot("gameplay-menu.png");

  gm->StartGame();
  EXPECT_TRUE(gm->state().canMove);
  EXPECT_TRUE(gm->_game->activeInHierarchy());
  const float fuelAtStart = gm->state().currentOilUI->CurrentOilValue;

  // Steer the head into the wall: up and to the left, towards the picture.
  engine::VirtualInput& v = input->virtualInput();
  v.SetStick({-0.7f, 0.5f});
  Frames(240);
  v.SetStick({-0.2f, 0.9f});
  Frames(240);
  Shot("gameplay-run.png");
  EXPECT_LT(gm->state().currentOilUI->CurrentOilValue, fuelAtStart) << "steering spends fuel";
  EXPECT_LT(progress->currentCount, progress->maxCount - 10) << "the head knocked cubes loose";

  // Keep steering until the tank is empty: the out-of-fuel offer opens.
  v.SetStick({0.6f, -0.6f});
  for (int i = 0; i < 200 && !gm->_outOfOilRv->activeInHierarchy(); ++i) Frames(30);
  EXPECT_TRUE(gm->_outOfOilRv->activeInHierarchy());
  EXPECT_FALSE(gm->state().canMove);
  Frames(20);
  Shot("gameplay-out-of-fuel.png");
  EXPECT_GT(gm->DeltaMoney(), 0) << "sold cubes earned money";
  const int earned = gm->DeltaMoney();
  const float before = PlatformPrefs::GetFloat("Money");

  // Giving up banks the run and returns to the menu.
  v.SetStick({0.0f, 0.0f});
  v.Press(8);  // Y
  Frames(3);
  EXPECT_FALSE(gm->_outOfOilRv->activeInHierarchy());
  EXPECT_TRUE(gm->_menu->activeInHierarchy());
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), before + static_cast<float>(earned));
}

// An arm built while a run is on (a new stage, a booster, a duel card)
// digs at once; before, its head stayed parked until the next run.
TEST_F(GamePlaySceneTest, AnArmBuiltDuringARunIsFreeAndOneBuiltOnTheMenuIsParked) {
  Frames(5);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  Upgrade* upgrade = gm->GetComponent<Upgrade>();
  ASSERT_NE(upgrade, nullptr);
  auto kinematic = [&] {
    Head* head = upgrade->PlayerHead();
    engine::Rigidbody* rb = head ? head->GetComponent<engine::Rigidbody>() : nullptr;
    return rb ? std::optional<bool>(rb->isKinematic()) : std::nullopt;
  };
  PlatformPrefs::SetInt("Long", 2);
  upgrade->UpdateAllStage();
  Frames(3);
  EXPECT_EQ(kinematic(), std::optional<bool>(true)) << "on the menu the arm rests";
  gm->StartGame();
  Frames(3);
  EXPECT_EQ(kinematic(), std::optional<bool>(false));
  PlatformPrefs::SetInt("Long", 3);
  upgrade->UpdateAllStage();
  Frames(3);
  EXPECT_EQ(kinematic(), std::optional<bool>(false)) << "the new arm digs in the run";
}

// Every button of the interface is tagged for the interface sound player:
// a press clicks and buzzes, and the sound switch, the vibration setting
// and the platform still decide which of the two happens.
TEST_F(GamePlaySceneTest, EveryButtonClicksAndBuzzesWithinTheSettings) {
  struct Case {
    int sound, haptic;
    bool android;
    bool clicks, buzzes;
  };
  const Case cases[] = {
      {1, 1, false, true, true},
      {0, 1, false, false, true},
      {1, 0, false, true, false},
      {1, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.sound << " haptic " << c.haptic << " android " << c.android);
    PlatformPrefs::SetInt("Sound", c.sound);
    PlatformPrefs::SetInt("Haptic", c.haptic);
    RuntimePlatform::SetAndroid(c.android);
    Reload();
    UIAudio* ui = e.FindObjectOfType<UIAudio>();
    ASSERT_NE(ui, nullptr);
    engine::GameObject* canvas = e.Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    const auto buttons = canvas->GetComponentsInChildren<engine::Button>(true);
    ASSERT_GT(buttons.size(), 20u);
    EXPECT_EQ(ui->soundButtons().size(), buttons.size()) << "every button of the interface is hooked";
    for (engine::Button* b : buttons) EXPECT_EQ(b->gameObject().tag(), "Button") << b->gameObject().name();

    engine::GameObject* tab = e.Find("SkinButton");
    ASSERT_NE(tab, nullptr);
    const uint64_t sounds = Started();
    const size_t rumbles = Rumbles();
    tab->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_EQ(Started() - sounds, c.clicks ? 1u : 0u);
    EXPECT_EQ(Rumbles() > rumbles, c.buzzes);
  }
}

// A machine bought in the list sparkles on the excavator in use and asks
// for the small vibration; a run starting puts the effect away.
TEST_F(GamePlaySceneTest, AMachinePurchasePlaysItsEffectAndTheSmallVibration) {
  PlatformPrefs::SetFloat("PrestigePoints", 100.0f);
  Reload();
  auto* machines = e.FindObjectOfType<UpgradesContainer>(true);
  ASSERT_NE(machines, nullptr);
  ASSERT_FALSE(machines->buyButtons.empty());
  BuyButton* entry = machines->buyButtons[0].Get();
  ASSERT_NE(entry, nullptr);
  const ItemRef item = entry->Item();
  ASSERT_TRUE(item);

  std::vector<UpgradeFX*> live;
  for (UpgradeFX* fx : e.FindObjectsOfType<UpgradeFX>())
    if (fx->upgradeItem == item) live.push_back(fx);
  ASSERT_EQ(live.size(), 1u) << "one effect per machine on the excavator shown";
  UpgradeFX& fx = *live[0];
  ASSERT_TRUE(fx.FX);
  EXPECT_FALSE(fx.FX->activeSelf()) << "nothing plays when the scene starts";

  // The controller's way of buying: no button click rides along.
  const size_t rumbles = Rumbles();
  entry->OnClick();
  Frames(2);
  EXPECT_EQ(PlatformPrefs::GetInt("Unlocked_" + item->ID, 0), 1);
  EXPECT_TRUE(fx.FX->activeInHierarchy());
  auto* sparkle = fx.FX->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_GT(sparkle->particleCount(), 0);
  EXPECT_GT(Rumbles(), rumbles) << "the small vibration";
  for (UpgradeFX* other : e.FindObjectsOfType<UpgradeFX>()) {
    if (other != &fx) {
      EXPECT_FALSE(other->FX->activeSelf()) << other->upgradeItem->ID;
    }
  }

  GameManager::Instance()->StartGame();
  Frames(1);
  EXPECT_FALSE(fx.FX->activeSelf());
}

}  // namespace
}  // namespace cubedig
