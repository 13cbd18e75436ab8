#pragma once
// The duel leaderboard's other players: a name, a flag and a score each,
// made up once and then kept in a file of their own in the data directory
// (beside the save keys' folder, never in it), so the board a player climbs
// is the same from one duel to the next.

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace cubedig {

struct DuelLeaderboardEntry {
  std::string name;
  int flag = 0;
  int score = 0;
  bool isPlayer = false;
};

class DuelLeaderboardStore {
 public:
  static constexpr int kEntries = 40;
  static constexpr const char* kFileName = "duel_leaderboard.tsv";

  // <data directory>/duel_leaderboard.tsv
  static std::string DefaultPath();

  // Reads the file; a missing, unreadable or damaged file (no usable line)
  // is made anew and written back. Lines that do not parse are dropped.
  static std::vector<DuelLeaderboardEntry> LoadOrCreate(const std::string& path, engine::Random& rng,
                                                        int flagCount);
  static std::vector<DuelLeaderboardEntry> Generate(engine::Random& rng, int flagCount);
  static bool Save(const std::string& path, const std::vector<DuelLeaderboardEntry>& entries);

  // The board with the player in it, best first; the player goes below
  // others with the same score.
  static std::vector<DuelLeaderboardEntry> Ranked(std::vector<DuelLeaderboardEntry> others,
                                                  const std::string& playerName, int playerScore);
  // 1-based rank the player would have with this score.
  static int RankOf(const std::vector<DuelLeaderboardEntry>& others, int playerScore);
};

}  // namespace cubedig
