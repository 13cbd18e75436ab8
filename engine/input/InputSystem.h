#pragma once
// Player 0's input: the numbered actions (InputActions.h) fed by keyboard,
// game controllers and virtual input; the pointer (the mouse) and touches;
// controller notices and vibration.
//
// Devices and virtual input write the same raw state, and BeginFrame turns
// it into this frame's answers, so windowed and headless runs behave alike.
// SDL events come through the EventPump (add the pump to the engine before
// this system so a frame sees the events that arrived before it).
//
// Coordinates: pointerPosition() and Touch::position are pixels of the
// drawable area with the origin at the TOP-LEFT corner, y growing down (as
// SDL and the UI see them). pointerPositionBottomLeft() and
// Touch::positionBottomLeft have the origin at the BOTTOM-LEFT corner, y
// growing up (y' = screen height - y), as Unity-style game code expects.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputBindings.h"

namespace engine {

class EventPump;
class InputSystem;

struct ControllerInfo {
  int id = 0;  // SDL joystick instance id (negative for virtual controllers)
  std::string name;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // 0 is the mouse (it counts as one touch while its left button is down);
  // touch-screen fingers count from 1.
  int fingerId = 0;
  Vec2 position{0.0f};            // top-left origin, pixels
  Vec2 positionBottomLeft{0.0f};  // bottom-left origin, pixels
  Vec2 deltaPosition{0.0f};       // since the last frame, top-left axes
  TouchPhase phase = TouchPhase::Began;
};

struct VibrationRequest {
  float lowFrequency = 0.0f;  // 0..1, the heavy motor
  float highFrequency = 0.0f;  // 0..1, the light motor
  float seconds = 0.0f;
  int64_t frame = 0;
};

// Input injected by headless runs, tests and the bot. It enters the same
// raw state as devices and takes effect at the next frame, as device events
// do.
class VirtualInput {
 public:
  explicit VirtualInput(InputSystem& input) : input_(input) {}
  // Axes 0 and 1; clamped to the unit circle. (0, 0) lets the devices speak.
  void SetStick(Vec2 direction);
  // Down next frame, held for that one frame, up the frame after.
  void Press(int action);
  void Hold(int action, bool held);
  // Top-left pixels.
  void MovePointer(Vec2 position);
  void PressPointer(Vec2 position, int button = 0);
  void ReleasePointer(int button = 0);
  // Down next frame at `position`, up the frame after.
  void ClickPointer(Vec2 position, int button = 0);
  void Scroll(Vec2 delta);
  // A controller that announces itself like a real one; returns its id.
  int ConnectController(const std::string& name);
  void DisconnectController(int id);
  // Raw keys, by position (SDL scancodes); the char forms take letters,
  // digits and the space. Press: down next frame, up the frame after. A
  // virtual key also feeds the actions bound to it, as a real one does.
  void PressKey(SDL_Scancode key);
  void PressKey(char key);
  void HoldKey(SDL_Scancode key, bool held);
  void HoldKey(char key, bool held);
  // Lets go of every virtual action, key, the stick and the pointer buttons.
  void ReleaseAll();

 private:
  InputSystem& input_;
};

// Everything the game can read of one frame's input, as BeginFrame left
// it: what a replay records and gives back instead of the devices.
struct FrameInput {
  struct State {
    bool held = false, down = false, up = false;
    bool operator==(const State&) const = default;
  };
  std::array<State, InputAction::Count> actions{};
  Vec2 stick{0.0f};
  std::array<State, 3> mouse{};
  Vec2 pointer{0.0f}, pointerDelta{0.0f}, scroll{0.0f};
  // Only the keys that are held or changed this frame, by scancode.
  std::vector<std::pair<int, State>> keys;
  std::vector<Touch> touches;
  int screenWidth = 1920, screenHeight = 1080;
};

class InputSystem : public EngineSystem {
 public:
  // `devices` opens SDL's game-controller support (windowed runs). With a
  // pump, SDL events reach HandleEvent.
  explicit InputSystem(EventPump* pump = nullptr, bool devices = false,
                       InputBindings bindings = InputBindings::Defaults());
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // ---- player 0
  float GetAxis(int action) const;
  bool GetButtonDown(int action) const;  // pressed this frame
  bool GetButton(int action) const;      // held
  bool GetButtonUp(int action) const;    // released this frame
  const InputBindings& bindings() const { return bindings_; }
  void SetBindings(InputBindings b) { bindings_ = std::move(b); }

  // ---- raw keys, for tools and debug keys that no action maps. By
  // position (SDL scancodes, named after the US layout); the char forms
  // take letters (either case), digits and the space, and are false for
  // anything else.
  bool GetKeyDown(SDL_Scancode key) const;  // pressed this frame
  bool GetKey(SDL_Scancode key) const;      // held
  bool GetKeyUp(SDL_Scancode key) const;    // released this frame
  bool GetKeyDown(char key) const { return GetKeyDown(ScancodeFor(key)); }
  bool GetKey(char key) const { return GetKey(ScancodeFor(key)); }
  bool GetKeyUp(char key) const { return GetKeyUp(ScancodeFor(key)); }
  // SDL_SCANCODE_UNKNOWN for characters without a key of their own.
  static SDL_Scancode ScancodeFor(char key);

  // ---- pointer (0 left, 1 right, 2 middle)
  Vec2 pointerPosition() const { return pointer_; }
  Vec2 pointerPositionBottomLeft() const { return {pointer_.x, static_cast<float>(screenHeight_) - pointer_.y}; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Wheel this frame: +y away from the user.
  Vec2 mouseScrollDelta() const { return scroll_; }

  // ---- touches, this frame
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // ---- controllers
  std::vector<ControllerInfo> controllers() const;
  Event<const ControllerInfo&> controllerConnected;
  // Raised just before a controller's state is dropped, while it is still
  // listed (a game pauses here).
  Event<const ControllerInfo&> controllerPreDisconnect;
  Event<const ControllerInfo&> controllerDisconnected;
  // Rumble on every connected controller; amplitudes 0..1.
  void Vibrate(float lowFrequency, float highFrequency, float seconds);
  void StopVibration();
  const std::vector<VibrationRequest>& vibrationRequests() const { return vibrations_; }

  VirtualInput& virtualInput() { return virtual_; }

  // This frame's input as the game reads it, and its replacement (after
  // BeginFrame, before anything reads it): how replays record and play.
  FrameInput CurrentFrame() const;
  void OverrideFrame(const FrameInput& frame);

  // Called at the end of every BeginFrame, before any other system reads
  // the frame (the interface's pointer handling comes next): a replay puts
  // its recorded frame in here.
  void SetAfterBeginFrame(std::function<void()> hook) { afterBeginFrame_ = std::move(hook); }

  // While `captured` answers true, mouse presses and the wheel belong to
  // something drawn over the game (the debug overlay) and do not reach it.
  void SetPointerCapture(std::function<bool()> captured) { pointerCaptured_ = std::move(captured); }

  // ---- plumbing
  void HandleEvent(const SDL_Event& e);
  void BeginFrame(Engine& engine) override;

 private:
  friend class VirtualInput;

  struct Edge {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    void Set(bool down) {
      if (down && !held) wentDown = true;
      if (!down && held) wentUp = true;
      held = down;
    }
    bool Seen() const { return held || wentDown; }
    void ClearEdges() { wentDown = wentUp = false; }
  };
  struct ActionState {
    bool held = false, down = false, up = false;
  };
  struct Controller {
    ControllerInfo info;
    SDL_GameController* handle = nullptr;
    std::array<Edge, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };
  struct Finger {
    int id = 0;
    Vec2 position{0.0f}, last{0.0f};
    bool began = false, ended = false;
  };

  bool ActionHeldRaw(int action, bool& tapped) const;
  Vec2 Stick() const;
  void AddController(int deviceIndex);
  void RemoveController(int id);
  Controller& ControllerFor(int id);
  Vec2 WindowToDrawable(uint32_t windowId, float x, float y) const;
  void ReleaseDevices();
  void BuildTouches();
  static bool Valid(int action) { return action >= 0 && action < InputAction::Count; }
  static bool ValidKey(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }

  InputBindings bindings_;
  bool devices_ = false;
  VirtualInput virtual_{*this};
  std::function<bool()> pointerCaptured_;
  std::function<void()> afterBeginFrame_;

  // raw state
  std::array<Edge, SDL_NUM_SCANCODES> keys_{};
  std::array<Edge, SDL_NUM_SCANCODES> virtualKeys_{};
  std::vector<SDL_Scancode> virtualKeyReleaseNext_;
  std::map<int, Controller> controllers_;
  std::array<Edge, InputAction::Count> virtualActions_{};
  std::vector<int> virtualReleaseNext_;
  Vec2 virtualStick_{0.0f};
  std::array<Edge, 3> mouse_{};
  std::vector<int> mouseReleaseNext_;
  Vec2 rawPointer_{0.0f};
  Vec2 rawScroll_{0.0f};
  std::map<int64_t, Finger> fingers_;
  int nextFingerId_ = 1;
  int nextVirtualController_ = -1;

  // this frame
  std::array<ActionState, InputAction::Count> actions_{};
  std::array<ActionState, SDL_NUM_SCANCODES> keyState_{};
  Vec2 stick_{0.0f};
  std::array<ActionState, 3> mouseState_{};
  Vec2 pointer_{0.0f}, pointerDelta_{0.0f}, scroll_{0.0f};
  Vec2 lastPointer_{0.0f};
  bool mouseTouchDown_ = false;
  std::vector<Touch> touches_;
  int screenWidth_ = 1920, screenHeight_ = 1080;
  int64_t frame_ = 0;
  std::vector<VibrationRequest> vibrations_;
};

}  // namespace engine
