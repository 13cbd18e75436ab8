#pragma once
// The feature configuration, declared once. Each record is a switch board
// of one feature; its default values are the shipped behaviour of the game.
// The records (FeatureConfigs.h), the Preloader members that hold them, the
// reset to the shipped defaults and the developer option --set all expand
// this one list, so a new switch or field is one line here and nothing else.
//
// RECORD(Name) opens a record, FIELD(Name, type, field, default) adds a
// field (types: bool, int, float, IntTable), END(Name) closes it. An
// IntTable left empty means "no table given" (the shop keeps its own).
//
// FSSoonerConfig, MouthpiecesGameplay, DifferentHeads, ExcavationMode,
// FlyingBonusLevel, NewGamePlus and UIRetake are created like the others
// but read by nothing in this game.

#define CUBEDIG_FEATURE_CONFIGURATION(RECORD, FIELD, END) \
  RECORD(ABTestConfig) \
    FIELD(ABTestConfig, bool, RVStartBoost, false) \
    FIELD(ABTestConfig, bool, Boosters, false) \
    FIELD(ABTestConfig, float, MovementSpeedMultiplier, 1.0f) \
    FIELD(ABTestConfig, bool, MultiplierButton, false) \
    FIELD(ABTestConfig, bool, RVBoosters, false) \
    FIELD(ABTestConfig, bool, UpgradeRV, false) \
    FIELD(ABTestConfig, bool, NewInput, true) \
  END(ABTestConfig) \
  RECORD(ShopConfig) \
    FIELD(ShopConfig, bool, UpgradeShop, true) \
    FIELD(ShopConfig, bool, ShopMissions, false) \
    FIELD(ShopConfig, IntTable, LengthUpgrades, {}) \
    FIELD(ShopConfig, IntTable, FuelUpgrades, {}) \
    FIELD(ShopConfig, IntTable, PowerUpgrades, {}) \
    FIELD(ShopConfig, IntTable, SizeUpgrades, {}) \
    FIELD(ShopConfig, bool, MultipleSaw, false) \
    FIELD(ShopConfig, bool, SkinWithUniqueIncrement, false) \
    FIELD(ShopConfig, bool, DrillingDrone, false) \
    FIELD(ShopConfig, bool, SkinShop, true) \
  END(ShopConfig) \
  RECORD(CameraConfig) \
    FIELD(CameraConfig, float, x, 0.0f) \
    FIELD(CameraConfig, float, y, 2.5f) \
    FIELD(CameraConfig, float, z, -9.0f) \
  END(CameraConfig) \
  RECORD(HouseLevelConfig) \
    FIELD(HouseLevelConfig, bool, IsEnabled, false) \
  END(HouseLevelConfig) \
  RECORD(OptimizationConfig) \
    FIELD(OptimizationConfig, bool, IsEnabled, true) \
    FIELD(OptimizationConfig, bool, UseQuilloFrequency, true) \
  END(OptimizationConfig) \
  RECORD(BonusLevelConfig) \
    FIELD(BonusLevelConfig, bool, IsEnabled, false) \
    FIELD(BonusLevelConfig, int, GamesBetweenBonusLevels, 0) \
    FIELD(BonusLevelConfig, bool, UpgradedMachine, false) \
  END(BonusLevelConfig) \
  RECORD(TapControlConfig) \
    FIELD(TapControlConfig, bool, IsEnabled, false) \
  END(TapControlConfig) \
  RECORD(WallGemsConfig) \
    FIELD(WallGemsConfig, bool, IsEnabled, false) \
    FIELD(WallGemsConfig, float, GemsValueMultiplier, 1.0f) \
  END(WallGemsConfig) \
  RECORD(OnboardingConfig) \
    FIELD(OnboardingConfig, bool, IsEnabled, false) \
  END(OnboardingConfig) \
  RECORD(CityBuilderConfig) \
    FIELD(CityBuilderConfig, bool, IsEnabled, false) \
  END(CityBuilderConfig) \
  RECORD(CityBuilderBalanceConfig) \
    FIELD(CityBuilderBalanceConfig, int, BalanceOption, 0) \
  END(CityBuilderBalanceConfig) \
  RECORD(DuelFightModeConfig) \
    FIELD(DuelFightModeConfig, bool, IsEnabled, true) \
  END(DuelFightModeConfig) \
  RECORD(EnvironmentConfig) \
    FIELD(EnvironmentConfig, bool, IsEnabled, false) \
  END(EnvironmentConfig) \
  RECORD(LotteryRVConfig) \
    FIELD(LotteryRVConfig, bool, IsEnabled, false) \
  END(LotteryRVConfig) \
  RECORD(StartingPositionConfig) \
    FIELD(StartingPositionConfig, bool, IsEnabled, false) \
  END(StartingPositionConfig) \
  RECORD(MinecraftLevelConfig) \
    FIELD(MinecraftLevelConfig, bool, IsEnabled, false) \
  END(MinecraftLevelConfig) \
  RECORD(RailDigging) \
    FIELD(RailDigging, bool, IsEnabled, false) \
  END(RailDigging) \
  RECORD(ShowLevelAtBeginning) \
    FIELD(ShowLevelAtBeginning, bool, IsEnabled, false) \
  END(ShowLevelAtBeginning) \
  RECORD(StartRVConfig) \
    FIELD(StartRVConfig, bool, TemporaryDrillBoost, false) \
  END(StartRVConfig) \
  RECORD(Transition) \
    FIELD(Transition, bool, IsEnabled, false) \
  END(Transition) \
  RECORD(DrawYourOwnLevel) \
    FIELD(DrawYourOwnLevel, bool, IsEnabled, false) \
  END(DrawYourOwnLevel) \
  RECORD(ChestRoomConfig) \
    FIELD(ChestRoomConfig, bool, IsEnabled, false) \
  END(ChestRoomConfig) \
  RECORD(EnhancedIncremental) \
    FIELD(EnhancedIncremental, bool, IsEnabled, false) \
  END(EnhancedIncremental) \
  RECORD(BetterUpgradeScaling) \
    FIELD(BetterUpgradeScaling, bool, IsEnabled, false) \
  END(BetterUpgradeScaling) \
  RECORD(BetterWinScreen) \
    FIELD(BetterWinScreen, bool, IsEnabled, false) \
  END(BetterWinScreen) \
  RECORD(RenewableEnergyBooster) \
    FIELD(RenewableEnergyBooster, bool, IsEnabled, false) \
  END(RenewableEnergyBooster) \
  RECORD(SkinsByRV) \
    FIELD(SkinsByRV, bool, IsEnabled, false) \
  END(SkinsByRV) \
  RECORD(AdLayer) \
    FIELD(AdLayer, bool, IsEnabled, false) \
    FIELD(AdLayer, int, blackADType, 0) \
    FIELD(AdLayer, int, ShowTime, 1706871600) \
    FIELD(AdLayer, bool, EyeProtection, true) \
  END(AdLayer) \
  RECORD(FSSoonerConfig) \
    FIELD(FSSoonerConfig, bool, IsEnabled, false) \
  END(FSSoonerConfig) \
  RECORD(MouthpiecesGameplay) \
    FIELD(MouthpiecesGameplay, bool, IsEnabled, false) \
  END(MouthpiecesGameplay) \
  RECORD(DifferentHeads) \
    FIELD(DifferentHeads, bool, IsEnabled, false) \
  END(DifferentHeads) \
  RECORD(ExcavationMode) \
    FIELD(ExcavationMode, bool, IsEnabled, false) \
  END(ExcavationMode) \
  RECORD(FlyingBonusLevel) \
    FIELD(FlyingBonusLevel, bool, IsEnabled, false) \
  END(FlyingBonusLevel) \
  RECORD(NewGamePlus) \
    FIELD(NewGamePlus, bool, IsEnabled, false) \
  END(NewGamePlus) \
  RECORD(UIRetake) \
    FIELD(UIRetake, bool, IsEnabled, false) \
  END(UIRetake)
