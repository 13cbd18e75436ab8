/*
 * Drives a running engine through a list of parsed commands and turns the outcome into an exit
 * code. RunScenario loads the script and hands it to a ScenarioRunner, whose Run passes the
 * commands to Execute in order. The handlers answer with a Step: go on, failed, or the game quit.
 * Frames advance through clock_.Step(), so a command that only sets input leaves it to a later one
 * to run the frames. The clock and the virtual pad belong to the runner and carry over from
 * command to command.
 */
#include "app/script/ScenarioRunner.h"

#include <cmath>
#include <sstream>

#include "app/script/CheckEvaluator.h"
#include "app/script/RunState.h"
#include "app/script/SaveKeys.h"
#include "app/script/ScriptParser.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "app/replay/Replay.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig {
namespace script {
namespace {

// A scene load finishes at the end of the frame that asked for it; a scene
// that takes longer than this is stuck.
constexpr int64_t kSceneLoadFrames = 600;

// Stream formatting drops trailing zeros: 10.0 prints as "10" and 0.5 as "0.5".
std::string FormatSeconds(double s) {
  std::ostringstream o;
  o << s;
  return o.str();
}

}  // namespace

// The engine is kept by reference and must outlive the runner; the options are copied.
ScenarioRunner::ScenarioRunner(engine::Engine& engine, RunnerOptions options)
    : engine_(engine), options_(options), clock_(engine, options.fps, options.paced) {}

// Stops at the first Step other than Next. A script without commands returns 0 without running a
// frame.
int ScenarioRunner::Run(const Script& script) {
  path_ = script.path.empty() ? "scenario" : script.path;
  for (size_t i = 0; i < script.commands.size(); ++i) {
    const Command& c = script.commands[i];
    const Step step = Execute(c);
    if (step == Step::Failed) return 1;
    if (step == Step::Quit) {
      // A quit counts as success only during the last command. With five commands, a quit at i = 2
      // reports 5 - 2 - 1 = 2 commands that did not run and returns 1.
      if (i + 1 == script.commands.size()) return 0;
      std::fprintf(options_.err, "%s:%d: %s: the game quit; %zu more command(s) did not run\n", path_.c_str(), c.line,
                   c.text.c_str(), script.commands.size() - i - 1);
      return 1;
    }
  }
  std::fflush(options_.out);
  return 0;
}

// Prints path:line: command: message, then an indented second line if there is an actual value to
// show. It returns Step::Failed so that a handler can write return Fail(...).
ScenarioRunner::Step ScenarioRunner::Fail(const Command& c, const std::string& message, const std::string& actual) {
  std::fprintf(options_.err, "%s:%d: %s: %s\n", path_.c_str(), c.line, c.text.c_str(), message.c_str());
  if (!actual.empty()) std::fprintf(options_.err, "  actual: %s\n", actual.c_str());
  std::fflush(options_.out);
  std::fflush(options_.err);
  return Step::Failed;
}

// Zero frames is a valid request and returns Next at once. A quit ends the loop early, and callers
// must pass it on.
ScenarioRunner::Step ScenarioRunner::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i)
    if (!clock_.Step()) return Step::Quit;
  return Step::Next;
}

ScenarioRunner::Step ScenarioRunner::Until(const Command& c) {
  const int64_t limit = clock_.FramesFor(c.seconds);
  // The first look comes before any frame, so a condition that already holds costs no game time.
  // With a limit of 3 frames the check is evaluated at most 4 times: once here and once after each
  // frame.
  CheckResult r = Evaluate(engine_, c.check, &pad_);
  for (int64_t i = 0; !r.ok && i < limit; ++i) {
    if (!clock_.Step()) return Step::Quit;
    r = Evaluate(engine_, c.check, &pad_);
  }
  if (r.ok) return Step::Next;
  return Fail(c, "still not true after " + FormatSeconds(c.seconds) + " s", r.actual);
}

// A stroke that ends early when something happens, and never fails: frames
// run while the check holds, for at most the time given.
ScenarioRunner::Step ScenarioRunner::While(const Command& c) {
  const int64_t limit = clock_.FramesFor(c.seconds);
  // The check comes before each frame, so if it is false at the start no frame runs. Running out
  // of time and the check turning false both give Next.
  for (int64_t i = 0; i < limit && Evaluate(engine_, c.check, &pad_).ok; ++i)
    if (!clock_.Step()) return Step::Quit;
  return Step::Next;
}

ScenarioRunner::Step ScenarioRunner::Pad(const Command& c) {
  // Connect is handled ahead of the switch because the commands below it need a pad that is
  // already connected.
  if (c.pad == PadMode::Connect) {
    std::string error;
    if (!pad_.Connect(error)) return Fail(c, error);
    // The game hears of the pad when it next pumps its events.
    return RunFrames(2);
  }
  if (!pad_.connected()) return Fail(c, "no pad is connected (pad connect first)");
  switch (c.pad) {
    case PadMode::Disconnect: pad_.Disconnect(); return RunFrames(2);
    // Down, Up and Axis run no frames, so several of them in a row can be set before the game sees
    // the next frame.
    case PadMode::Down: pad_.SetButton(c.padControl, true); return Step::Next;
    case PadMode::Up: pad_.SetButton(c.padControl, false); return Step::Next;
    case PadMode::Press: {
      // Held over two frames and released in a third, as a quick thumb
      // does; the game sees one press.
      pad_.SetButton(c.padControl, true);
      if (const Step s = RunFrames(2); s != Step::Next) return s;
      pad_.SetButton(c.padControl, false);
      return RunFrames(1);
    }
    case PadMode::Axis: pad_.SetAxis(c.padControl, c.x); return Step::Next;
    case PadMode::Connect: break;
  }
  return Step::Next;
}

// Dispatches one command. Names, ranges and literals were checked by the parser; what depends on
// the running game, such as a missing system, button or scene, is checked here and reported
// through Fail.
ScenarioRunner::Step ScenarioRunner::Execute(const Command& c) {
  auto* input = engine_.GetSystem<engine::InputSystem>();
  auto needInput = [&]() -> bool { return input != nullptr; };
  using K = Command::Kind;
  switch (c.kind) {
    case K::Wait: return RunFrames(clock_.FramesFor(c.seconds));
    case K::Frames: return RunFrames(c.frames);
    case K::Until: return Until(c);
    case K::While: return While(c);

    case K::Press: {
      engine::Button* b = FindPressableButton(engine_, c.name);
      if (!b) return Fail(c, "cannot press: " + WhyNotPressable(engine_, c.name));
      replay::PressButton(engine_, *b);
      return Step::Next;
    }
    case K::Stick: {
      if (!needInput()) return Fail(c, "the game has no input system");
      input->virtualInput().SetStick({static_cast<float>(c.x), static_cast<float>(c.y)});
      if (!c.stickSeconds) return Step::Next;
      const Step s = RunFrames(clock_.FramesFor(*c.stickSeconds));
      // The stick is centred before s is returned, so a quit in the middle does not leave it
      // tilted. Without a duration the command returned above, and the stick stays where it was
      // put.
      input->virtualInput().SetStick({0.0f, 0.0f});
      return s;
    }
    case K::Action:
      if (!needInput()) return Fail(c, "the game has no input system");
      input->virtualInput().Press(c.action);
      return Step::Next;
    case K::Hold: {
      if (!needInput()) return Fail(c, "the game has no input system");
      input->virtualInput().Hold(c.action, true);
      const Step s = RunFrames(clock_.FramesFor(c.seconds));
      // Released on a quit as well, since s is returned only afterwards.
      input->virtualInput().Hold(c.action, false);
      return s;
    }
    case K::Pointer: {
      if (!needInput()) return Fail(c, "the game has no input system");
      const engine::Vec2 p{static_cast<float>(c.x), static_cast<float>(c.y)};
      auto& v = input->virtualInput();
      if (c.pointer == PointerMode::Down) v.PressPointer(p);
      else if (c.pointer == PointerMode::Click) v.ClickPointer(p);
      else {
        // Up moves first, so the release happens at the given point and not at the pointer's
        // previous one.
        v.MovePointer(p);
        v.ReleasePointer();
      }
      return Step::Next;
    }

    case K::Scene: {
      if (!engine_.HasScene(c.name)) return Fail(c, "no scene is registered under that name");
      bool loaded = false;
      // Subscribed before LoadScene so that the event cannot be missed. Waiting for the event, not
      // comparing the active scene's name, also makes reloading the current scene work.
      const engine::EventToken token = engine_.sceneLoaded().Subscribe([&](engine::Scene& s) {
        if (s.name() == c.name) loaded = true;
      });
      replay::Note(engine_, {"scene", c.name});
      engine_.LoadScene(c.name);
      Step s = Step::Next;
      for (int64_t i = 0; !loaded && i < kSceneLoadFrames && s == Step::Next; ++i)
        if (!clock_.Step()) s = Step::Quit;
      // The callback refers to the local variable loaded, so it must be removed before any return
      // below, on a quit or a timeout too.
      engine_.sceneLoaded().Unsubscribe(token);
      if (s != Step::Next) return s;
      if (!loaded) return Fail(c, "the scene did not load", engine_.activeScene().name());
      return Step::Next;
    }
    case K::SetKey: {
      bool ok = true;
      if (c.value.type == ValueType::Int) ok = SteamSaveable::SetInt(c.name, c.value.intValue);
      else if (c.value.type == ValueType::Float) ok = SteamSaveable::SetFloat(c.name, static_cast<float>(c.value.floatValue));
      else ok = SteamSaveable::SetString(c.name, std::string_view(c.value.text));
      // A failed write returns here, so only a key that was stored is noted for the replay.
      if (!ok) return Fail(c, "the save store could not write " + SteamSaveable::PathForKey(c.name));
      replay::Note(engine_, {"set-key", c.name, ToString(c.value.type), replay::ValueWord(c.value.type == ValueType::Int, c.value.type == ValueType::Float, c.value.intValue, static_cast<float>(c.value.floatValue), c.value.text)});
      return Step::Next;
    }
    case K::DeleteKey:
      replay::Note(engine_, {"delete-key", c.name});
      SteamSaveable::DeleteSaveKey(c.name);
      return Step::Next;

    case K::Expect: {
      const CheckResult r = Evaluate(engine_, c.check, &pad_);
      if (r.ok) return Step::Next;
      return Fail(c, "expectation failed", r.actual);
    }

    case K::DumpKeys:
      for (const std::string& line : DumpSaveKeys()) std::fprintf(options_.out, "%s\n", line.c_str());
      std::fflush(options_.out);
      return Step::Next;
    case K::DumpState:
      std::fprintf(options_.out, "%s\n", ToJson(ReadRunState(engine_)).c_str());
      std::fflush(options_.out);
      return Step::Next;
    case K::Screenshot: {
      auto* renderer = engine_.GetSystem<engine::Renderer>();
      if (!renderer || !renderer->drawsPixels())
        return Fail(c, "a screenshot needs a window (run without --headless; under xvfb-run where there is no display)");
      if (!renderer->SaveScreenshot(c.name)) return Fail(c, "could not write the screenshot (see the log)");
      return Step::Next;
    }
    // The command says whether the log is on, the call whether it is quiet, hence the negation.
    case K::Log: engine::Log::SetQuiet(!c.on); return Step::Next;
    case K::Clock: {
      // In the Set branch below, the result of ParseCivil is dereferenced unchecked. That relies
      // on the parser having refused any time it cannot read; a Command built another way must
      // keep that rule.
      engine::WallClock& clock = engine_.wallClock();
      // A recording keeps the clock it can repeat: "real" becomes the real
      // time of now, running on from there with the game.
      if (c.clock == Command::ClockMode::Real && replay::Active(engine_))
        clock.Set(std::chrono::time_point_cast<std::chrono::microseconds>(engine::WallClock::Clock::now()));
      else if (c.clock == Command::ClockMode::Real) clock.UseRealClock();
      else if (c.clock == Command::ClockMode::Advance) clock.Advance(std::chrono::microseconds(c.clockOffsetUs));
      else clock.Set(engine::WallClock::FromCivil(*engine::WallClock::ParseCivil(c.name), clock.UtcOffsetMinutes()));
      // Noted after the change and as the resulting absolute time, so an advance of two hours is
      // recorded as the time it led to, not as an offset.
      replay::Note(engine_, {"clock", std::to_string(clock.Now().time_since_epoch().count())});
      return Step::Next;
    }
    case K::Seed: {
      // What the game draws next follows from here alone, not from the
      // frames before: a scenario pins a draw without depending on how
      // many the dig before it made.
      const auto seed = static_cast<uint64_t>(c.frames);
      // The seed travels in the frames field. The parser refuses negative numbers, so the cast to
      // unsigned keeps the value.
      engine_.random().SetSeed(seed);
      replay::Note(engine_, {"seed", std::to_string(seed)});
      return Step::Next;
    }
    case K::Pad: return Pad(c);
    case K::Cheat:
    case K::Debug: {
      auto* overlay = engine_.GetSystem<engine::DebugOverlay>();
      if (!overlay) return Fail(c, "this game has no debug overlay (a release build: run it with --debug)");
      // Debug only shows or hides the panel, while a cheat presses a row in it and leaves the
      // panel open afterwards.
      if (c.kind == K::Debug) {
        overlay->SetVisible(c.on);
        return Step::Next;
      }
      // As a player would: open the panel first if it is closed.
      if (!overlay->visible()) overlay->SetVisible(true);
      std::string why;
      if (!overlay->Press(c.name, c.button, &why)) return Fail(c, why);
      return Step::Next;
    }
  }
  // Each Kind returns inside the switch, so this is reached only by a value outside the enum. A
  // new Kind without a case would end up here.
  return Fail(c, "unknown command");
}

}  // namespace script

int RunScenario(engine::Engine& engine, const engine::LaunchOptions& options) {
  auto loaded = script::LoadScript(options.scriptPath);
  if (auto* err = std::get_if<script::SyntaxError>(&loaded)) {
    if (err->line > 0) std::fprintf(stderr, "%s:%d: syntax error: %s\n", options.scriptPath.c_str(), err->line, err->message.c_str());
    else std::fprintf(stderr, "cubedig: %s\n", err->message.c_str());
    return 2;
  }
  // Output and error streams keep their defaults, stdout and stderr. A headless run is not paced,
  // so it need not wait for the wall clock.
  script::RunnerOptions ro;
  ro.fps = options.fps;
  ro.paced = !options.headless;
  script::ScenarioRunner runner(engine, ro);
  return runner.Run(std::get<script::Script>(loaded));
}

}  // namespace cubedig
