#include "app/script/VirtualPad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace cubedig::script {
namespace {

// In SDL's game controller order, so a name's index is the button itself.
constexpr std::array<const char*, SDL_CONTROLLER_BUTTON_MAX> kButtons = {
    "a",          "b",         "x",           "y",      "back",   "guide",   "start",    "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1",
    "paddle1",    "paddle2",   "paddle3",     "paddle4", "touchpad"};
constexpr std::array<const char*, SDL_CONTROLLER_AXIS_MAX> kAxes = {"leftx",  "lefty",       "rightx",
                                                                   "righty", "lefttrigger", "righttrigger"};

template <size_t N>
std::optional<int> Find(const std::array<const char*, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

template <size_t N>
std::string Join(const std::array<const char*, N>& names) {
  std::string out;
  for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

}  // namespace

VirtualPad::~VirtualPad() { Disconnect(); }

int VirtualPad::Rumble(void* self, uint16_t low, uint16_t high) {
  if (low || high) ++static_cast<VirtualPad*>(self)->rumbles_;
  return 0;
}

bool VirtualPad::Connect(std::string& error) {
  if (joystick_) return true;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    error = "the game runs without controller support (a pad needs a window: run without --headless)";
    return false;
  }
  // SDL drops controller input while the window lacks focus, so a player
  // who switched away is not steering; a scenario drives the game whatever
  // else is on the screen (other windows of a test run, say).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = "scenario pad";
  desc.userdata = this;
  desc.Rumble = &VirtualPad::Rumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error = std::string("SDL cannot attach a virtual controller: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) {
    error = std::string("SDL cannot open the virtual controller: ") + SDL_GetError();
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  instance_ = SDL_JoystickInstanceID(joystick_);
  rumbles_ = 0;
  // A trigger's resting raw value is the bottom of its range; SDL's zero
  // would read as a trigger held halfway.
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0);
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0);
  return true;
}

void VirtualPad::Disconnect() {
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // Device indices shift as pads come and go; the instance id does not.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  instance_ = -1;
}

void VirtualPad::SetButton(int button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::SetAxis(int axis, double value) {
  if (!joystick_) return;
  const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  const double v = std::clamp(value, trigger ? 0.0 : -1.0, 1.0);
  const long raw = trigger ? std::lround(v * 65535.0 - 32768.0) : std::lround(v * 32767.0);
  SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<int16_t>(raw));
}

std::optional<int> VirtualPad::ButtonByName(std::string_view name) { return Find(kButtons, name); }
std::optional<int> VirtualPad::AxisByName(std::string_view name) { return Find(kAxes, name); }
std::string VirtualPad::ButtonNames() { return Join(kButtons); }
std::string VirtualPad::AxisNames() { return Join(kAxes); }

}  // namespace cubedig::script
