/*
 * Checks that key, mouse, touch and controller events, and virtual input, come out as the right
 * actions, axes, pointer and touches frame by frame. Helpers build bare SDL events, which the
 * fixture hands straight to the input system; a tick then turns what has arrived into the state
 * that queries read. Most tests therefore send, run a frame and compare, often through a
 * three-letter string for down, held and up. The last test takes the longer way through SDL's own
 * queue and the event pump.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/EventPump.h"

namespace engine {
namespace {

using namespace InputAction;
constexpr float kDt = 1.0f / 60.0f;

// Only the scancode, the physical key position, is filled in; the layout-dependent key code stays
// zero.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The id stands for the controller's instance, so events with the same id build up the state of
// one pad.
SDL_Event PadButton(int id, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = id;
  e.cbutton.button = static_cast<uint8_t>(b);
  return e;
}

// Takes -1 to 1 and scales it to SDL's 16-bit range; 0.6 becomes 19660, so values read back are
// slightly rounded.
SDL_Event PadAxis(int id, SDL_GameControllerAxis a, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = id;
  e.caxis.axis = static_cast<uint8_t>(a);
  e.caxis.value = static_cast<int16_t>(value * 32767.0f);
  return e;
}

SDL_Event Mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

// Positions are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Raw keys: down / held / up this frame.
std::string KeyState(const InputSystem& input, SDL_Scancode k) {
  return std::string(input.GetKeyDown(k) ? "D" : "-") + (input.GetKey(k) ? "H" : "-") + (input.GetKeyUp(k) ? "U" : "-");
}

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest() : input(engine.AddSystem<InputSystem>()) {}
  // Sent events show up in the queries after this tick, so a test calls it between sending and
  // checking.
  void Frame() { engine.Tick(kDt); }
  void Send(const SDL_Event& e) { input.HandleEvent(e); }
  // down / held / up of an action this frame, as a three-letter string.
  std::string State(int action) const {
    return std::string(input.GetButtonDown(action) ? "D" : "-") + (input.GetButton(action) ? "H" : "-") +
           (input.GetButtonUp(action) ? "U" : "-");
  }
  // Must stay declared before input, whose initialiser adds the system to it.
  Engine engine;
  InputSystem& input;
};

TEST_F(InputSystemTest, DefaultKeysAndButtonsFeedTheirActions) {
  // A row pairs an action with one key and one controller button. An action with several keys
  // takes several rows.
  struct Case {
    int action;
    SDL_Scancode key;
    SDL_GameControllerButton button;
  } cases[] = {
      {Action, SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A},
      {Action, SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A},
      {Back, SDL_SCANCODE_BACKSPACE, SDL_CONTROLLER_BUTTON_B},
      {Left, SDL_SCANCODE_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {Left, SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {Right, SDL_SCANCODE_D, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {Up, SDL_SCANCODE_W, SDL_CONTROLLER_BUTTON_DPAD_UP},
      {Down, SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {Y, SDL_SCANCODE_F, SDL_CONTROLLER_BUTTON_Y},
      {X, SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_X},
      {RTrigger, SDL_SCANCODE_E, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {LTrigger, SDL_SCANCODE_Q, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {Plus, SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Send(Key(c.key, true));
    Frame();
    EXPECT_EQ(State(c.action), "DH-");
    // Starts at Action to pass over the axes; button actions run from 2 to 12.
    for (int other = Action; other < Count; ++other)
      if (other != c.action) {
        EXPECT_FALSE(input.GetButton(other)) << "key also fed action " << other;
      }
    // The key is let go before the controller's turn, or its button would join a held action and
    // give no new press.
    Send(Key(c.key, false));
    Frame();
    EXPECT_EQ(State(c.action), "--U");

    // No connection event was sent for id 7: button events alone are enough to feed actions.
    Send(PadButton(7, c.button, true));
    Frame();
    EXPECT_EQ(State(c.action), "DH-");
    Send(PadButton(7, c.button, false));
    Frame();
    EXPECT_EQ(State(c.action), "--U");
  }
}

TEST_F(InputSystemTest, PressedIsOneFrameHeldLastsAndRepeatsAreIgnored) {
  Send(Key(SDL_SCANCODE_RIGHT, true));
  Frame();
  EXPECT_EQ(State(Right), "DH-");
  // The system repeats a held key as further down events; counting them would give a second press.
  Send(Key(SDL_SCANCODE_RIGHT, true, /*repeat=*/true));
  Frame();
  EXPECT_EQ(State(Right), "-H-");
  Frame();
  EXPECT_EQ(State(Right), "-H-");
  // A second key on the same action while the first is held: no new press,
  // and letting one go keeps the action held.
  Send(Key(SDL_SCANCODE_D, true));
  Frame();
  EXPECT_EQ(State(Right), "-H-");
  // The action stays held while either key is down, so this release must not report an up.
  Send(Key(SDL_SCANCODE_RIGHT, false));
  Frame();
  EXPECT_EQ(State(Right), "-H-");
  Send(Key(SDL_SCANCODE_D, false));
  Frame();
  EXPECT_EQ(State(Right), "--U");
  Frame();
  EXPECT_EQ(State(Right), "---");
}

TEST_F(InputSystemTest, TapWithinOneFrameIsStillAPress) {
  Send(Key(SDL_SCANCODE_SPACE, true));
  // Both events arrive before the tick. The press is reported now and the release put off to the
  // next frame, or a quick tap would vanish.
  Send(Key(SDL_SCANCODE_SPACE, false));
  Frame();
  EXPECT_EQ(State(Action), "DH-");
  Frame();
  EXPECT_EQ(State(Action), "--U");
}

TEST_F(InputSystemTest, StickFeedsAxesWithDeadZoneAndUpIsPositive) {
  struct Case {
    float x, y;  // as SDL reports them (y down)
    float h, v;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f}, {0.15f, 0.0f, 0.0f, 0.0f},  {1.0f, 0.0f, 1.0f, 0.0f},
      {-1.0f, 0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, -1.0f},
      {0.6f, 0.0f, 0.5f, 0.0f},  // (0.6 - 0.2) / 0.8
  };
  // Both axes are sent in every case because the pad keeps its last values from one case to the
  // next.
  for (const Case& c : cases) {
    Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.x));
    // The dead zone is 0.2, so 0.15 gives 0. The rest is stretched so that a full push still gives
    // (1 - 0.2) / 0.8 = 1.
    Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, c.y));
    Frame();
    EXPECT_NEAR(input.GetAxis(Horizontal), c.h, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(input.GetAxis(Vertical), c.v, 1e-3f) << c.x << "," << c.y;
  }
  // Only the stick: directions and the d-pad leave the axes alone.
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0.0f));
  Send(Key(SDL_SCANCODE_RIGHT, true));
  Send(PadButton(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  Frame();
  // Compared exactly, since a stick at rest inside the dead zone gives a true zero.
  EXPECT_EQ(input.GetAxis(Horizontal), 0.0f);
  EXPECT_EQ(input.GetAxis(Vertical), 0.0f);
}

TEST_F(InputSystemTest, TriggersPressPastHalfway) {
  // The trigger acts as a button with its threshold between the two values tried, 0.4 and 0.8.
  Send(PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f));
  Frame();
  EXPECT_EQ(State(RTrigger), "---");
  Send(PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
  Frame();
  EXPECT_EQ(State(RTrigger), "DH-");
  Send(PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
  Frame();
  EXPECT_EQ(State(RTrigger), "--U");
}

// The same sequence from a device and from virtual input gives the same
// answers frame by frame.
TEST_F(InputSystemTest, VirtualInputAnswersLikeADevice) {
  std::vector<std::string> device, virt;
  // Joins two action states and the axis value into one string per frame, so whole runs can be
  // compared at once.
  auto record = [&](std::vector<std::string>& out) {
    out.push_back(State(Action) + State(Right) + " " + std::to_string(input.GetAxis(Horizontal)));
  };
  // Device: tap Action, hold Right for two frames, push the stick right.
  Send(Key(SDL_SCANCODE_SPACE, true));
  Send(Key(SDL_SCANCODE_SPACE, false));
  Send(Key(SDL_SCANCODE_D, true));
  Frame();
  record(device);
  Send(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
  Frame();
  record(device);
  Send(Key(SDL_SCANCODE_D, false));
  Send(PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
  Frame();
  record(device);
  // A fourth frame with nothing sent brings all back to rest, so the virtual run starts from the
  // same state.
  Frame();
  record(device);

  VirtualInput& v = input.virtualInput();
  // Stands for the down and up pair sent above: a press that lasts one frame.
  v.Press(Action);
  v.Hold(Right, true);
  Frame();
  record(virt);
  v.SetStick({1.0f, 0.0f});
  Frame();
  record(virt);
  v.Hold(Right, false);
  v.SetStick({0.0f, 0.0f});
  Frame();
  record(virt);
  Frame();
  record(virt);

  EXPECT_EQ(device, virt);
  // Fixed strings as well, because two runs that were wrong in the same way would still be equal.
  EXPECT_EQ(device[0], "DH-DH- 0.000000");
  EXPECT_EQ(device[1], "--U-H- 1.000000");
}

TEST_F(InputSystemTest, VirtualStickIsClampedToTheUnitCircle) {
  // The length is 5, so the stick becomes (0.6, 0.8): the direction is kept and the length cut to
  // 1.
  input.virtualInput().SetStick({3.0f, 4.0f});
  Frame();
  EXPECT_NEAR(input.GetAxis(Horizontal), 0.6f, 1e-5f);
  EXPECT_NEAR(input.GetAxis(Vertical), 0.8f, 1e-5f);
  LogCapture log;
  // An axis is not a button, so the call is refused with an error.
  input.virtualInput().Press(Horizontal);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput::Press: 0 is not a button action (2..12)"));
}

TEST_F(InputSystemTest, PointerInBothOriginsWithButtonsAndWheel) {
  Send(Mouse(SDL_MOUSEMOTION, 300, 100));
  Frame();
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 100));
  EXPECT_EQ(input.pointerPositionBottomLeft(), Vec2(300, 980)) << "1080 - 100 on the virtual 1920 x 1080 screen";
  // SDL numbers the right button 3, while the queries below use 1 for right and 0 for left.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 310, 110, SDL_BUTTON_RIGHT));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the fractional wheel field is set, so the scroll value has to be read from there.
  wheel.wheel.preciseY = 1.0f;
  Send(wheel);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  // No motion event was sent: the position carried by the button event moves the pointer from
  // (300, 100) to (310, 110).
  EXPECT_EQ(input.pointerDelta(), Vec2(10, 10));
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 1));
  // Down and scroll belong to a single frame and clear here, while held lasts until the release.
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
  Send(Mouse(SDL_MOUSEBUTTONUP, 310, 110, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(1));

  // A virtual click at a screen point.
  input.virtualInput().ClickPointer({50, 60});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.pointerPosition(), Vec2(50, 60));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, MouseCountsAsOneTouchAndFingersFollow) {
  // Writes each touch as its id and a letter picked by the phase's numeric value, so the order of
  // the letters must match the order of the enum.
  auto phases = [&] {
    std::string s;
    for (const Touch& t : input.touches())
      s += std::to_string(t.fingerId) + "BMSEC"[static_cast<int>(t.phase)] + " ";
    return s;
  };
  input.virtualInput().PressPointer({100, 200});
  Frame();
  // The mouse takes touch id 0; fingers are numbered from 1.
  EXPECT_EQ(phases(), "0B ");
  // Measured from the bottom of the 1080-high virtual screen: 1080 - 200 = 880.
  EXPECT_EQ(input.touches()[0].positionBottomLeft, Vec2(100, 880));
  input.virtualInput().MovePointer({120, 200});
  Frame();
  EXPECT_EQ(phases(), "0M ");
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(20, 0));
  // No movement in this frame, so the touch is reported as stationary and not as moved.
  Frame();
  EXPECT_EQ(phases(), "0S ");
  input.virtualInput().ReleasePointer();
  Frame();
  EXPECT_EQ(phases(), "0E ");
  // An ended touch stays listed for one frame and is gone in the next.
  Frame();
  EXPECT_EQ(input.touchCount(), 0);

  // SDL's id 77 becomes 1, and the fractions become 0.5 * 1920 = 960 and 0.25 * 1080 = 270.
  Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Frame();
  EXPECT_EQ(phases(), "1B ");
  EXPECT_EQ(input.touches()[0].position, Vec2(960, 270));
  Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERUP, 78, 0.1f, 0.1f));  // a quick tap
  Frame();
  EXPECT_EQ(phases(), "1M 2B ");
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Frame();
  // Finger 1 lifted in this frame; finger 2 lifted in the one before, but its end was held back so
  // that its beginning could be seen.
  EXPECT_EQ(phases(), "1E 2E ");
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, ControllerNoticesComeInOrderAndReleaseItsButtons) {
  std::vector<std::string> log;
  input.controllerConnected.Subscribe([&](const ControllerInfo& c) { log.push_back("connected " + c.name); });
  // Records the length of the list at the moment of the notice: the pad is still in it here and
  // gone in the later one.
  input.controllerPreDisconnect.Subscribe([&](const ControllerInfo& c) {
    log.push_back("about to disconnect " + c.name + " listed=" + std::to_string(input.controllers().size()));
  });
  input.controllerDisconnected.Subscribe([&](const ControllerInfo& c) {
    log.push_back("disconnected " + c.name + " listed=" + std::to_string(input.controllers().size()));
  });
  const int id = input.virtualInput().ConnectController("Pad");
  Send(PadButton(id, SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  EXPECT_EQ(State(Action), "DH-");

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = id;
  // No button-up event is sent, so the release has to come from the removal itself.
  Send(removed);
  Frame();
  EXPECT_EQ(State(Action), "--U") << "a vanished controller lets go of its buttons";
  EXPECT_EQ(log, (std::vector<std::string>{"connected Pad", "about to disconnect Pad listed=1",
                                           "disconnected Pad listed=0"}));
}

TEST_F(InputSystemTest, LosingFocusReleasesKeys) {
  Send(Key(SDL_SCANCODE_W, true));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up is sent here either. Without the release the key would stay held if it was let go
  // while another window had the focus.
  Send(focus);
  Frame();
  EXPECT_EQ(State(Up), "--U");
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_W), "--U");
}

TEST_F(InputSystemTest, RawKeysFromDevicesAndVirtualInputAnswerAlike) {
  // Device: press, repeat, release; a tap inside one frame still counts.
  Send(Key(SDL_SCANCODE_L, true));
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_L), "DH-");
  // Letters name a key, so both cases give the same answer whether or not shift is down.
  EXPECT_TRUE(input.GetKeyDown('l'));
  EXPECT_TRUE(input.GetKeyDown('L'));
  EXPECT_FALSE(input.GetKeyDown('O'));
  Send(Key(SDL_SCANCODE_L, true, /*repeat=*/true));
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_L), "-H-");
  Send(Key(SDL_SCANCODE_L, false));
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_L), "--U");
  Send(Key(SDL_SCANCODE_O, true));
  Send(Key(SDL_SCANCODE_O, false));
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_O), "DH-");
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_O), "--U");

  // Virtual: a press lasts one frame, a hold until let go.
  VirtualInput& v = input.virtualInput();
  v.PressKey('O');
  EXPECT_FALSE(input.GetKeyDown('O')) << "takes effect at the next frame";
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_O), "DH-");
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_O), "--U");
  // F1 has no character, so it is named by its scancode.
  v.HoldKey(SDL_SCANCODE_F1, true);
  Frame();
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_F1), "-H-");
  // Ends the hold without naming the key; like other virtual changes it shows at the next frame.
  v.ReleaseAll();
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_F1), "--U");

  // The same key from both sources: held while either holds it.
  v.HoldKey('7', true);
  Send(Key(SDL_SCANCODE_7, true));
  Frame();
  // Device and virtual holds are kept apart: letting go of one must not clear the other.
  v.HoldKey('7', false);
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_7), "-H-");
  Send(Key(SDL_SCANCODE_7, false));
  Frame();
  EXPECT_EQ(KeyState(input, SDL_SCANCODE_7), "--U");

  // A virtual key is a key: it feeds the actions bound to it.
  v.PressKey('W');
  Frame();
  EXPECT_TRUE(input.GetButtonDown(Up));
  EXPECT_TRUE(input.GetKeyDown('w'));
}

TEST_F(InputSystemTest, CharactersMapToTheirKeysAndOthersToNone) {
  const std::pair<char, SDL_Scancode> cases[] = {
      {'a', SDL_SCANCODE_A}, {'Z', SDL_SCANCODE_Z}, {'l', SDL_SCANCODE_L}, {'1', SDL_SCANCODE_1},
      {'9', SDL_SCANCODE_9}, {'0', SDL_SCANCODE_0}, {' ', SDL_SCANCODE_SPACE}, {'#', SDL_SCANCODE_UNKNOWN},
      {'\0', SDL_SCANCODE_UNKNOWN},
  };
  // Characters without a key give the unknown scancode, which is 0 and is refused as a key below.
  for (const auto& [c, code] : cases) EXPECT_EQ(InputSystem::ScancodeFor(c), code) << int(c);

  LogCapture log;
  input.virtualInput().PressKey('#');
  // SDL_NUM_SCANCODES is 512, one past the last valid index; the call is logged and ignored.
  input.virtualInput().PressKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES));
  input.virtualInput().HoldKey(SDL_SCANCODE_UNKNOWN, true);
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput::PressKey: no key for the character '#'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput::PressKey: 512 is not a key"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput::HoldKey: 0 is not a key"));
  EXPECT_FALSE(input.GetKey('#'));
  // Queries outside the key table answer false, below it as well as above, instead of reading past
  // its ends.
  EXPECT_FALSE(input.GetKeyDown(static_cast<SDL_Scancode>(-1)));
  EXPECT_FALSE(input.GetKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)));
}

TEST_F(InputSystemTest, VibrationIsRecordedAndClamped) {
  input.virtualInput().ConnectController("Pad");
  // The strengths are limited to 1, so 2.0 is recorded as 1.0 while 0.05 passes unchanged.
  input.Vibrate(0.05f, 2.0f, 0.4f);
  // Stopping is recorded as a request of its own, with a duration of 0.
  input.StopVibration();
  ASSERT_EQ(input.vibrationRequests().size(), 2u);
  EXPECT_FLOAT_EQ(input.vibrationRequests()[0].lowFrequency, 0.05f);
  EXPECT_FLOAT_EQ(input.vibrationRequests()[0].highFrequency, 1.0f);
  EXPECT_FLOAT_EQ(input.vibrationRequests()[0].seconds, 0.4f);
  EXPECT_FLOAT_EQ(input.vibrationRequests()[1].seconds, 0.0f);
}

// Events that go through SDL's own queue reach the input map through the
// pump, the path a windowed run takes.
TEST(InputThroughPumpTest, QueuedSdlEventsArriveTheSameFrame) {
  // SDL's queue has to be up before an event is pushed, and the matching quit comes after the
  // block.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    // The block destroys the engine and its systems before SDL's event part is shut down.
    Engine engine;
    auto& pump = engine.AddSystem<EventPump>();
    // The input system is given the pump at construction, so the pump has to be added first.
    auto& input = engine.AddSystem<InputSystem>(&pump);
    SDL_Event e = Key(SDL_SCANCODE_ESCAPE, true);
    // SDL copies the event into its queue, so a local variable will do.
    SDL_PushEvent(&e);
    engine.Tick(kDt);
    EXPECT_TRUE(input.GetButtonDown(Plus));
    // No key-up was queued, so the key is still held but no longer newly pressed.
    engine.Tick(kDt);
    EXPECT_TRUE(input.GetButton(Plus));
    EXPECT_FALSE(input.GetButtonDown(Plus));
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine
