/*
 * Boots the game from a scene holding the configuration registry and the boot component. That
 * component's Start picks the follow-up scene and loads it from a coroutine one frame later. The
 * reset expands the same record list that declares the static records, so a record added to the
 * list is reset too.
 */
#include "game/foundation/Preloader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/ConfigAssetService.h"
#include "game/foundation/SceneNames.h"

namespace cubedig {

void Preloader::Start() {
  if (LoadingAnim) LoadingAnim->SetBool("Exit", false);
  StartCoroutine(LoadSceneAfterAFrame(SceneAfterBoot()));
}

std::string Preloader::SceneAfterBoot() const {
  return Transition.IsEnabled ? std::string(SceneNames::GamePlay_Transition) : NextScene;
}

// Takes the name by value: the argument is a temporary, and the coroutine needs its own copy to
// outlive the wait.
engine::Routine Preloader::LoadSceneAfterAFrame(std::string scene) {
  engine::Log::Message("LOAD SCENE");
  co_await engine::Wait::Frame();
  engine().LoadScene(scene);
}

void Preloader::ResetFeatureConfiguration() {
#define CUBEDIG_RECORD(Name) Name = {};
#define CUBEDIG_NOTHING(...)
  CUBEDIG_FEATURE_CONFIGURATION(CUBEDIG_RECORD, CUBEDIG_NOTHING, CUBEDIG_NOTHING)
#undef CUBEDIG_RECORD
#undef CUBEDIG_NOTHING
}

int RegisterBootScene(engine::Engine& engine) {
  const int index = engine.RegisterScene(SceneNames::Preloader, [](engine::Scene& scene) {
    engine::Engine& e = scene.engine();
    e.BuildTree([&] {
      engine::GameObject& services = e.CreateGameObject("ConfigAssetService");
      services.AddComponent<ConfigAssetService>();
      engine::GameObject& boot = e.CreateGameObject("Preloader");
      boot.AddComponent<Preloader>().NextScene = SceneNames::MainMenu;
    });
  });
  // A wrong index is only logged; the scene stays registered and the caller gets the real index.
  if (index != 0)
    engine::Log::Error("The boot scene \"Preloader\" was registered at build index " +
                       std::to_string(index) + " instead of 0");
  return index;
}

}  // namespace cubedig
