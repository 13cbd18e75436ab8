/*
 * Makes up, saves and reloads the computer players of the board, and merges the player into them
 * for display. LoadOrCreate is the way in: it parses tab-separated lines of score, flag and name,
 * and falls back to Generate and Save when none is usable. The player is never written to the
 * file; Ranked adds that entry to a copy each time, at the place RankOf gives.
 */
#include "game/duel/DuelLeaderboardStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/duel/DuelNamePool.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig {

std::string DuelLeaderboardStore::DefaultPath() {
  return (std::filesystem::path(SteamSaveable::DataDirectory()) / kFileName).string();
}

std::vector<DuelLeaderboardEntry> DuelLeaderboardStore::Generate(engine::Random& rng, int flagCount) {
  std::vector<DuelLeaderboardEntry> out;
  // Scores from a first duel's payout up to a season of wins, spread evenly
  // on a log scale so that every duel moves the player a few places.
  for (int i = 0; i < kEntries; ++i) {
    DuelLeaderboardEntry e;
    e.name = DuelNamePool::RandomName(rng);
    e.flag = flagCount > 0 ? rng.Range(0, flagCount) : 0;
    // Each entry gets its own fortieth of the range and a random offset inside it. The score is 40
    // at t = 0, 2000 at t = 0.5, and stays below 100000 because t never reaches 1.
    const float t = (static_cast<float>(i) + rng.Range(0.0f, 0.9f)) / kEntries;
    e.score = static_cast<int>(std::round(40.0f * std::pow(2500.0f, t)));
    out.push_back(e);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  return out;
}

std::vector<DuelLeaderboardEntry> DuelLeaderboardStore::LoadOrCreate(const std::string& path, engine::Random& rng,
                                                                     int flagCount) {
  std::vector<DuelLeaderboardEntry> out;
  std::ifstream in(path);
  std::string line;
  while (in && std::getline(in, line)) {
    std::istringstream fields(line);
    std::string score, flag, name;
    // The name is the rest of the line, so it may itself contain tabs. A line with a missing field
    // or an empty name is dropped.
    if (!std::getline(fields, score, '\t') || !std::getline(fields, flag, '\t') || !std::getline(fields, name)) continue;
    DuelLeaderboardEntry e;
    try {
      size_t used = 0;
      e.score = std::stoi(score, &used);
      // stoi stops at the first character that is no digit, so "12x" would pass as 12 without the
      // length test. Text with no number, or one too large for int, throws and is dropped below.
      if (used != score.size() || e.score < 0) continue;
      e.flag = std::stoi(flag, &used);
      if (used != flag.size()) continue;
    } catch (...) {
      continue;
    }
    // Keeps indices valid if the file was written when there were more flags: 20 with 16 flags
    // becomes 15.
    e.flag = flagCount > 0 ? std::clamp(e.flag, 0, flagCount - 1) : 0;
    e.name = DuelNamePool::CleanPlayerName(name);
    out.push_back(e);
  }
  // One usable line is enough to keep the file's board; it is not topped up to kEntries.
  if (!out.empty()) {
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    return out;
  }
  out = Generate(rng, flagCount);
  Save(path, out);
  return out;
}

bool DuelLeaderboardStore::Save(const std::string& path, const std::vector<DuelLeaderboardEntry>& entries) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Written beside the target and renamed over it, so the old board stays in place until the new
  // one has been written. The inner scope closes the stream before the rename, which Windows
  // needs.
  const std::filesystem::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& e : entries) out << e.score << '\t' << e.flag << '\t' << e.name << '\n';
    if (!out) {
      engine::Log::Warning("duel leaderboard: cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) engine::Log::Warning("duel leaderboard: cannot replace " + target.string() + ": " + ec.message());
  return !ec;
}

// Counts scores at or above the player's, so the list need not be sorted. Against 90, 50, 50 and
// 10, a score of 50 ranks 4th; an empty list gives 1.
int DuelLeaderboardStore::RankOf(const std::vector<DuelLeaderboardEntry>& others, int playerScore) {
  int rank = 1;
  for (const auto& e : others)
    if (e.score >= playerScore) ++rank;
  return rank;
}

std::vector<DuelLeaderboardEntry> DuelLeaderboardStore::Ranked(std::vector<DuelLeaderboardEntry> others,
                                                               const std::string& playerName, int playerScore) {
  // The rank serves as an insertion index only on a list sorted best first, hence the sort before
  // it.
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  DuelLeaderboardEntry me{playerName, -1, playerScore, true};
  const int at = RankOf(others, playerScore) - 1;
  others.insert(others.begin() + at, me);
  return others;
}

}  // namespace cubedig
