#pragma once
// The boot controller and the process-wide feature configuration. The
// records are plain statics with constant initialisation, so they exist
// with their defaults before any code can ask for them; only the developer
// option --set (ApplyConfigOverride) changes them, before the game starts.

#include <string>
#include "game/foundation/SceneNames.h"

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
  std::string NextScene = SceneNames::MainMenu;

  void Start() override;

  // The scene boot goes to: "GamePlay_Transition" with Transition on,
  // otherwise NextScene.
  std::string SceneAfterBoot() const;

  // Puts every record back to its shipped defaults (tests use it).
  static void ResetFeatureConfiguration();

  // Qualified type names: inside the class the member names hide the types.
#define CUBEDIG_RECORD(Name) static inline ::cubedig::Name Name{};
#define CUBEDIG_NOTHING(...)
  CUBEDIG_FEATURE_CONFIGURATION(CUBEDIG_RECORD, CUBEDIG_NOTHING, CUBEDIG_NOTHING)
#undef CUBEDIG_RECORD
#undef CUBEDIG_NOTHING

 private:
  engine::Routine LoadSceneAfterAFrame(std::string scene);
};

// Registers the boot scene "Preloader" (call it first, so that it gets
// build index 0). It holds the boot controller, set to go on to
// "MainMenu", and the configuration registry.
int RegisterBootScene(engine::Engine& engine);

}  // namespace cubedig
