// The game boots, plays, finishes a level and buys whatever is in the save
// directory: every key of the game replaced by a damaged or extreme file.
// Each kind of damage is tried on all keys at once, then random mixtures;
// the sanitizer build watches for undefined arithmetic on the way.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "game/economy/Shop.h"
#include "game/flow/FinishScreen.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SteamSaveable.h"
#include "game/inventory/Balances.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using Bytes = std::vector<uint8_t>;
namespace nrbf = engine::nrbf;

// Plants damaged files at the paths where the save store looks for these keys, then launches the
// whole game over them. Damages() lists the ways to spoil a file, Plant puts one in place for one
// key, and Play runs a launch from loading to the screen after a level. One test gives all keys
// the same damage, the other mixes kinds at random. Getting through without a crash or a hang is
// most of what is asked; few values are checked. A key missing from this table is not covered by
// either test.
const char* const kKeys[] = {
    "Level",         "LastLevelIndex", "Money",        "MoneySpent",   "PrestigePoints", "Gems",
    "Long",          "Oil",            "Power",        "Size",         "ScinOil",        "ScinPower",
    "ScinSize",      "First",          "FIRST_RUN_KEY", "Sfx",         "Sound",          "Haptic",
    "ForcedLanguage", "Fullscreen",    "RESOLTION_KEY", "Return_From_Game", "TOTALAMOUNTOFFINISHEDLEVELS",
    "__PrestigePerformed", "IsDrawingLevelKey", "QuilloZoningIndex", "onboarding_game_count",
    "Unlocked_TANK", "Unlocked_DISCOUNT", "Equiped_Skin",
};

// The name goes into failure messages. The plant function may assume that the parent directory
// exists and that nothing is at the path, which Plant sees to.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> plant;
};

void File(const std::string& path, const Bytes& b) { testing::TempDataDir::WriteFile(path, b); }
// Wraps the number in the same two layers as a well-formed save, so an extreme value gets through
// the parser and reaches the game's arithmetic.
Bytes Int(int v) { return nrbf::WriteByteArray(nrbf::WriteInt32(v)); }
Bytes Float(float v) { return nrbf::WriteByteArray(nrbf::WriteSingle(v)); }

std::vector<Damage> Damages() {
  const float inf = std::numeric_limits<float>::infinity();
  // The kinds fall into groups: files the parser cannot read, paths that are no regular file,
  // well-formed numbers at the edge of their type, and texts where a number may be expected.
  // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so a
  // reader that does not check the file type would hang on them.
  return {
      {"empty", [](const std::string& p) { File(p, {}); }},
      {"random bytes", [](const std::string& p) { File(p, {0x13, 0x37, 0xFF, 0x00, 0x42}); }},
      {"cut short", [](const std::string& p) { Bytes b = Int(5); b.resize(40); File(p, b); }},
      {"a directory", [](const std::string& p) { std::filesystem::create_directories(p); }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"INT_MAX", [](const std::string& p) { File(p, Int(std::numeric_limits<int>::max())); }},
      {"INT_MIN", [](const std::string& p) { File(p, Int(std::numeric_limits<int>::min())); }},
      {"-1", [](const std::string& p) { File(p, Int(-1)); }},
      {"+Infinity", [inf](const std::string& p) { File(p, Float(inf)); }},
      {"-Infinity", [inf](const std::string& p) { File(p, Float(-inf)); }},
      {"NaN", [](const std::string& p) { File(p, Float(std::nanf(""))); }},
      {"3.4e38", [](const std::string& p) { File(p, Float(3.4e38f)); }},
      {"-3.4e38", [](const std::string& p) { File(p, Float(-3.4e38f)); }},
      {"a text", [](const std::string& p) { File(p, nrbf::WriteByteArray(nrbf::WriteString("\xFF\xFE not a number"))); }},
      {"a long text", [](const std::string& p) { File(p, nrbf::WriteByteArray(nrbf::WriteString(std::string(5000, 'x')))); }},
  };
}

class DamagedSavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preloader::ResetFeatureConfiguration();
    engine::Log::SetQuiet(true);
    std::string error;
    ASSERT_TRUE(LoadGamePlayContent(*content, error)) << error;
  }

  // One launch over whatever the save directory holds now.
  void Play(const std::string& what) {
    // Points the static save store at this test's directory before the engine is built, so even
    // the earliest read meets the planted files.
    SteamSaveable::SetDataDirectory(data.path());
    engine::Engine e{7};
    e.AddSystem<engine::InputSystem>();
    e.AddSystem<engine::AudioSystem>();
    e.AddSystem<engine::PhysicsSystem>();
    engine::Renderer* renderer = engine::Renderer::Install(e, engine::RendererOptions{});
    engine::InstallInterfaceBridge(e, renderer, nullptr);
    RegisterGamePlayScene(e, content);
    e.LoadSceneImmediate("GamePlay");
    e.RunFrames(5, 1.0f / 60.0f);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr) << what;
    // Purchases go through the shop's own methods, so damaged money and upgrade levels meet the
    // price arithmetic.
    if (Shop* shop = Shop::Instance()) {
      shop->CheckButtons();
      shop->BuyLong(false);
      shop->BuyPower(false);
    }
    gm->StartGame();
    e.RunFrames(30, 1.0f / 60.0f);
    gm->FinishLevel();
    e.RunFrames(3, 1.0f / 60.0f);
    // Continue is called only when the finish screen really is up; damaged saves may lead past it.
    if (gm->_finish && gm->_finish->gameObject().activeSelf()) gm->_finish->Continue();
    e.RunFrames(5, 1.0f / 60.0f);
    // What the game shows stays a number of its range.
    EXPECT_GE(PlatformPrefs::GetCount("Level", 1 << 30), 0) << what;
    (void)Balances::WholeMoney();
    e.Shutdown();
  }

  void Plant(const Damage& d, const char* key) {
    // Uses the store's own mapping from key to path, so the damage lands exactly where the game
    // will read.
    const std::string path = SteamSaveable::PathForKey(key);
    std::error_code ec;
    // Clears whatever is there, because making a FIFO or a link fails on an existing path. A link
    // is removed itself and not followed, so /dev/zero is untouched. The error code keeps a failed
    // removal from throwing.
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    d.plant(path);
  }

  // The write failure is static state that planted directories and links can provoke, so it is
  // cleared before another test sees it.
  void TearDown() override {
    SteamSaveable::ClearWriteFailure();
    Preloader::ResetFeatureConfiguration();
  }

  testing::TempDataDir data;
  std::shared_ptr<GamePlayContent> content = std::make_shared<GamePlayContent>();
};

TEST_F(DamagedSavesTest, EveryKindOfDamageOnEveryKeyIsPlayedThrough) {
  for (const Damage& d : Damages()) {
    // Wipes what the previous launch saved, so each kind of damage starts from nothing but its own
    // files.
    std::filesystem::remove_all(data.path() + "/default");
    for (const char* key : kKeys) Plant(d, key);
    Play(d.name);
  }
}

TEST_F(DamagedSavesTest, RandomMixturesOfDamageArePlayedThrough) {
  const std::vector<Damage> damages = Damages();
  // With a fixed seed, std::mt19937 gives the same sequence on every platform. The plain
  // remainders below keep it so, whereas the standard distributions may differ between libraries.
  std::mt19937 rng(16u);
  for (int round = 0; round < 12; ++round) {
    std::filesystem::remove_all(data.path() + "/default");
    std::string what = "round " + std::to_string(round) + ":";
    for (const char* key : kKeys) {
      // About one key in three is left out, so on average some 20 of the 30 are damaged in a
      // round.
      if (rng() % 3 == 0) continue;  // some keys stay missing
      const Damage& d = damages[rng() % damages.size()];
      Plant(d, key);
      // Records the mixture, so a failure message names each damaged key and its kind.
      what += std::string(" ") + key + "=" + d.name;
    }
    Play(what);
  }
}

}  // namespace
}  // namespace cubedig
