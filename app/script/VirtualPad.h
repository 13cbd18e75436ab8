#pragma once
// A game controller that exists only inside the process: SDL's virtual
// joystick, announced to the game like a pad plugged in, so a scenario
// plays through exactly the path a real controller takes (device events,
// the controller mapping, the input system's bindings) and sees the
// rumble the game asks of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct _SDL_Joystick;

namespace cubedig::script {

class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // False with the reason when SDL cannot give the process a virtual pad
  // (no joystick support, or no game controller subsystem running: the
  // game runs headless).
  bool Connect(std::string& error);
  void Disconnect();
  bool connected() const { return joystick_ != nullptr; }

  // Button and axis indices are SDL's game controller ones; axes take
  // -1..1 (triggers 0..1).
  void SetButton(int button, bool down);
  void SetAxis(int axis, double value);

  // Rumble requests with any strength since the pad connected.
  int rumbles() const { return rumbles_; }

  static std::optional<int> ButtonByName(std::string_view name);
  static std::optional<int> AxisByName(std::string_view name);
  static std::string ButtonNames();
  static std::string AxisNames();

 private:
  static int Rumble(void* self, uint16_t low, uint16_t high);

  _SDL_Joystick* joystick_ = nullptr;
  int32_t instance_ = -1;
  int rumbles_ = 0;
};

}  // namespace cubedig::script
