/*
 * Collects raw input from SDL events and from virtual input, and once a frame turns it into the
 * held, down and up answers that the game reads. HandleEvent and the VirtualInput methods write
 * the raw side: Edge records, pointer, wheel, sticks and fingers. BeginFrame compares that with
 * the previous frame's answers, builds the touches and then clears the edges, so input that
 * arrives after it counts for the next frame. The Get queries read just the finished frame, which
 * CurrentFrame can copy out and OverrideFrame can replace.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"

namespace engine {

// The pump's handler holds a plain pointer to this object, so the system has to stay alive for as
// long as the pump may deliver events. Without a pump, input comes from direct HandleEvent calls
// and virtual input.
InputSystem::InputSystem(EventPump* pump, bool devices, InputBindings bindings)
    : bindings_(std::move(bindings)), devices_(devices) {
  if (devices_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("input: no game controller support (") + SDL_GetError() + ")");
    // Clearing the flag makes HandleEvent ignore added devices and keeps the destructor from
    // quitting a subsystem that never started.
    devices_ = false;
  }
  // Controllers already plugged in announce themselves through
  // SDL_CONTROLLERDEVICEADDED once the pump runs.
  if (pump) pump->AddHandler([this](const SDL_Event& e) { HandleEvent(e); });
}

InputSystem::~InputSystem() {
  // Handles are closed before the subsystem that owns them is quit. Virtual controllers have a
  // null handle and are skipped.
  for (auto& [id, c] : controllers_)
    if (c.handle) SDL_GameControllerClose(c.handle);
  controllers_.clear();
  if (devices_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// ---------------------------------------------------------------- events

Vec2 InputSystem::WindowToDrawable(uint32_t windowId, float x, float y) const {
  // Mouse events are in window points; on high-density displays the
  // drawable has more pixels than the window has points.
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    // Example: a window of 800x600 points with a drawable of 1600x1200 pixels maps the point (100,
    // 50) to (200, 100). The drawable size is the one stored by the last BeginFrame or
    // OverrideFrame, and a window size of zero skips the division.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0)
      return {x * static_cast<float>(screenWidth_) / static_cast<float>(ww),
              y * static_cast<float>(screenHeight_) / static_cast<float>(wh)};
  }
  // With no window id, or an id SDL doesn't know, the point is taken to be in drawable pixels
  // already.
  return {x, y};
}

// Finds the record for an instance id or creates one without a handle. Button and axis events can
// therefore arrive before AddController has run, which later fills in the handle and keeps the
// state gathered so far.
InputSystem::Controller& InputSystem::ControllerFor(int id) {
  auto [it, added] = controllers_.try_emplace(id);
  if (added) {
    it->second.info.id = id;
    it->second.info.name = "controller " + std::to_string(id);
  }
  return it->second;
}

void InputSystem::AddController(int deviceIndex) {
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) {
    Log::Warning(std::string("input: cannot open controller ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  // The device index is good just for opening. Later events carry the instance id, so that is the
  // key of the map.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  // The count test comes first because operator[] would insert an empty record for an unknown id.
  if (controllers_.count(id) && controllers_[id].handle) {
    SDL_GameControllerClose(handle);  // already open: SDL reports present pads twice at start
    return;
  }
  Controller& c = ControllerFor(id);
  c.handle = handle;
  const char* name = SDL_GameControllerName(handle);
  c.info.name = name ? name : "controller";
  // Handlers get a copy, since one of them may remove this controller and leave the reference c
  // dangling.
  const ControllerInfo info = c.info;
  controllerConnected.Invoke(info);
}

// Serves real and virtual controllers alike. The info is copied before the first notice, because
// the last one is raised after the record is gone. An unknown id raises nothing.
void InputSystem::RemoveController(int id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  const ControllerInfo info = it->second.info;
  controllerPreDisconnect.Invoke(info);
  it = controllers_.find(id);  // a handler may have changed the list
  if (it != controllers_.end()) {
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
  }
  controllerDisconnected.Invoke(info);
}

// Set(false) leaves wentDown standing, so a key pressed and let go since the last frame still
// counts as a tap. Controllers and virtual keys and actions keep their state.
void InputSystem::ReleaseDevices() {
  for (Edge& k : keys_) k.Set(false);
  for (Edge& m : mouse_) m.Set(false);
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat that came after ReleaseDevices would otherwise press the key again.
      if (e.key.repeat) break;
      if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
        keys_[e.key.keysym.scancode].Set(e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
      rawPointer_ = WindowToDrawable(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // A release always gets through, so nothing stays held.
      if (e.type == SDL_MOUSEBUTTONDOWN && pointerCaptured_ && pointerCaptured_()) break;
      // SDL numbers the middle button 2 and the right one 3, while mouse_ has right at 1 and
      // middle at 2. Other buttons give -1: they still move the pointer but press nothing.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
            : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      rawPointer_ = WindowToDrawable(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (b >= 0) mouse_[b].Set(e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (pointerCaptured_ && pointerCaptured_()) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // Wheel events add up until BeginFrame takes the sum, so several notches within one frame
      // aren't lost.
      rawScroll_ += Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.5 on a drawable 1920 wide
      // becomes 960.
      const Vec2 p{e.tfinger.x * static_cast<float>(screenWidth_), e.tfinger.y * static_cast<float>(screenHeight_)};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        Finger f;
        // Our own ids count up from 1 and aren't reused, which keeps them apart from the mouse's
        // 0. SDL's finger id serves just as the map key.
        f.id = nextFingerId_++;
        f.position = f.last = p;
        f.began = true;
        fingers_[e.tfinger.fingerId] = f;
      } else if (it != fingers_.end()) {
        it->second.position = p;
        // The finger stays in the map until BuildTouches has reported its end. Motion or release
        // of an unknown finger is ignored.
        if (e.type == SDL_FINGERUP) it->second.ended = true;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id.
      if (devices_) AddController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        ControllerFor(e.cbutton.which).buttons[e.cbutton.button].Set(e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The axis range is -32768..32767, so the lowest value would come out slightly below -1
      // without the max.
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        ControllerFor(e.caxis.which).axes[e.caxis.axis] =
            std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never report: let go.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseDevices();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- frame

bool InputSystem::ActionHeldRaw(int action, bool& tapped) const {
  // The sources are combined with OR: an action stays held until the last key, button, trigger or
  // virtual hold lets go. The tapped result reports presses since the last frame, even those
  // already released. The action and the bound codes index arrays unchecked, so they must be in
  // range.
  const ActionBinding& b = bindings_.actions[action];
  bool held = false;
  tapped = false;
  auto take = [&](const Edge& e) {
    held |= e.held;
    tapped |= e.wentDown;
  };
  for (SDL_Scancode k : b.keys) {
    take(keys_[k]);
    take(virtualKeys_[k]);
  }
  for (const auto& [id, c] : controllers_) {
    for (SDL_GameControllerButton btn : b.buttons) take(c.buttons[btn]);
    // Triggers have no Edge, so a pull that starts and ends between two frames isn't seen. A value
    // equal to the threshold doesn't count as held.
    for (SDL_GameControllerAxis ax : b.triggers) held |= c.axes[ax] > bindings_.triggerThreshold;
  }
  take(virtualActions_[action]);
  return held;
}

// The source with the strongest deflection wins; sticks aren't added together. The virtual stick
// skips the dead zone and must be strictly stronger than the controllers to replace them.
Vec2 InputSystem::Stick() const {
  Vec2 best{0.0f};
  float bestLen = 0.0f;
  // The upper limit keeps the divisor 1 - dz below from reaching zero.
  const float dz = std::clamp(bindings_.deadZone, 0.0f, 0.95f);
  for (const auto& [id, c] : controllers_) {
    // SDL's y axis points down; ours points up.
    Vec2 v{c.axes[bindings_.stickX], -c.axes[bindings_.stickY]};
    float len = glm::length(v);
    if (len <= dz) continue;
    // With a dead zone of 0.2, a stick at (0.6, 0) has length 0.6 and scales to 0.4 / 0.8 = 0.5,
    // giving (0.5, 0). Corners longer than 1 are capped at 1. A length of zero was skipped above,
    // so the division by len is sound.
    const float scaled = std::min(1.0f, (len - dz) / (1.0f - dz));
    v *= scaled / len;
    if (scaled > bestLen) {
      best = v;
      bestLen = scaled;
    }
  }
  const float vl = glm::length(virtualStick_);
  if (vl > bestLen) best = virtualStick_;
  return best;
}

// Needs this frame's mouseState_, pointer_ and pointerDelta_, so BeginFrame calls it after setting
// them.
void InputSystem::BuildTouches() {
  touches_.clear();
  auto flip = [&](Vec2 p) { return Vec2{p.x, static_cast<float>(screenHeight_) - p.y}; };
  const ActionState& left = mouseState_[0];
  // On the frame of release held is already false, and testing up as well is what lets the Ended
  // touch be reported.
  if (left.held || left.down || left.up) {
    Touch t;
    t.fingerId = 0;
    t.position = pointer_;
    t.positionBottomLeft = flip(pointer_);
    // The pointer may have travelled to this spot before the press, and that motion isn't part of
    // the touch.
    t.deltaPosition = left.down ? Vec2{0.0f} : pointerDelta_;
    t.phase = left.down ? TouchPhase::Began
            : left.up   ? TouchPhase::Ended
            : (pointerDelta_ != Vec2{0.0f} ? TouchPhase::Moved : TouchPhase::Stationary);
    touches_.push_back(t);
  }
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.positionBottomLeft = flip(f.position);
    t.deltaPosition = f.began ? Vec2{0.0f} : f.position - f.last;
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = t.deltaPosition != Vec2{0.0f} ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
    // A finger that came and went within one frame ends on the next one.
    const bool done = f.ended && !f.began;
    f.began = false;
    f.last = f.position;
    it = done ? fingers_.erase(it) : std::next(it);
  }
}

void InputSystem::BeginFrame(Engine& engine) {
  ++frame_;
  // Mouse and finger events that arrive before the next frame are scaled with this size too.
  screenWidth_ = engine.screen().width();
  screenHeight_ = engine.screen().height();

  // A Press is let go in the same BeginFrame that reports it. Its wentDown flag makes the action
  // read as down now; ClearEdges then drops the flag, so the next frame reads up. Keys and clicks
  // work the same way, and these releases must come before the states are computed.
  for (int a : virtualReleaseNext_) virtualActions_[a].Set(false);
  virtualReleaseNext_.clear();
  for (SDL_Scancode k : virtualKeyReleaseNext_) virtualKeys_[k].Set(false);
  virtualKeyReleaseNext_.clear();
  for (int b : mouseReleaseNext_) mouse_[b].Set(false);
  mouseReleaseNext_.clear();

  for (int a = 0; a < InputAction::Count; ++a) {
    if (InputAction::IsAxis(a)) continue;
    bool tapped = false;
    // A tap counts as held for one frame. Pressed and released before frame N, the action is down
    // in N and up in N+1.
    const bool held = ActionHeldRaw(a, tapped) || tapped;
    ActionState& s = actions_[a];
    // Both edges compare with last frame's held, so held is assigned last. An action released and
    // pressed again between two frames stays held and shows neither edge.
    s.down = held && !s.held;
    s.up = !held && s.held;
    s.held = held;
  }
  stick_ = Stick();

  for (size_t k = 0; k < keyState_.size(); ++k) {
    // Real and virtual keys share one answer, so letting go of one while the other is held gives
    // no up.
    const bool held = keys_[k].Seen() || virtualKeys_[k].Seen();
    ActionState& s = keyState_[k];
    s.down = held && !s.held;
    s.up = !held && s.held;
    s.held = held;
  }

  for (int b = 0; b < 3; ++b) {
    const bool held = mouse_[b].Seen();
    ActionState& s = mouseState_[b];
    s.down = held && !s.held;
    s.up = !held && s.held;
    s.held = held;
  }
  // The delta spans the whole frame, however many motion events arrived, and must be taken before
  // lastPointer_ moves on.
  pointerDelta_ = rawPointer_ - lastPointer_;
  pointer_ = lastPointer_ = rawPointer_;
  scroll_ = rawScroll_;
  rawScroll_ = Vec2{0.0f};
  BuildTouches();

  // Edges have been read; a press that was released within the frame is
  // released for good next frame.
  for (Edge& k : keys_) k.ClearEdges();
  for (auto& [id, c] : controllers_)
    for (Edge& b : c.buttons) b.ClearEdges();
  for (Edge& v : virtualActions_) v.ClearEdges();
  for (Edge& v : virtualKeys_) v.ClearEdges();
  for (Edge& m : mouse_) m.ClearEdges();
  // The hook runs last, so a frame it puts in isn't overwritten. Virtual input sent from the hook
  // keeps its edges and takes effect next frame.
  if (afterBeginFrame_) afterBeginFrame_();
}

FrameInput InputSystem::CurrentFrame() const {
  FrameInput f;
  auto put = [](const ActionState& a) { return FrameInput::State{a.held, a.down, a.up}; };
  for (int a = 0; a < InputAction::Count; ++a) f.actions[a] = put(actions_[a]);
  f.stick = stick_;
  for (int b = 0; b < 3; ++b) f.mouse[b] = put(mouseState_[b]);
  f.pointer = pointer_;
  f.pointerDelta = pointerDelta_;
  f.scroll = scroll_;
  for (size_t k = 0; k < keyState_.size(); ++k)
    if (keyState_[k].held || keyState_[k].down || keyState_[k].up) f.keys.emplace_back(static_cast<int>(k), put(keyState_[k]));
  f.touches = touches_;
  f.screenWidth = screenWidth_;
  f.screenHeight = screenHeight_;
  return f;
}

// Replaces the answers but leaves the raw state alone. The next BeginFrame takes its edges against
// the held flags set here, and its pointer delta starts from the pointer given here.
void InputSystem::OverrideFrame(const FrameInput& f) {
  auto get = [](const FrameInput::State& s) { return ActionState{s.held, s.down, s.up}; };
  for (int a = 0; a < InputAction::Count; ++a) actions_[a] = get(f.actions[a]);
  stick_ = f.stick;
  for (int b = 0; b < 3; ++b) mouseState_[b] = get(f.mouse[b]);
  pointer_ = lastPointer_ = f.pointer;
  pointerDelta_ = f.pointerDelta;
  scroll_ = f.scroll;
  // The frame lists just the keys that are held or changed, so a key missing from it must read as
  // idle.
  keyState_.fill(ActionState{});
  for (const auto& [k, st] : f.keys)
    if (k >= 0 && static_cast<size_t>(k) < keyState_.size()) keyState_[static_cast<size_t>(k)] = get(st);
  touches_ = f.touches;
  screenWidth_ = f.screenWidth;
  screenHeight_ = f.screenHeight;
}

// ---------------------------------------------------------------- queries

float InputSystem::GetAxis(int action) const {
  // The axes come from the combined stick; their entries in actions_ aren't consulted. An action
  // out of range gives 0.
  if (action == InputAction::Horizontal) return stick_.x;
  if (action == InputAction::Vertical) return stick_.y;
  // A button read as an axis: 1 while held, as input maps do.
  return Valid(action) && actions_[action].held ? 1.0f : 0.0f;
}

bool InputSystem::GetButtonDown(int action) const { return Valid(action) && actions_[action].down; }
bool InputSystem::GetButton(int action) const { return Valid(action) && actions_[action].held; }
bool InputSystem::GetButtonUp(int action) const { return Valid(action) && actions_[action].up; }

bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseState_[b].down; }
bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseState_[b].held; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseState_[b].up; }

// ValidKey rejects SDL_SCANCODE_UNKNOWN, which is how the char forms answer false for a character
// without a key.
bool InputSystem::GetKeyDown(SDL_Scancode k) const { return ValidKey(k) && keyState_[k].down; }
bool InputSystem::GetKey(SDL_Scancode k) const { return ValidKey(k) && keyState_[k].held; }
bool InputSystem::GetKeyUp(SDL_Scancode k) const { return ValidKey(k) && keyState_[k].up; }

// Letters map by offset: 'c' and 'C' both give SDL_SCANCODE_A + 2. The result is a key position,
// not the character that the user's layout prints there.
SDL_Scancode InputSystem::ScancodeFor(char key) {
  // SDL numbers the letter keys A..Z and the digit keys 1..9 then 0.
  if (key >= 'a' && key <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
  if (key >= 'A' && key <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'A'));
  if (key >= '1' && key <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
  if (key == '0') return SDL_SCANCODE_0;
  if (key == ' ') return SDL_SCANCODE_SPACE;
  return SDL_SCANCODE_UNKNOWN;
}

std::vector<ControllerInfo> InputSystem::controllers() const {
  std::vector<ControllerInfo> out;
  for (const auto& [id, c] : controllers_) out.push_back(c.info);
  return out;
}

void InputSystem::Vibrate(float lowFrequency, float highFrequency, float seconds) {
  // NaN would pass through clamp, so values that aren't finite become 0 first, infinity included.
  // Example: (0.5, 2, 60) becomes 0.5, 1 and 10, sent to SDL as 32767, 65535 and 10000
  // milliseconds.
  const float lo = std::clamp(std::isfinite(lowFrequency) ? lowFrequency : 0.0f, 0.0f, 1.0f);
  const float hi = std::clamp(std::isfinite(highFrequency) ? highFrequency : 0.0f, 0.0f, 1.0f);
  const float s = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, 10.0f);
  // The request is recorded even when no controller is there to rumble.
  vibrations_.push_back({lo, hi, s, frame_});
  if (vibrations_.size() > 256) vibrations_.erase(vibrations_.begin());  // a record for tests, not a log
  for (auto& [id, c] : controllers_)
    if (c.handle)
      SDL_GameControllerRumble(c.handle, static_cast<uint16_t>(lo * 65535.0f), static_cast<uint16_t>(hi * 65535.0f),
                               static_cast<uint32_t>(s * 1000.0f));
}

// A new rumble replaces the running one in SDL, so zero strength stops it. This also adds a record
// of zeros.
void InputSystem::StopVibration() { Vibrate(0.0f, 0.0f, 0.0f); }

// ---------------------------------------------------------------- virtual

void VirtualInput::SetStick(Vec2 d) {
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) d = Vec2{0.0f};
  const float len = glm::length(d);
  // Example: (3, 4) has length 5 and becomes (0.6, 0.8). The value stays until it is set again or
  // ReleaseAll clears it.
  input_.virtualStick_ = len > 1.0f ? d / len : d;
}

void VirtualInput::Press(int action) {
  if (!InputSystem::Valid(action) || InputAction::IsAxis(action)) {
    Log::Error("VirtualInput::Press: " + std::to_string(action) + " is not a button action (2..12)");
    return;
  }
  input_.virtualActions_[action].Set(true);
  // Set makes no edge when the action is already held. The flag then keeps it held through the
  // next frame, although the queued release clears held at that frame's start.
  input_.virtualActions_[action].wentDown = true;
  input_.virtualReleaseNext_.push_back(action);
}

void VirtualInput::Hold(int action, bool held) {
  if (!InputSystem::Valid(action) || InputAction::IsAxis(action)) {
    Log::Error("VirtualInput::Hold: " + std::to_string(action) + " is not a button action (2..12)");
    return;
  }
  // Holding and letting go before the next frame still reads as a tap, since Set has latched
  // wentDown.
  input_.virtualActions_[action].Set(held);
}

void VirtualInput::MovePointer(Vec2 p) { input_.rawPointer_ = p; }

void VirtualInput::PressPointer(Vec2 p, int button) {
  if (button < 0 || button > 2) return;
  input_.rawPointer_ = p;
  // This is the same state the real mouse writes, so a loss of window focus lets go of it too. The
  // pointer capture isn't asked here.
  input_.mouse_[button].Set(true);
}

void VirtualInput::ReleasePointer(int button) {
  if (button < 0 || button > 2) return;
  input_.mouse_[button].Set(false);
}

void VirtualInput::ClickPointer(Vec2 p, int button) {
  if (button < 0 || button > 2) return;
  input_.rawPointer_ = p;
  input_.mouse_[button].Set(true);
  input_.mouse_[button].wentDown = true;
  input_.mouseReleaseNext_.push_back(button);
}

void VirtualInput::Scroll(Vec2 delta) { input_.rawScroll_ += delta; }

int VirtualInput::ConnectController(const std::string& name) {
  // Ids run -1, -2 and so on, clear of SDL's instance ids, which aren't negative. The record has
  // no handle, so it is neither rumbled nor closed.
  const int id = input_.nextVirtualController_--;
  InputSystem::Controller& c = input_.ControllerFor(id);
  c.info.name = name;
  const ControllerInfo info = c.info;
  input_.controllerConnected.Invoke(info);
  return id;
}

void VirtualInput::DisconnectController(int id) { input_.RemoveController(id); }

void VirtualInput::PressKey(SDL_Scancode key) {
  if (!InputSystem::ValidKey(key)) {
    Log::Error("VirtualInput::PressKey: " + std::to_string(static_cast<int>(key)) + " is not a key");
    return;
  }
  input_.virtualKeys_[key].Set(true);
  input_.virtualKeys_[key].wentDown = true;
  input_.virtualKeyReleaseNext_.push_back(key);
}

void VirtualInput::HoldKey(SDL_Scancode key, bool held) {
  if (!InputSystem::ValidKey(key)) {
    Log::Error("VirtualInput::HoldKey: " + std::to_string(static_cast<int>(key)) + " is not a key");
    return;
  }
  input_.virtualKeys_[key].Set(held);
}

void VirtualInput::PressKey(char key) {
  const SDL_Scancode k = InputSystem::ScancodeFor(key);
  if (k == SDL_SCANCODE_UNKNOWN) {
    Log::Error(std::string("VirtualInput::PressKey: no key for the character '") + key + "'");
    return;
  }
  PressKey(k);
}

void VirtualInput::HoldKey(char key, bool held) {
  const SDL_Scancode k = InputSystem::ScancodeFor(key);
  if (k == SDL_SCANCODE_UNKNOWN) {
    Log::Error(std::string("VirtualInput::HoldKey: no key for the character '") + key + "'");
    return;
  }
  HoldKey(k, held);
}

// The pointer buttons are shared with the real mouse, so a button held there is let go as well;
// real keys and controllers aren't touched. A press not yet read by BeginFrame still shows for one
// frame.
void VirtualInput::ReleaseAll() {
  for (auto& a : input_.virtualActions_) a.Set(false);
  for (auto& k : input_.virtualKeys_) k.Set(false);
  input_.virtualStick_ = Vec2{0.0f};
  for (auto& m : input_.mouse_) m.Set(false);
}

}  // namespace engine
