// The boosters' rules on their own: which runs offer what, the pickup's
// choice, how many pickups a length places, the drone's odds and size, the
// bonus-level count and the bubble's draws.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/core/Random.h"
#include "game/boosters/BonusLevelManager.h"
#include "game/boosters/BoostConditions.h"
#include "game/boosters/BoosterSpawn.h"
#include "game/boosters/BubbleBonusManager.h"
#include "game/boosters/DroneHead.h"
#include "game/boosters/DroneManager.h"
#include "game/boosters/DroneRVButton.h"
#include "game/boosters/ExcavatorBoosterController.h"
#include "game/boosters/RenewableRVButton.h"
#include "game/boosters/RvDrillBoost.h"

namespace cubedig {
namespace {

TEST(BoosterRules, WhichRunsOfferTheBoosterButtonTheDrillBoostAndTheSolarRun) {
  struct Case {
    int returnCount;
    bool booster, drill, solar;
  };
  const Case cases[] = {{1, false, false, false}, {3, false, true, false}, {4, false, false, true},
                        {5, false, false, true},  {6, true, true, true},   {7, false, false, true},
                        {8, true, true, true},    {9, false, false, true}, {10, true, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExcavatorBoosterController::OffersOnReturnCount(c.returnCount), c.booster) << c.returnCount;
    EXPECT_EQ(RvDrillBoost::Offered(c.returnCount, 0, 0, true), c.drill) << c.returnCount;
    EXPECT_EQ(RenewableRVButton::Offered(c.returnCount, true), c.solar) << c.returnCount;
  }
  // The drill boost stops once the head is big or strong, and with its switch off.
  EXPECT_TRUE(RvDrillBoost::Offered(6, 7, 13, true));
  EXPECT_FALSE(RvDrillBoost::Offered(6, 8, 0, true));
  EXPECT_FALSE(RvDrillBoost::Offered(6, 0, 14, true));
  EXPECT_FALSE(RvDrillBoost::Offered(6, 0, 0, false));
  EXPECT_FALSE(RenewableRVButton::Offered(9, false));
}

TEST(BoosterRules, TheButtonsDrawSplitsIntoThirds) {
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(0.0f), BoostButtonType::Multiplier);
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(0.33333334f), BoostButtonType::Multiplier);
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(0.34f), BoostButtonType::ExtraOil);
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(0.6666667f), BoostButtonType::ExtraOil);
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(0.67f), BoostButtonType::Missile);
  EXPECT_EQ(ExcavatorBoosterController::OfferFor(1.0f), BoostButtonType::Missile);
}

TEST(BoosterRules, PickupScoresFollowThePlayersState) {
  BoostConditions::Inputs in;
  in.oil = 12;
  in.money = 500;
  in.length = 3;
  in.progress = 85;
  in.upgradeShare = 20;
  const std::array<int, 5> expected{3, 3, 1, 2, 4};
  EXPECT_EQ(BoostConditions::Scores(in), expected);
  // The boundaries: oil 40 is not low for slot 0, 13 still is for slot 4;
  // shares of 30 and 70 are neither low nor high for slot 4.
  in = {40, 2000, 1, 40, 30};
  EXPECT_EQ(BoostConditions::Scores(in), (std::array<int, 5>{0, 2, 1, 0, 0}));
  in = {13, 5000, 0, 0, 70};
  EXPECT_EQ(BoostConditions::Scores(in)[4], 1);
}

TEST(BoosterRules, PickupChoiceDrawsAmongTheBestOrAmongAll) {
  engine::Random random(3);
  std::set<int> all, best;
  for (int i = 0; i < 400; ++i) {
    all.insert(BoostConditions::Choose({0, 0, 0, 0, 0}, random));
    best.insert(BoostConditions::Choose({2, 2, 0, 1, 0}, random));
  }
  EXPECT_EQ(all, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(best, (std::set<int>{0, 1}));
}

TEST(BoosterRules, PickupsPerDrawAndTheRadiusOfEveryLength) {
  EXPECT_EQ(BoosterSpawn::PickupsFor(0), 0);
  EXPECT_EQ(BoosterSpawn::PickupsFor(1), 1);
  EXPECT_EQ(BoosterSpawn::PickupsFor(2), 2);
  EXPECT_EQ(BoosterSpawn::PickupsFor(9), 2);
  BoosterSpawn spawn;
  // No radii: nothing is in reach, rather than a read past the list.
  EXPECT_EQ(spawn.RadiusFor(3), 0.0f);
  spawn._radiouses = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(spawn.RadiusFor(-1), 1.0f);
  EXPECT_EQ(spawn.RadiusFor(1), 2.0f);
  EXPECT_EQ(spawn.RadiusFor(12), 3.0f);
}

TEST(BoosterRules, DroneOddsSizeAndFlight) {
  // 1 in (30 - amount); 29 and more break at the first touch; 1 in 9 on a bonus level.
  EXPECT_EQ(DroneHead::DrawBound(0, false), 31);
  EXPECT_EQ(DroneHead::DrawBound(30, false), 1);
  EXPECT_EQ(DroneHead::DrawBound(30, true), 10);
  EXPECT_FLOAT_EQ(DroneManager::ScaleFor(0), 0.9f);
  EXPECT_FLOAT_EQ(DroneManager::ScaleFor(7), 1.5f);
  EXPECT_FLOAT_EQ(DroneManager::ScaleFor(20), 1.5f);
  EXPECT_EQ(DroneManager::FlightSeconds(3), 18);
}

TEST(BoosterRules, TheDroneOfferWaitsForUsedFuelAndAFreeDrone) {
  EXPECT_TRUE(DroneRVButton::Shown(true, false, false, 80.0f, 100.0f));
  EXPECT_FALSE(DroneRVButton::Shown(true, false, false, 96.0f, 100.0f)) << "less than 5 used";
  EXPECT_FALSE(DroneRVButton::Shown(true, false, false, 30.0f, 100.0f)) << "too little left";
  EXPECT_FALSE(DroneRVButton::Shown(true, false, true, 80.0f, 100.0f)) << "a drone is out";
  EXPECT_FALSE(DroneRVButton::Shown(true, true, false, 80.0f, 100.0f)) << "used this run";
  EXPECT_FALSE(DroneRVButton::Shown(false, false, false, 80.0f, 100.0f)) << "first runs, onboarding, duel";
}

TEST(BoosterRules, BonusLevelCountAndBubbleDraws) {
  EXPECT_EQ(BonusLevelManager::RunWeight(100.0f, 100.0f), 2);
  EXPECT_EQ(BonusLevelManager::RunWeight(33.0f, 100.0f), 1);
  using B = BonusType;
  EXPECT_EQ(BubbleBonusManager::Candidates(1.0f, true), (std::vector<B>{B::Money, B::Fuel, B::Upgrade}));
  EXPECT_EQ(BubbleBonusManager::Candidates(2.0f, false), (std::vector<B>{B::Money, B::Fuel}));
  EXPECT_EQ(BubbleBonusManager::Candidates(2.25f, true), (std::vector<B>{B::Money, B::Upgrade}));
  engine::Random random(1);
  // One picture: the redraw gives up and keeps it.
  EXPECT_EQ(BubbleBonusManager::NextPicture(0, 1, random), 0);
  EXPECT_EQ(BubbleBonusManager::NextPicture(0, 0, random), -1);
}

}  // namespace
}  // namespace cubedig
