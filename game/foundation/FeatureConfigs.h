#pragma once
// The feature-configuration records. Their default member values are the
// shipped behaviour of the game; Preloader holds one of each. An int array
// left empty means "no table given" (the shop keeps its own).

#include <vector>

namespace cubedig {

struct ABTestConfig {
  bool RVStartBoost = false;
  bool Boosters = false;
  float MovementSpeedMultiplier = 1.0f;
  bool MultiplierButton = false;
  bool RVBoosters = false;
  bool UpgradeRV = false;
  bool NewInput = true;
};

struct ShopConfig {
  bool UpgradeShop = true;
  bool ShopMissions = false;
  std::vector<int> LengthUpgrades;
  std::vector<int> FuelUpgrades;
  std::vector<int> PowerUpgrades;
  std::vector<int> SizeUpgrades;
  bool MultipleSaw = false;
  bool SkinWithUniqueIncrement = false;
  bool DrillingDrone = false;
  bool SkinShop = true;
};

struct CameraConfig {
  float x = 0.0f;
  float y = 2.5f;
  float z = -9.0f;
};

struct HouseLevelConfig {
  bool IsEnabled = false;
};

struct OptimizationConfig {
  bool IsEnabled = true;
  bool UseQuilloFrequency = true;
};

struct BonusLevelConfig {
  bool IsEnabled = false;
  int GamesBetweenBonusLevels = 0;
  bool UpgradedMachine = false;
};

struct TapControlConfig {
  bool IsEnabled = false;
};

struct WallGemsConfig {
  bool IsEnabled = false;
  float GemsValueMultiplier = 1.0f;
};

struct OnboardingConfig {
  bool IsEnabled = false;
};

struct CityBuilderConfig {
  bool IsEnabled = false;
};

struct CityBuilderBalanceConfig {
  int BalanceOption = 0;
};

struct DuelFightModeConfig {
  bool IsEnabled = true;
};

struct EnvironmentConfig {
  bool IsEnabled = false;
};

struct LotteryRVConfig {
  bool IsEnabled = false;
};

struct StartingPositionConfig {
  bool IsEnabled = false;
};

struct MinecraftLevelConfig {
  bool IsEnabled = false;
};

struct RailDigging {
  bool IsEnabled = false;
};

struct ShowLevelAtBeginning {
  bool IsEnabled = false;
};

struct StartRVConfig {
  bool TemporaryDrillBoost = false;
};

struct Transition {
  bool IsEnabled = false;
};

struct DrawYourOwnLevel {
  bool IsEnabled = false;
};

struct ChestRoomConfig {
  bool IsEnabled = false;
};

struct EnhancedIncremental {
  bool IsEnabled = false;
};

struct BetterUpgradeScaling {
  bool IsEnabled = false;
};

struct BetterWinScreen {
  bool IsEnabled = false;
};

struct RenewableEnergyBooster {
  bool IsEnabled = false;
};

struct SkinsByRV {
  bool IsEnabled = false;
};

// Created like the others but read by nothing in this game.
struct FSSoonerConfig {
  bool IsEnabled = false;
};
struct MouthpiecesGameplay {
  bool IsEnabled = false;
};
struct DifferentHeads {
  bool IsEnabled = false;
};
struct ExcavationMode {
  bool IsEnabled = false;
};
struct FlyingBonusLevel {
  bool IsEnabled = false;
};
struct NewGamePlus {
  bool IsEnabled = false;
};
struct UIRetake {
  bool IsEnabled = false;
};

}  // namespace cubedig
