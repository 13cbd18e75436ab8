#pragma once
// Pauses a run when a controller is about to disconnect, by opening the
// settings panel as the pause menu.

#include "engine/core/Engine.h"

namespace engine {
class InputSystem;
struct ControllerInfo;
}  // namespace engine

namespace cubedig {

class SettingsPanel;

class SteamOverlayHandler : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void OnControllerAboutToDisconnect();

 private:
  engine::Ref<SettingsPanel> panel_;
  engine::InputSystem* input_ = nullptr;
  engine::EventToken token_ = 0;
};

}  // namespace cubedig
