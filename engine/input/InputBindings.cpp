#include "engine/input/InputBindings.h"

namespace engine {

InputBindings InputBindings::Defaults() {
  using namespace InputAction;
  InputBindings b;
  auto& a = b.actions;
  // The stick alone drives the axes; keys and the d-pad drive the four
  // direction actions. Feeding both from one control would move a menu
  // focus twice for one press.
  a[Action] = {{SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}, {SDL_CONTROLLER_BUTTON_A}, {}};
  a[Back] = {{SDL_SCANCODE_BACKSPACE}, {SDL_CONTROLLER_BUTTON_B}, {}};
  a[Left] = {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {}};
  a[Right] = {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {}};
  a[Up] = {{SDL_SCANCODE_UP, SDL_SCANCODE_W}, {SDL_CONTROLLER_BUTTON_DPAD_UP}, {}};
  a[Down] = {{SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {}};
  a[Y] = {{SDL_SCANCODE_F}, {SDL_CONTROLLER_BUTTON_Y}, {}};
  a[X] = {{SDL_SCANCODE_X}, {SDL_CONTROLLER_BUTTON_X}, {}};
  a[RTrigger] = {{SDL_SCANCODE_E}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT}};
  a[LTrigger] = {{SDL_SCANCODE_Q}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT}};
  a[Plus] = {{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}, {SDL_CONTROLLER_BUTTON_START}, {}};
  return b;
}

}  // namespace engine
