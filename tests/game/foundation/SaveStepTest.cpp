// Steps of several keys, the journal that makes them all-or-nothing, the
// read cache, and files the store must not trust (FIFOs, planted links).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/serial/FileIo.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/SaveJournal.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SteamSaveable.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempDataDir;

// A fresh process's view of the disk: a new session of the store, which
// also completes or drops a journal left behind.
void Relaunch() { SteamSaveable::SetDataDirectory(SteamSaveable::DataDirectory()); }

class SaveStepTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::SetBeforeRenameHook(nullptr); }
  std::string FileOf(const std::string& name) { return dir.path() + "/default/" + name; }
  TempDataDir dir;
};

TEST_F(SaveStepTest, AStepIsSeenAtOnceButReachesTheDiskOnlyWhenCommitted) {
  SteamSaveable::SetInt("Level", 4);
  SteamSaveable::SetFloat("Money", 10.0f);
  SteamSaveable::SetInt("Gone", 1);

  SteamSaveable::BeginStep();
  SteamSaveable::SetInt("Level", 5);
  SteamSaveable::SetFloat("Money", 30.0f);
  SteamSaveable::DeleteSaveKey("Gone");
  SteamSaveable::SetString("New", "x");
  // The game reads its own writes...
  EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 5);
  EXPECT_EQ(SteamSaveable::GetFloat("Money", 0), 30.0f);
  EXPECT_FALSE(SteamSaveable::HasKey("Gone"));
  EXPECT_EQ(SteamSaveable::GetString("New", ""), "x");
  // ...while the disk still holds the state before the step.
  EXPECT_EQ(engine::nrbf::ReadValue(*engine::nrbf::ReadByteArray(TempDataDir::ReadFile(FileOf("Level.sav")))),
            SteamSaveable::Value(int32_t{4}));
  EXPECT_TRUE(std::filesystem::exists(FileOf("Gone.sav")));
  EXPECT_FALSE(std::filesystem::exists(FileOf("New.sav")));

  // Nested scopes join the open step; only the outermost commit writes.
  {
    SaveStep inner;
    SteamSaveable::SetInt("Stage", 2);
  }
  EXPECT_FALSE(std::filesystem::exists(FileOf("Stage.sav")));

  EXPECT_TRUE(SteamSaveable::CommitStep());
  EXPECT_FALSE(SteamSaveable::InStep());
  Relaunch();
  EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 5);
  EXPECT_EQ(SteamSaveable::GetFloat("Money", 0), 30.0f);
  EXPECT_FALSE(SteamSaveable::HasKey("Gone"));
  EXPECT_EQ(SteamSaveable::GetString("New", ""), "x");
  EXPECT_EQ(SteamSaveable::GetInt("Stage", 0), 2);
  EXPECT_FALSE(std::filesystem::exists(SteamSaveable::JournalPath())) << "the journal goes once applied";
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/default"))
    EXPECT_EQ(e.path().extension(), ".sav") << "the journal is no key: " << e.path();
}

TEST_F(SaveStepTest, ADroppedOrAbandonedStepLeavesNothing) {
  SteamSaveable::SetInt("Level", 1);
  {
    PendingSaveStep held;
    held.Open();
    SteamSaveable::SetInt("Level", 2);
    SteamSaveable::SetInt("Other", 2);
    EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 2);
  }  // its owner went away without committing
  EXPECT_FALSE(SteamSaveable::InStep());
  EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 1);
  EXPECT_FALSE(SteamSaveable::HasKey("Other"));

  SaveStep step;
  SteamSaveable::SetInt("Level", 3);
  step.Drop();
  SteamSaveable::SetInt("After", 1);  // outside any step: on disk at once
  EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 1);
  EXPECT_TRUE(std::filesystem::exists(FileOf("After.sav")));
}

// The commit point is the journal's rename. A process killed before any
// rename of the step leaves none of it; killed after, the next start
// finishes it.
TEST_F(SaveStepTest, AKilledCommitLeavesAllOfTheStepOrNone) {
  const std::vector<std::pair<std::string, int>> before = {{"A", 1}, {"B", 1}, {"C", 1}};
  int renames = 0;
  for (int killAt = 1;; ++killAt) {
    std::filesystem::remove_all(dir.path() + "/default");
    std::filesystem::remove(SteamSaveable::JournalPath());
    Relaunch();
    for (const auto& [k, v] : before) SteamSaveable::SetInt(k, v);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int seen = 0;
      engine::SetBeforeRenameHook([&](const std::string&) {
        if (++seen == killAt) ::_exit(42);
      });
      SaveStep step;
      for (const auto& [k, v] : before) SteamSaveable::SetInt(k, v + 1);
      step.Commit();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    Relaunch();
    std::vector<int> now;
    for (const auto& [k, v] : before) now.push_back(SteamSaveable::GetInt(k, 0));
    const bool none = now == std::vector<int>{1, 1, 1};
    const bool all = now == std::vector<int>{2, 2, 2};
    EXPECT_TRUE(none || all) << "killed before rename " << killAt << ": " << now[0] << now[1] << now[2];
    if (killAt == 1) {
      EXPECT_TRUE(none) << "the journal itself never landed";
    } else {
      EXPECT_TRUE(all) << "past the commit point the next start completes the step";
    }
    EXPECT_FALSE(std::filesystem::exists(SteamSaveable::JournalPath()));
    if (WEXITSTATUS(status) == 0) {
      renames = killAt - 1;
      break;
    }
  }
  EXPECT_EQ(renames, 4) << "the journal, then one rename per key";
}

TEST_F(SaveStepTest, AJournalThatCannotBeTrustedIsDroppedWhole) {
  SteamSaveable::SetInt("Level", 7);
  const Bytes good = engine::EncodeJournal(
      {{"Level.sav", engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(8))}, {"Money.sav", std::nullopt}});
  Bytes flipped = good;
  flipped[12] ^= 0x10;
  const Bytes outside = engine::EncodeJournal(
      {{"Level.sav", engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(8))},
       {"../escaped.sav", engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(1))}});
  const struct {
    const char* name;
    Bytes journal;
  } cases[] = {
      {"one bit flipped", flipped},
      {"cut short", Bytes(good.begin(), good.end() - 3)},
      {"empty", {}},
      {"a name outside the save directory", outside},
      {"random bytes", Bytes{0x43, 0x44, 0x4A, 0x31, 9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    TempDataDir::WriteFile(SteamSaveable::JournalPath(), c.journal);
    Relaunch();
    EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 7) << c.name;
    EXPECT_FALSE(std::filesystem::exists(SteamSaveable::JournalPath())) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escaped.sav")) << c.name;
  }
  TempDataDir::WriteFile(SteamSaveable::JournalPath(), good);
  Relaunch();
  EXPECT_EQ(SteamSaveable::GetInt("Level", 0), 8) << "an intact journal is completed";
}

TEST_F(SaveStepTest, TheCacheAlwaysShowsWhatTheFileHolds) {
  // Another process rewrites files under the game: in place with the same
  // size, by rename, deleted and recreated. Every read must see it.
  const std::string path = SteamSaveable::PathForKey("Shared");
  std::mt19937 rng(5u);
  for (int i = 0; i < 300; ++i) {
    const int v = static_cast<int>(rng() % 1000);
    const Bytes file = engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(v));
    switch (i % 3) {
      case 0: TempDataDir::WriteFile(path, file); break;  // same inode, same size
      case 1: {
        std::string error;
        ASSERT_TRUE(engine::ReplaceFileAtomically(path, file, error));
        break;
      }
      default:
        std::filesystem::remove(path);
        EXPECT_EQ(SteamSaveable::GetInt("Shared", -1), -1);
        TempDataDir::WriteFile(path, file);
        break;
    }
    ASSERT_EQ(SteamSaveable::GetInt("Shared", -1), v) << "write " << i;
    ASSERT_EQ(SteamSaveable::GetString("Shared", ""), std::to_string(v)) << "write " << i;
  }
  // A settled file, served from memory, then rewritten in place.
  TempDataDir::WriteFile(path, engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(11)));
  ::usleep(120'000);
  EXPECT_EQ(SteamSaveable::GetInt("Shared", 0), 11);
  EXPECT_EQ(SteamSaveable::GetInt("Shared", 0), 11);
  TempDataDir::WriteFile(path, engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(12)));
  EXPECT_EQ(SteamSaveable::GetInt("Shared", 0), 12);
}

TEST_F(SaveStepTest, OnlyRegularFilesAreReadAndLinksAreNeverWrittenThrough) {
  std::filesystem::create_directories(dir.path() + "/default");
  // A FIFO would block a plain open() forever.
  ASSERT_EQ(::mkfifo(FileOf("Pipe.sav").c_str(), 0644), 0);
  EXPECT_EQ(SteamSaveable::GetInt("Pipe", 3), 3);
  EXPECT_FALSE(SteamSaveable::HasKey("Pipe"));
  EXPECT_FALSE(engine::ReadWholeFile(FileOf("Pipe.sav"), 1024).has_value());

  // A link planted at the temporary name must not carry the write out of
  // the save directory; the key is written all the same.
  const std::string victim = dir.path() + "/victim";
  TempDataDir::WriteFile(victim, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(victim, FileOf("Money.sav.tmp"));
  EXPECT_TRUE(SteamSaveable::SetInt("Money", 5));
  EXPECT_EQ(TempDataDir::ReadFile(victim), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(SteamSaveable::GetInt("Money", 0), 5);
  EXPECT_FALSE(std::filesystem::is_symlink(FileOf("Money.sav")));
}

TEST_F(SaveStepTest, TheFirstFailedWriteIsKeptForThePlayer) {
  SteamSaveable::ClearWriteFailure();
  EXPECT_EQ(SteamSaveable::FirstWriteFailure(), "");
  SteamSaveable::SetInt("Fine", 1);
  EXPECT_EQ(SteamSaveable::FirstWriteFailure(), "");
  EXPECT_FALSE(SteamSaveable::SetInt(std::string(300, 'k'), 1));
  EXPECT_EQ(SteamSaveable::FirstWriteFailure(), "File name too long");
  // "default" blocked by a plain file: a later, different failure does not
  // replace the first one.
  TempDataDir other;
  TempDataDir::WriteFile(other.path() + "/default", {1});
  SaveStep step;
  SteamSaveable::SetInt("A", 1);
  SteamSaveable::SetInt("B", 1);
  EXPECT_FALSE(step.Commit());
  EXPECT_EQ(SteamSaveable::FirstWriteFailure(), "File name too long");
  EXPECT_EQ(SteamSaveable::GetInt("A", 0), 0) << "a step that could not be written is forgotten";
  SteamSaveable::ClearWriteFailure();
}

TEST_F(SaveStepTest, SavedCountsAreHeldToTheirRange) {
  const struct {
    int stored;
    int read;
  } cases[] = {{5, 5}, {-1, 0}, {INT_MIN, 0}, {INT_MAX, 1000}, {1000, 1000}};
  for (const auto& c : cases) {
    SteamSaveable::SetInt("Count", c.stored);
    EXPECT_EQ(PlatformPrefs::GetCount("Count", 1000), c.read) << c.stored;
  }
  SteamSaveable::SetFloat("Count", 3.0f);
  EXPECT_EQ(PlatformPrefs::GetCount("Count", 1000), 0) << "another kind reads as the fallback";
}

}  // namespace
}  // namespace cubedig
