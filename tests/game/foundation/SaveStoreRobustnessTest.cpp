// The store under hostile conditions: thousands of damaged files, and a
// writer killed at random moments.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Utf8.h"
#include "game/foundation/SteamSaveable.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempDataDir;

// The generator has a fixed seed, so a failure at some pass repeats on the next run. The getters
// must return either a value or their fallback on each damaged file, without crashing.
TEST(SaveStoreRobustness, ThousandsOfMutatedFilesReadAsValueOrFallback) {
  TempDataDir dir;
  const Bytes seeds[] = {
      engine::nrbf::WriteByteArray(engine::nrbf::WriteInt32(77)),
      engine::nrbf::WriteByteArray(engine::nrbf::WriteSingle(3.25f)),
      engine::nrbf::WriteByteArray(engine::nrbf::WriteString("Hello, digger")),
      engine::nrbf::WriteByteArray(engine::nrbf::WriteString(std::string(400, 'w'))),
  };
  const std::string path = SteamSaveable::PathForKey("Fuzzed");
  std::mt19937 rng(77u);
  for (int i = 0; i < 4000; ++i) {
    // Each pass starts from an intact copy, so damage does not pile up; i % 4 rotates through int,
    // float, short text and text long enough for a two-byte length prefix.
    Bytes file = seeds[i % 4];
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      const size_t pos = rng() % file.size();
      switch (rng() % 4) {
        case 0: file[pos] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 1: file[pos] = static_cast<uint8_t>(rng()); break;
        // Keeping at least one byte matters because the next edit computes rng() % file.size(),
        // which would divide by zero on an empty file.
        case 2: file.resize(std::max<size_t>(pos, 1)); break;
        default: file.insert(file.begin() + static_cast<long>(pos), static_cast<uint8_t>(rng())); break;
      }
    }
    TempDataDir::WriteFile(path, file);
    const int gi = SteamSaveable::GetInt("Fuzzed", -1);
    const float gf = SteamSaveable::GetFloat("Fuzzed", -1.0f);
    const std::string gs = SteamSaveable::GetString("Fuzzed", "<fallback>");
    (void)SteamSaveable::GetBool("Fuzzed", false);
    ASSERT_TRUE(engine::IsValidUtf8(gs));
    // At most one kind can be present.
    if (gi != -1) {
      // A readable int has to make the float getter fall back, while GetString gives the same int
      // in decimal.
      ASSERT_EQ(gf, -1.0f);
      ASSERT_EQ(gs, std::to_string(gi));
    }
    if (i % 500 == 0) {
      SteamSaveable::SetInt("Fuzzed", i);
      ASSERT_EQ(SteamSaveable::GetInt("Fuzzed", -1), i);
    }
  }
}

// Length and fill letter both depend on the generation, so a mix of two writes matches neither.
// Payload(1, 7) is "k1g7;" followed by 40000 + 2 * 15000 = 70000 times 'i'.
std::string Payload(int key, int gen) {
  std::string s = "k" + std::to_string(key) + "g" + std::to_string(gen) + ";";
  s.append(static_cast<size_t>(40000 + (gen % 5) * 15000), static_cast<char>('a' + (gen + key) % 26));
  return s;
}

// Parses the generation back out of a payload; -1 if the text is not a
// complete payload of that key.
int GenerationOf(int key, const std::string& text) {
  const std::string prefix = "k" + std::to_string(key) + "g";
  if (text.rfind(prefix, 0) != 0) return -1;
  const size_t semi = text.find(';');
  if (semi == std::string::npos) return -1;
  const int gen = std::stoi(text.substr(prefix.size(), semi - prefix.size()));
  // Rebuilding the whole payload catches a text whose prefix is readable but whose body is cut or
  // mixed.
  return text == Payload(key, gen) ? gen : -1;
}

TEST(SaveStoreRobustness, WriterKilledAtRandomMomentsLeavesOldOrNewValues) {
  TempDataDir dir;
  constexpr int kKeys = 4;
  for (int k = 0; k < kKeys; ++k) {
    SteamSaveable::SetString("Text" + std::to_string(k), Payload(k, 0));
    SteamSaveable::SetInt("Count" + std::to_string(k), 0);
  }
  std::mt19937 rng(99u);
  int generation = 1;
  for (int round = 0; round < 30; ++round) {
    const int startGen = generation;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run the rest of the test or the destructor
      // of dir; only the SIGKILL ends it.
      for (int gen = startGen;; ++gen)
        for (int k = 0; k < kKeys; ++k) {
          SteamSaveable::SetString("Text" + std::to_string(k), Payload(k, gen));
          SteamSaveable::SetInt("Count" + std::to_string(k), gen);
        }
    }
    ::usleep(static_cast<useconds_t>(200 + rng() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (int k = 0; k < kKeys; ++k) {
      const std::string text = SteamSaveable::GetString("Text" + std::to_string(k), "<fallback>");
      const int gen = GenerationOf(k, text);
      EXPECT_GE(gen, 0) << "round " << round << " key " << k << " holds a damaged text of "
                        << text.size() << " bytes";
      const int count = SteamSaveable::GetInt("Count" + std::to_string(k), -1);
      EXPECT_GE(count, 0) << "round " << round << " key " << k;
      // Text and count are separate writes, so a kill between them may leave the count behind. The
      // next round starts past the highest seen: text 7 and count 6 give 8.
      generation = std::max({generation, gen + 1, count + 1});
    }
  }
  // The next write replaces whatever a killed writer left behind.
  SteamSaveable::SetInt("Count0", 5);
  EXPECT_EQ(SteamSaveable::GetInt("Count0", -1), 5);
}

}  // namespace
}  // namespace cubedig
