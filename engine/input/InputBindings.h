#pragma once
// Which keys and controller controls feed each action. Keys are physical
// positions (scancodes), so WASD stays WASD on any layout.

#include <array>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "engine/input/InputActions.h"

namespace engine {

struct ActionBinding {
  std::vector<SDL_Scancode> keys;
  std::vector<SDL_GameControllerButton> buttons;
  // Analogue triggers count as held past `triggerThreshold`.
  std::vector<SDL_GameControllerAxis> triggers;
};

struct InputBindings {
  std::array<ActionBinding, InputAction::Count> actions;
  // The stick that feeds the axes Horizontal and Vertical.
  SDL_GameControllerAxis stickX = SDL_CONTROLLER_AXIS_LEFTX;
  SDL_GameControllerAxis stickY = SDL_CONTROLLER_AXIS_LEFTY;
  // Radial dead zone of the stick; deflection beyond it is rescaled to 0..1.
  float deadZone = 0.2f;
  float triggerThreshold = 0.5f;

  // The desktop defaults (docs/modules/input.md lists them).
  static InputBindings Defaults();
};

}  // namespace engine
