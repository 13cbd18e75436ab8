// The duel's rules on their own: both machines' start, the card clamps, the
// payout's share by the match total, distinct draws, the consolation and
// bar shares of the result, the opponent's digging roll and steering, the
// wheel's scale, the name pool and the player's name, and the leaderboard's
// file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Random.h"
#include "game/duel/DuelCompleteUI.h"
#include "game/duel/DuelLeaderboardStore.h"
#include "game/duel/DuelModeManager.h"
#include "game/duel/DuelNamePool.h"
#include "game/duel/OpponentControl.h"
#include "game/duel/OpponentHead.h"
#include "game/ui/GamifiedRVView.h"
#include "tests/game/foundation/TempDataDir.h"

namespace cubedig {
namespace {

using T = DuelUpgradeTypes;

// Sets only the type and the value, the two things these rules look at; the other fields keep
// their defaults.
DuelUpgrade Card(T type, int value) {
  DuelUpgrade c;
  c.UpgradeType = type;
  c.Value = value;
  return c;
}

TEST(DuelRules, BothMachinesStartAtHalfOfEachShopTable) {
  struct Case { int l, p, s, wantL, wantP, wantS; };
  // Halves are rounded down, so 9 levels start at 4 and a table with a single level at 0. An empty
  // or negative size also gives 0, never a negative level.
  for (const Case& c : {Case{10, 14, 8, 5, 7, 4}, Case{9, 14, 10, 4, 7, 5}, Case{1, 1, 1, 0, 0, 0},
                        Case{0, -3, 0, 0, 0, 0}}) {
    const DuelUpgradeLevels l = DuelModeManager::StartingLevels(c.l, c.p, c.s);
    EXPECT_EQ(l.Get(T::Length), c.wantL) << c.l;
    EXPECT_EQ(l.Get(T::Strength), c.wantP) << c.p;
    EXPECT_EQ(l.Get(T::Size), c.wantS) << c.s;
    // These two have no shop table and start the same whatever the sizes are.
    EXPECT_EQ(l.Get(T::Multiplier), 1);
    EXPECT_EQ(l.Get(T::Treadmill), 0);
  }
}

TEST(DuelRules, CardsAddTheirValueWithinEachLevelsLimits) {
  struct Case { T type; int start, value, want; };
  // Shop tables of 10 length, 14 power and 8 size levels.
  const Case cases[] = {
      {T::Length, 10, 3, 10},       // at the top it stays there
      {T::Length, 5, 3, 8},
      {T::Length, 2, -5, 1},        // never below 1
      {T::Strength, 13, 2, 14},
      {T::Size, 7, 1, 8},
      {T::Size, 8, 2, 8},
      {T::Multiplier, 3, 2, 4},     // never above 4
      {T::Multiplier, 4, 1, 4},
      {T::Treadmill, 0, 3, 3},
      {T::Treadmill, 18, 10, DuelModeManager::kMaxTreadmill},
      {T::Length, 5, 2147483647, 10},  // no overflow on the way
  };
  for (const Case& c : cases) {
    // Fresh levels for each case, so only the level under test is set and no case builds on
    // another.
    DuelUpgradeLevels l;
    l.Set(c.type, c.start);
    // The last three arguments are the table sizes and serve as the upper limits for length,
    // strength and size. In the overflow case 5 + 2147483647 does not fit an int, so the sum must
    // be limited before it is formed or made in a wider type.
    DuelModeManager::Apply(l, Card(c.type, c.value), 10, 14, 8);
    EXPECT_EQ(l.Get(c.type), c.want) << static_cast<int>(c.type) << " from " << c.start << " by " << c.value;
  }
}

TEST(DuelRules, ThePayoutShareFollowsTheMatchTotal) {
  struct Case { float total, want; };
  // Each band includes its lower end, hence the pairs such as 1999 and 2000. The share does not
  // simply grow with the total: it peaks at 0.25 between 4000 and 5999 and falls to 0.15 from 6000
  // on.
  for (const Case& c : {Case{0, 0.03515625f}, Case{1999, 0.03515625f}, Case{2000, 0.046875f}, Case{2999, 0.046875f},
                        Case{3000, 0.09375f}, Case{3999, 0.09375f}, Case{4000, 0.25f}, Case{5999, 0.25f},
                        Case{6000, 0.15f}, Case{1e9f, 0.15f}})
    EXPECT_FLOAT_EQ(DuelModeManager::PayoutFactor(c.total), c.want) << c.total;
}

TEST(DuelRules, DrawsAreDistinctAndNeverMoreThanThePoolHolds) {
  engine::Random rng(7);
  std::vector<DuelUpgrade> pool;
  // The values 1 to 5 are all different, so a set of the drawn values shrinks as soon as one card
  // is drawn twice.
  for (int i = 0; i < 5; ++i) pool.push_back(Card(T::Length, i + 1));
  for (int round = 0; round < 50; ++round) {
    const auto three = DuelModeManager::DrawDistinct(pool, 3, rng);
    ASSERT_EQ(three.size(), 3u);
    std::set<int> values;
    for (const auto& c : three) values.insert(c.Value);
    EXPECT_EQ(values.size(), 3u);
  }
  // Asking for 9 from a pool of 5 gives the whole pool once and neither repeats nor loops.
  EXPECT_EQ(DuelModeManager::DrawDistinct(pool, 9, rng).size(), 5u);
  EXPECT_TRUE(DuelModeManager::DrawDistinct({}, 2, rng).empty());
  EXPECT_TRUE(DuelModeManager::DrawDistinct(pool, 0, rng).empty());
}

TEST(DuelRules, ChanceEdges) {
  engine::Random rng(3);
  int hits0 = 0, hits100 = 0, hits50 = 0;
  for (int i = 0; i < 2000; ++i) {
    // The bool counts as 0 or 1. A chance of 0 must never hit and one of 100 must always hit,
    // including at the ends of the random range.
    hits0 += DuelModeManager::Chance(rng, 0.0f);
    hits100 += DuelModeManager::Chance(rng, 100.0f);
    hits50 += DuelModeManager::Chance(rng, 50.0f);
  }
  EXPECT_EQ(hits0, 0);
  EXPECT_EQ(hits100, 2000);
  // 1000 hits are expected with a spread of about 22, so 150 either way is more than six times
  // that and leaves room for a different generator.
  EXPECT_GT(hits50, 850);
  EXPECT_LT(hits50, 1150);
}

TEST(DuelResult, TheLoserIsShownHalfTheWinnersMoneyWhenFarBehind) {
  struct Case { float p, o, wantP, wantO; };
  // The loser is raised to half the winner's money, rounded down: 7 gives 3 and 9 gives 4. Being
  // behind is not enough by itself, as 300 against 1000 stays while 200 against 1000 becomes 500.
  // It works the same for either side.
  for (const Case& c : {Case{100, 1000, 500, 1000}, Case{1000, 200, 1000, 500}, Case{500, 500, 500, 500},
                        Case{300, 1000, 300, 1000}, Case{0, 0, 0, 0}, Case{0, 7, 3, 7}, Case{9, 0, 9, 4}}) {
    const auto [p, o] = DuelCompleteUI::Consolation(c.p, c.o);
    EXPECT_FLOAT_EQ(p, c.wantP) << c.p << " vs " << c.o;
    EXPECT_FLOAT_EQ(o, c.wantO) << c.p << " vs " << c.o;
  }
  // An empty match fills nothing with NaN: an even split.
  EXPECT_FLOAT_EQ(DuelCompleteUI::Share(0, 0), 0.5f);
  // The first amount over the second, capped at 1, so 5 against 4 fills the bar and does not run
  // past it.
  EXPECT_FLOAT_EQ(DuelCompleteUI::Share(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(DuelCompleteUI::Share(5, 4), 1.0f);
}

TEST(OpponentDigging, TheRollMakesOneChanceInThirtyLessAmount) {
  // The shared head knocks a cube loose when a draw from 1 to roll - 1 is 1.
  struct Case { int amount; bool bonus; int roll; };
  // Without the bonus the roll is 31 less the amount, with the amount taken as at least 0 and the
  // roll as at least 2: 12 gives 19, and 40 gives 2, where the only possible draw is 1 and each
  // one hits. The bonus shortens the roll further, from 28 to 10 for an amount of 3.
  for (const Case& c : {Case{29, false, 2}, Case{0, false, 31}, Case{12, false, 19}, Case{40, false, 2},
                        Case{-5, false, 31}, Case{3, true, 10}})
    EXPECT_EQ(OpponentHead::Roll(c.amount, c.bonus), c.roll) << c.amount;
  EXPECT_FLOAT_EQ(OpponentHead::RotationSpeed(0), 0.9f);
  EXPECT_FLOAT_EQ(OpponentHead::RotationSpeed(29), 1.5f);
}

TEST(OpponentSteering, HeadsStraightForTheTargetAndRestsOnIt) {
  // The way is (3, 4), 5 long, so the direction is (0.6, 0.8), and speed 2 makes it (1.2, 1.6).
  const engine::Vec3 v = OpponentControl::Steer({0, 0, -0.45f}, {3, 4, -0.45f}, 2.0f);
  EXPECT_FLOAT_EQ(v.x, 1.2f);
  EXPECT_FLOAT_EQ(v.y, 1.6f);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  // Only x and y count: the target differs in depth alone, so there is no way to go. Dividing by
  // that zero length would give NaN, which would then spread into the position.
  const engine::Vec3 still = OpponentControl::Steer({1, 1, 0}, {1, 1, 5}, 2.0f);
  EXPECT_FALSE(std::isnan(still.x) || std::isnan(still.y));
  EXPECT_EQ(still, engine::Vec3(0.0f));
}

TEST(OpponentSteering, TheTargetAreaShrinksToWhatIsLeft) {
  engine::Vec2 min, max;
  // The box around the remaining cubes is widened by 0.3 on each side: 5 - 0.3 = 4.7 and 7.5 + 0.3
  // = 7.8.
  OpponentControl::Shrink({{5, 6, 0}, {6, 7.5f, 0}}, {0, 0}, {8, 8}, min, max);
  EXPECT_FLOAT_EQ(min.x, 4.7f);
  EXPECT_FLOAT_EQ(min.y, 5.7f);
  EXPECT_FLOAT_EQ(max.x, 6.3f);
  EXPECT_FLOAT_EQ(max.y, 7.8f);
  // Nothing left, or nothing inside the bounds: the bounds.
  OpponentControl::Shrink({}, {0, 0}, {8, 8}, min, max);
  EXPECT_EQ(max, engine::Vec2(8, 8));
  // A cube outside the bounds is ignored; counting it would pull the target area off the field.
  OpponentControl::Shrink({{20, 20, 0}}, {0, 0}, {8, 8}, min, max);
  EXPECT_EQ(min, engine::Vec2(0, 0));
  EXPECT_EQ(max, engine::Vec2(8, 8));
}

TEST(MultiplierWheel, TheScaleUnderTheNeedle) {
  struct Case { float x; int want; };
  // Each band includes its left edge and not its right: 5 from -60 up to 60, 2 from -160 to -60
  // and from 60 to 160, and 1 beyond. So -160 is still a 2 while 160 is already a 1.
  for (const Case& c : {Case{0, 5}, Case{-160, 2}, Case{160, 1}, Case{-160.5f, 1}, Case{59.9f, 5}, Case{60, 2},
                        Case{-60, 5}, Case{-220, 1}, Case{220, 1}, Case{100, 2}})
    EXPECT_EQ(GamifiedRVView::ValueAt(c.x), c.want) << c.x;
}

TEST(DuelNames, OnlyNamesLongerThanOneCharacterAndNeverForEver) {
  engine::Random rng(5);
  for (int i = 0; i < 200; ++i) EXPECT_GT(DuelNamePool::Length(DuelNamePool::RandomName(rng)), 1);
  // A pool without a usable name must not hang the search.
  EXPECT_EQ(DuelNamePool::RandomName(rng, {"A", "", "李"}), "Rival");
  EXPECT_EQ(DuelNamePool::RandomName(rng, {"A", "李娜"}), "李娜");
  // Several scripts, each drawn by the game's fonts.
  int nonLatin = 0;
  for (const std::string& n : DuelNamePool::Names())
    if (static_cast<unsigned char>(n[0]) >= 0xC0) ++nonLatin;
  EXPECT_GE(nonLatin, 10);
}

TEST(DuelNames, ThePlayersNameIsCleanedBeforeItIsKept) {
  struct Case { std::string typed, want; };
  // Control characters and broken bytes are dropped, blanks at the ends trimmed and the rest cut
  // to 16 characters. If nothing is left, the name is "Player".
  const Case cases[] = {
      {"Ada", "Ada"},
      {"  Ada  ", "Ada"},
      {"A\nd\ta\x01", "Ada"},
      {"", "Player"},
      {" \t ", "Player"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},  // characters, not bytes
      {"Zoë\xff\xfe", "Zoë"},                          // broken UTF-8 goes
      {"abcdefghijklmno pq", "abcdefghijklmno"},        // no blank left at the cut
  };
  for (const Case& c : cases) EXPECT_EQ(DuelNamePool::CleanPlayerName(c.typed), c.want) << c.typed;
}

TEST(DuelLeaderboardFile, MadeOnceKeptAndReadBackSkippingDamage) {
  testing::TempDataDir dir;
  const std::string path = (std::filesystem::path(dir.path()) / "board.tsv").string();
  engine::Random rng(2);
  // The 16 is the number of flags to choose from, so a valid flag is 0 to 15.
  const auto made = DuelLeaderboardStore::LoadOrCreate(path, rng, 16);
  ASSERT_EQ(made.size(), static_cast<size_t>(DuelLeaderboardStore::kEntries));
  ASSERT_TRUE(std::filesystem::exists(path));
  // A different seed: had the board been made anew and not read from the file, its names and
  // scores would differ.
  engine::Random other(99);
  const auto again = DuelLeaderboardStore::LoadOrCreate(path, other, 16);
  ASSERT_EQ(again.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(again[i].name, made[i].name);
    EXPECT_EQ(again[i].score, made[i].score);
  }
  {
    std::ofstream out(path, std::ios::trunc);
    // Of the five lines only the first and the last are usable. The others lack the fields, have a
    // negative score or a score with a letter in it. A flag out of range does not cost the line
    // its place.
    out << "100\t3\tBram\nnot a line\n-5\t1\tNeg\n50x\t1\tX\n70\t99\tFar\n";
  }
  const auto read = DuelLeaderboardStore::LoadOrCreate(path, rng, 16);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "Bram");
  EXPECT_EQ(read[1].flag, 15);  // clamped into the pool
  {
    std::ofstream out(path, std::ios::trunc);
    out << "garbage only\n";
  }
  // A file without one usable line counts as no board, so a full one is made again.
  EXPECT_EQ(DuelLeaderboardStore::LoadOrCreate(path, rng, 16).size(), static_cast<size_t>(DuelLeaderboardStore::kEntries));
}

TEST(DuelLeaderboardFile, ThePlayerRanksBelowEqualScores) {
  std::vector<DuelLeaderboardEntry> others = {{"a", 0, 500}, {"b", 0, 300}, {"c", 0, 100}};
  EXPECT_EQ(DuelLeaderboardStore::RankOf(others, 600), 1);
  // 500 and the equal 300 both stay ahead, which makes rank 3; the same player is then entry 2 of
  // the merged board below.
  EXPECT_EQ(DuelLeaderboardStore::RankOf(others, 300), 3);
  EXPECT_EQ(DuelLeaderboardStore::RankOf(others, 0), 4);
  const auto board = DuelLeaderboardStore::Ranked(others, "me", 300);
  ASSERT_EQ(board.size(), 4u);
  EXPECT_TRUE(board[2].isPlayer);
}

}  // namespace
}  // namespace cubedig
