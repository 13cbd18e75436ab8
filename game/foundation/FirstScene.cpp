/*
 * Loads the main menu scene from Start and keeps no state.
 */
#include "game/foundation/FirstScene.h"
#include "game/foundation/SceneNames.h"

#include "engine/core/Engine.h"

namespace cubedig {

void FirstScene::Start() { engine().LoadScene(SceneNames::MainMenu); }

}  // namespace cubedig
