#include "game/foundation/FirstScene.h"

#include "engine/core/Engine.h"

namespace cubedig {

void FirstScene::Start() { engine().LoadScene("MainMenu"); }

}  // namespace cubedig
