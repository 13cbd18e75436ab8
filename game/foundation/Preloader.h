#pragma once
// The boot controller and the process-wide feature configuration. The
// records are plain statics with constant initialisation, so they exist
// with their defaults before any code can ask for them; only the developer
// option --set (ApplyConfigOverride) changes them, before the game starts.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "game/foundation/FeatureConfigs.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Engine;
}

namespace cubedig {

class Preloader : public SingletonMB<Preloader> {
 public:
  // The loading animation; its "Exit" parameter is cleared at boot.
  engine::Ref<engine::Animator> LoadingAnim;
  // The scene to load after boot; the boot scene sets "MainMenu".
  std::string NextScene = "MainMenu";

  void Start() override;

  // The scene boot goes to: "GamePlay_Transition" with Transition on,
  // otherwise NextScene.
  std::string SceneAfterBoot() const;

  // Puts every record back to its shipped defaults (tests use it).
  static void ResetFeatureConfiguration();

  // Qualified type names: inside the class the member names hide the types.
  static inline ::cubedig::ABTestConfig ABTestConfig{};
  static inline ::cubedig::ShopConfig ShopConfig{};
  static inline ::cubedig::CameraConfig CameraConfig{};
  static inline ::cubedig::HouseLevelConfig HouseLevelConfig{};
  static inline ::cubedig::OptimizationConfig OptimizationConfig{};
  static inline ::cubedig::BonusLevelConfig BonusLevelConfig{};
  static inline ::cubedig::TapControlConfig TapControlConfig{};
  static inline ::cubedig::WallGemsConfig WallGemsConfig{};
  static inline ::cubedig::OnboardingConfig OnboardingConfig{};
  static inline ::cubedig::CityBuilderConfig CityBuilderConfig{};
  static inline ::cubedig::CityBuilderBalanceConfig CityBuilderBalanceConfig{};
  static inline ::cubedig::DuelFightModeConfig DuelFightModeConfig{};
  static inline ::cubedig::EnvironmentConfig EnvironmentConfig{};
  static inline ::cubedig::LotteryRVConfig LotteryRVConfig{};
  static inline ::cubedig::StartingPositionConfig StartingPositionConfig{};
  static inline ::cubedig::MinecraftLevelConfig MinecraftLevelConfig{};
  static inline ::cubedig::RailDigging RailDigging{};
  static inline ::cubedig::ShowLevelAtBeginning ShowLevelAtBeginning{};
  static inline ::cubedig::StartRVConfig StartRVConfig{};
  static inline ::cubedig::Transition Transition{};
  static inline ::cubedig::DrawYourOwnLevel DrawYourOwnLevel{};
  static inline ::cubedig::ChestRoomConfig ChestRoomConfig{};
  static inline ::cubedig::EnhancedIncremental EnhancedIncremental{};
  static inline ::cubedig::BetterUpgradeScaling BetterUpgradeScaling{};
  static inline ::cubedig::BetterWinScreen BetterWinScreen{};
  static inline ::cubedig::RenewableEnergyBooster RenewableEnergyBooster{};
  static inline ::cubedig::SkinsByRV SkinsByRV{};
  static inline ::cubedig::FSSoonerConfig FSSoonerConfig{};
  static inline ::cubedig::MouthpiecesGameplay MouthpiecesGameplay{};
  static inline ::cubedig::DifferentHeads DifferentHeads{};
  static inline ::cubedig::ExcavationMode ExcavationMode{};
  static inline ::cubedig::FlyingBonusLevel FlyingBonusLevel{};
  static inline ::cubedig::NewGamePlus NewGamePlus{};
  static inline ::cubedig::UIRetake UIRetake{};

 private:
  engine::Routine LoadSceneAfterAFrame(std::string scene);
};

// Registers the boot scene "Preloader" (call it first, so that it gets
// build index 0). It holds the boot controller, set to go on to
// "MainMenu", and the configuration registry.
int RegisterBootScene(engine::Engine& engine);

}  // namespace cubedig
