// The game's multi-key steps under a crash: a finished level with its
// reward, an upgrade bought with its price, a prestige with its resets.
// A child process plays the step and is killed just before its n-th file
// rename; the next launch must see every key of the step at its value
// before the step or every one at its value after it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/serial/FileIo.h"
#include "engine/serial/NrbfReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/Shop.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Sell.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SteamSaveable.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/level/Progress.h"
#include "game/run/MessageCenter.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

constexpr float kDt = 1.0f / 60.0f;
using Snapshot = std::map<std::string, std::vector<uint8_t>>;

// The members are public because the case table's lambdas reach them through a SaveStepsTest
// reference. From inside a derived test class, protected access through the base type would not
// compile.
class SaveStepsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    e.AddSystem<engine::PhysicsSystem>();
    e.AddSystem<engine::InputSystem>();
    // Set before the load so that the first-start money reset does not write to the store in the
    // middle of a test.
    PlatformPrefs::SetBool("FIRST_RUN_KEY", true);
    e.RegisterScene("GamePlay", [this](engine::Scene&) { Build(); });
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(2, kDt);
  }
  void TearDown() override {
    engine::SetBeforeRenameHook(nullptr);
    e.Shutdown();
    Preloader::ResetFeatureConfiguration();
  }

  void Build() {
    e.CreateGameObject("Input").AddComponent<InputController>();
    e.CreateGameObject("MessageCenter").AddComponent<MessageCenter>();
    e.CreateGameObject("Inventory").AddComponent<InventoryManager>().AllItems = ItemCatalogue::Default();
    sell = &e.CreateGameObject("Sell").AddComponent<Sell>();
    engine::GameObject& go = e.CreateGameObject("GameManager");
    gm = &go.AddComponent<GameManager>();
    go.AddComponent<Progress>();
    gm->_menu = &e.CreateGameObject("Menu");
    gm->_game = &e.CreateGameObject("Game");
    gm->_outOf = &e.CreateGameObject("Result");
    gm->_outOfOilRv = &e.CreateGameObject("OutOfOil");
    gm->_outOfOilRv->SetActive(false);
    gm->_outOf->SetActive(false);
    engine::GameObject& finishGo = e.CreateGameObject("Finish");
    gm->_finish = &finishGo.AddComponent<FinishScreen>();
    finishGo.SetActive(false);
    engine::GameObject& shopGo = e.CreateGameObject("Shop");
    shop = &shopGo.AddComponent<Shop>();
    // Pointers to the shop's own reference fields, so one loop can create and wire the four
    // buttons with their cost labels.
    engine::Ref<engine::Button>* buttons[4] = {&shop->longButton, &shop->oilButton, &shop->powerButton,
                                               &shop->sizeButton};
    engine::Ref<engine::Label>* labels[4] = {&shop->longCost, &shop->oilCost, &shop->powerCost, &shop->sizeCost};
    for (int i = 0; i < 4; ++i) {
      *buttons[i] = &e.CreateGameObject("Button", &shopGo.transform()).AddComponent<engine::Button>();
      *labels[i] = &e.CreateGameObject("Cost", &shopGo.transform()).AddComponent<engine::Label>();
    }
    shop->longCosts = {100, 200};
    shop->oilCosts = {100, 150};
    shop->powerCosts = {40, 80};
    shop->sizeCosts = {50, 90};
  }

  // Maps each file name to its bytes, which lets two states of the store be compared exactly. If
  // the directory cannot be opened, the error code keeps this from throwing and the snapshot is
  // empty.
  Snapshot Disk() const {
    Snapshot s;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(data.path() + "/default", ec))
      s[f.path().filename().string()] = testing::TempDataDir::ReadFile(f.path().string());
    return s;
  }
  // Puts the files back without going through the store, so Relaunch must follow before the store
  // is read. The journal goes too, or one left by an earlier kill would be completed over the
  // restored files.
  void Restore(const Snapshot& s) const {
    std::filesystem::remove_all(data.path() + "/default");
    std::filesystem::remove(SteamSaveable::JournalPath());
    for (const auto& [name, bytes] : s) testing::TempDataDir::WriteFile(data.path() + "/default/" + name, bytes);
  }
  // A new session of the store; its first read completes a journal left
  // behind, as the game's first read at start does.
  static void Relaunch() {
    SteamSaveable::SetDataDirectory(SteamSaveable::DataDirectory());
    SteamSaveable::HasKey("Level");
  }

  // Plays `step` in a child killed before rename `killAt` (0: never);
  // returns the renames the child made.
  int PlayInChild(const std::function<void()>& step, int killAt) {
    // The child gets its own copy of the engine and the store's memory, so the step reaches the
    // parent only through the files. The parent's scene stays as it was, and each child can play
    // the same step from the same start.
    const pid_t child = ::fork();
    if (child == 0) {
      int renames = 0;
      // Runs before each rename, so exiting here means that the rename numbered killAt does not
      // happen. Counting starts at 1, which is why 0 lets the step run to its end. _exit skips
      // destructors and exit handlers, as a crash would.
      engine::SetBeforeRenameHook([&](const std::string&) {
        if (++renames == killAt) ::_exit(100);
      });
      step();
      ::_exit(renames > 99 ? 99 : renames);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // The parent's store still holds what it knew before the fork. Starting a new session also
    // completes a journal the child left, so the files are ready to compare when this returns.
    Relaunch();
    return WEXITSTATUS(status);
  }

  // Declared before the engine and so destroyed after it.
  testing::TempDataDir data;
  engine::Engine e{3};
  GameManager* gm = nullptr;
  Sell* sell = nullptr;
  Shop* shop = nullptr;
};

TEST_F(SaveStepsTest, AfterACrashAtAnyRenameEachStepIsWhollyThereOrWhollyNot) {
  // The setup runs in the parent and its writes belong to the state before the step. The step runs
  // only in child processes.
  struct Case {
    const char* name;
    std::function<void(SaveStepsTest&)> setup;  // in the parent, before the snapshot
    std::function<void(SaveStepsTest&)> step;
  };
  const auto nothing = [](SaveStepsTest&) {};
  const Case cases[] = {
      {"a finished level and its reward", [](SaveStepsTest& t) { t.gm->StartGame(); },
       [](SaveStepsTest& t) {
         t.sell->deltaMoney = 30.0f;
         t.gm->FinishLevel();
         t.e.RunFrames(3, kDt);  // the finish screen waits for the player
         t.gm->_finish->Continue();
       }},
      {"a finished level on the end screen, doubled",
       [](SaveStepsTest& t) {
         Preloader::BetterWinScreen.IsEnabled = true;
         t.gm->StartGame();
       },
       [](SaveStepsTest& t) {
         std::function<void()> doubled;
         // Keeps the callback for the doubled reward so that the step can take it once the frames
         // have run, as a player would by pressing the button.
         t.e.FindObjectOfType<MessageCenter>()->ShowEndScreen.Subscribe(
             [&](EndScreenMode, std::function<void()> x2, std::function<void()>) { doubled = std::move(x2); });
         t.sell->deltaMoney = 30.0f;
         t.gm->FinishLevel();
         t.e.RunFrames(3, kDt);
         ASSERT_TRUE(doubled);
         doubled();
       }},
      {"an upgrade and its price", nothing,
       [](SaveStepsTest& t) {
         t.shop->CheckButtons();
         t.shop->BuyLong(false);
       }},
      {"a prestige and its resets", nothing, [](SaveStepsTest& t) { t.gm->Prestige(7); }},
  };
  for (const Case& c : cases) {
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(2, kDt);
    // A player some way into the game.
    PlatformPrefs::SetInt("Level", 3);
    PlatformPrefs::SetInt("Long", 1);
    PlatformPrefs::SetInt("Oil", 1);
    PlatformPrefs::SetInt("Power", 1);
    PlatformPrefs::SetInt("Size", 1);
    PlatformPrefs::SetFloat("Money", 5000.0f);
    PlatformPrefs::SetFloat("MoneySpent", 300.0f);
    PlatformPrefs::SetFloat("PrestigePoints", 2.0f);
    PlatformPrefs::SetInt(FlowKeys::PrestigePerformed, 0);  // cleared again after each level, on its own
    // Comes before the setup, which may switch a feature on. The child inherits that switch
    // through the fork, and the next case starts by clearing it.
    Preloader::ResetFeatureConfiguration();
    c.setup(*this);
    // Taken after the setup, so what StartGame writes does not count as part of the step.
    const Snapshot before = Disk();
    // A full run without a kill supplies both the finished state to compare with and the number of
    // places to kill at.
    const int renames = PlayInChild([&] { c.step(*this); }, 0);
    const Snapshot after = Disk();
    ASSERT_NE(before, after) << c.name << ": the step wrote nothing";
    ASSERT_GT(renames, 1) << c.name;
    // Gathers files that are new or altered, then those the step removed. Files it left alone
    // would match both states and prove nothing.
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after)
      if (!before.count(name) || before.at(name) != bytes) changed.push_back(name);
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) changed.push_back(name);
    ASSERT_GT(changed.size(), 1u) << c.name << ": a step of one key needs no journal";

    // Tries each rename in turn. With 5 renames there are five kills, the first before anything
    // was renamed and the last with four done.
    for (int killAt = 1; killAt <= renames; ++killAt) {
      // The order matters: the files are put back first, then the store is told to forget what it
      // read from the last attempt.
      Restore(before);
      Relaunch();
      PlayInChild([&] { c.step(*this); }, killAt);
      const Snapshot now = Disk();
      // A file that does not exist counts as empty, so keys the step creates or removes can be
      // compared like the others.
      auto value = [](const Snapshot& s, const std::string& k) {
        auto it = s.find(k);
        return it == s.end() ? std::vector<uint8_t>{} : it->second;
      };
      int atBefore = 0, atAfter = 0;
      std::string asBefore;
      for (const std::string& k : changed) {
        // Each key is checked against both states. With three changed keys, 3 and 0 or 0 and 3
        // pass, while 2 and 1 means the step was torn apart. The names of the old ones are kept
        // for the failure message.
        if (value(now, k) == value(before, k)) ++atBefore, asBefore += " " + k;
        if (value(now, k) == value(after, k)) ++atAfter;
      }
      const int n = static_cast<int>(changed.size());
      EXPECT_TRUE(atBefore == n || atAfter == n)
          << c.name << ", killed before rename " << killAt << " of " << renames << ": " << atBefore
          << " keys as before (" << asBefore << " ), " << atAfter << " as after, of " << n;
    }
    // Undoes the last kill, so the next case does not begin with this one's result on disk.
    Restore(before);
    Relaunch();
  }
}

TEST_F(SaveStepsTest, TheFinishedLevelIsOnDiskOnlyOnceTheRewardIsTaken) {
  PlatformPrefs::SetInt("Level", 2);
  PlatformPrefs::SetFloat("Money", 10.0f);
  gm->StartGame();
  sell->deltaMoney = 0.0f;
  gm->FinishLevel();
  e.RunFrames(3, kDt);
  // The game already shows the next level...
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 3);
  // ...while a crash now would replay this one, unpaid and uncounted.
  const std::string file = SteamSaveable::PathForKey("Level");
  // Read from the file itself, because the store would answer with the 3 it holds in memory. The
  // file wraps a byte array, and the value is unpacked from inside that.
  EXPECT_EQ(engine::nrbf::ReadValue(*engine::nrbf::ReadByteArray(*engine::ReadWholeFile(file, 1024))),
            SteamSaveable::Value(int32_t{2}));
  gm->_finish->Continue();
  // Drops what is in memory, so the checks below read what Continue put on disk. With nothing
  // earned the reward is 200, and 10 + 200 = 210.
  Relaunch();
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 3);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money"), 210.0f);
  EXPECT_EQ(PlatformPrefs::GetInt(FinishScreen::TOTAL_FINISHED_LEVELS), 1);
}

TEST_F(SaveStepsTest, LeavingTheFinishScreenWithoutTheRewardPlaysTheLevelAgain) {
  PlatformPrefs::SetInt("Level", 2);
  gm->StartGame();
  gm->FinishLevel();
  e.RunFrames(2, kDt);
  // The step opened by finishing the level is still open while the screen waits. Loading the scene
  // again drops it, and the level falls back from 3 to the saved 2.
  ASSERT_TRUE(SteamSaveable::InStep());
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(2, kDt);
  EXPECT_FALSE(SteamSaveable::InStep()) << "the step does not outlive its scene";
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 2);
  // If the step were still open, this write would be held back with it. Reading with a default of
  // 1 after the relaunch would then give 1 and not 0.
  PlatformPrefs::SetInt("Sound", 0);
  Relaunch();
  EXPECT_EQ(PlatformPrefs::GetInt("Sound", 1), 0) << "later writes reach the disk";
}

TEST_F(SaveStepsTest, SavedNumbersAtTheEdgeOfTheirRangeDoNotOverflow) {
  // UBSan watches the arithmetic; the values themselves stay sane.
  PlatformPrefs::SetInt("Level", INT_MAX);
  // Close to the largest float, so what the shop adds to it must not push the total out of range.
  PlatformPrefs::SetFloat("MoneySpent", 3.4e38f);
  PlatformPrefs::SetFloat("Money", 1e30f);
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(2, kDt);
  shop->CheckButtons();
  shop->BuyLong(false);
  gm->StartGame();
  gm->FinishLevel();
  // INT_MAX + 1 would overflow, so the level is held at a cap of one million instead of being
  // raised.
  EXPECT_EQ(PlatformPrefs::GetInt("Level"), 1'000'000);
  gm->_finish->Continue();

  // The other end of the range: a negative saved level is read as 0 after the scene starts.
  PlatformPrefs::SetInt("Level", -1);
  e.LoadSceneImmediate("GamePlay");
  e.RunFrames(2, kDt);
  EXPECT_EQ(gm->Currentlevel(), 0);
}

}  // namespace
}  // namespace cubedig
