/*
 * Listens to the input system from Awake to OnDestroy and, in the gameplay scene alone, answers a
 * coming controller loss with Setup in pause mode.
 */
#include "game/shell/SteamOverlayHandler.h"
#include "game/foundation/SceneNames.h"

#include "engine/input/InputSystem.h"
#include "game/shell/SettingsPanel.h"

namespace cubedig {

void SteamOverlayHandler::Awake() {
  input_ = engine().GetSystem<engine::InputSystem>();
  if (input_)
    token_ = input_->controllerPreDisconnect.Subscribe(
        [this](const engine::ControllerInfo&) { OnControllerAboutToDisconnect(); }, this);
}

void SteamOverlayHandler::OnDestroy() {
  // The input system outlives every component of its engine.
  if (input_) input_->controllerPreDisconnect.Unsubscribe(token_);
  input_ = nullptr;
}

void SteamOverlayHandler::OnControllerAboutToDisconnect() {
  if (engine().activeScene().name() != SceneNames::GamePlay) return;
  // Searched for on first need and then kept; a failed search is repeated at the next disconnect.
  if (!panel_) panel_ = engine().FindObjectOfType<SettingsPanel>(true);
  if (panel_) panel_->Setup(false);
}

}  // namespace cubedig
