#pragma once
// Replays: `--record FILE` writes what a session took from outside the
// game, `--replay FILE` plays it back, headless or in a window, and checks
// that it ends in the same state.
//
// What is recorded: the build, the seed, the starting save (every file of
// the data directory), the screen, the system language and the calendar
// clock; then per frame its time and player 0's input as the game read it
// (actions, stick, pointer, keys, touches, screen size), and between frames
// what tools did to the game directly (a scenario's or the bot's button
// presses, keys written, scene loads, clock changes, the debug panel's
// clicks, controller notices). At the end, the final run state and every
// saved key. A replay of another build says so and stops.
//
//   cubedig --script demo.scn --record demo.replay
//   cubedig --headless --replay demo.replay        # exit 0: same final state
//
// The format is text, one record a line (docs/modules/debug.md).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cubedig::replay {

// A fingerprint of the running program: two builds that differ in any byte
// differ here.
std::string BuildId();

// What a tool did to the game between two frames, as words ("press Play",
// "set-key Money float 12.5", "scene GamePlay", "clock 1700000000000000",
// "overlay show", "cheat Level +1", "pad-connected 3 Name").
using External = std::vector<std::string>;

struct Header {
  std::string build;
  uint64_t seed = 0;
  int screenWidth = 1920, screenHeight = 1080;
  bool fullScreen = false;
  int language = 0;
  int64_t clockMicros = 0;
  int utcOffsetMinutes = 0;
  // The session was started with --debug (the overlay open from the start).
  bool debug = false;
  // The --set overrides, in order.
  std::vector<std::pair<std::string, std::string>> settings;
  // Path relative to the data directory, and its bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

struct Frame {
  float delta = 0.0f;
  std::vector<External> before;
  engine::FrameInput input;
};

struct Log {
  Header header;
  std::vector<Frame> frames;
  // Done after the last frame.
  std::vector<External> after;
  std::string finalState;
  std::vector<std::string> finalKeys;
};

// Reads a log; on failure, null and the reason (with the line) in `error`.
std::optional<Log> Read(const std::string& path, std::string* error);

// Records a session. Add it after every other system: it reads each
// frame's input once the input system has built it.
class Recorder final : public engine::EngineSystem {
 public:
  Recorder(std::string path, Header header);
  // A tool's direct action, done before the next frame.
  void Note(External e);
  void BeginFrame(engine::Engine& engine) override;
  // Writes the file; false (and a message on stderr) when it cannot.
  bool Finish(const std::string& finalState, const std::vector<std::string>& finalKeys);
  // Subscribes to what the engine announces itself (panel clicks,
  // controllers); call once the systems are in.
  void Watch(engine::Engine& engine);

 private:
  std::string path_;
  Log log_;
  std::vector<External> pending_;
};

// The recorder of this process, or null when nothing is recorded: tools
// note their direct actions through it.
Recorder* Active(engine::Engine& engine);
inline void Note(engine::Engine& engine, External e) {
  if (Recorder* r = Active(engine)) r->Note(std::move(e));
}
// A saved value as a recording writes it: ints in decimal, floats as their
// bit pattern (exact), texts as they are.
std::string ValueWord(bool isInt, bool isFloat, int i, float f, const std::string& text);
bool FloatFromWord(const std::string& word, float& f);

// The names from the scene root down to the object ("Canvas/Shop/Play").
std::string PathOf(const engine::GameObject& go);
// Presses a button for a tool (scenario, bot), noting it for the recording
// by the path of its object.
void PressButton(engine::Engine& engine, engine::Button& button);

// Plays a log back; it replaces each frame's input and does the recorded
// direct actions just before the frame, where the tools that made them
// (scenario, bot, the overlay drawn at the end of the frame before) did
// them: a step later, the frame counter and every routine started by the
// action are a frame behind the recording.
class Player final : public engine::EngineSystem {
 public:
  // Does one direct action; false with the reason when it cannot.
  using Executor = std::function<bool(engine::Engine&, const External&, std::string* why)>;
  Player(Log log, Executor executor);
  bool HasFrames() const { return next_ < log_.frames.size(); }
  float NextDelta() const { return log_.frames[next_].delta; }
  // The actions recorded before the next frame; called just before it.
  void BeforeFrame(engine::Engine& engine);
  // Steps in right after the input system has built each frame, before the
  // interface reads the pointer: the recorded input replaces the frame's.
  void Attached(engine::Engine& engine) override;
  // The actions after the last frame; false when one failed.
  bool FinishActions(engine::Engine& engine);
  const Log& log() const { return log_; }
  const std::string& error() const { return error_; }

 private:
  bool Do(engine::Engine& engine, const External& e);
  void Step(engine::Engine& engine);
  Log log_;
  Executor executor_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace cubedig::replay
