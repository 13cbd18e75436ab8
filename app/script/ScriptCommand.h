#pragma once
// The parsed form of a scenario file: one command per non-empty line.
// Everything a command needs is checked while parsing, so a scenario with a
// typo on its last line stops before the first frame instead of after a
// minute of play.

#include <optional>
#include <string>
#include <vector>

namespace cubedig::script {

enum class ValueType { Int, Float, String };
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// A literal on the right of an operator, already read as its type.
struct Literal {
  ValueType type = ValueType::String;
  int intValue = 0;
  double floatValue = 0.0;
  std::string text;
};

// The condition of `expect` and `until`.
struct Check {
  enum class Kind { Key, Scene, Active, Inactive, Text, State, Rumbles, Clock, Calls };
  Kind kind = Kind::Scene;
  // Key name, scene name, object name or state field.
  std::string name;
  CompareOp op = CompareOp::Eq;
  Literal value;
  // The expression as the scenario wrote it, for failure messages.
  std::string source;
};

enum class PointerMode { Down, Up, Click };
enum class PadMode { Connect, Disconnect, Down, Up, Press, Axis };

struct Command {
  enum class Kind {
    Wait,
    Frames,
    Until,
    While,
    Press,
    Stick,
    Action,
    Hold,
    Pointer,
    Scene,
    SetKey,
    DeleteKey,
    Expect,
    DumpKeys,
    DumpState,
    Screenshot,
    Log,
    Pad,
    Clock,
    Cheat,
    Debug,
    Seed,
  };
  Kind kind = Kind::Wait;
  int line = 0;
  // The line without its leading and trailing blanks.
  std::string text;

  double seconds = 0.0;                // wait, hold, until's timeout
  std::optional<double> stickSeconds;  // stick X Y [SECONDS]
  long long frames = 0;                // frames
  double x = 0.0, y = 0.0;             // stick, pointer
  int action = 0;                      // action, hold
  PointerMode pointer = PointerMode::Click;
  // press, scene, set-key, delete-key, screenshot: the object, scene, key
  // name or file.
  std::string name;
  Literal value;                       // set-key
  Check check;                         // expect, until
  bool on = false;                     // log, debug show|hide
  std::string button;                  // cheat ROW [BUTTON]
  PadMode pad = PadMode::Connect;      // pad
  int padControl = 0;                  // pad: the button or axis
  // clock: move it by `clockOffsetUs`, set it to the local time `name`
  // ("YYYY-MM-DDTHH:MM[:SS]"), or make it real again.
  enum class ClockMode { Advance, Set, Real };
  ClockMode clock = ClockMode::Advance;
  long long clockOffsetUs = 0;
};

struct Script {
  std::string path;
  std::vector<Command> commands;
};

struct SyntaxError {
  int line = 0;
  std::string message;
};

// The time `until` waits when the line gives none, in game seconds.
inline constexpr double kDefaultUntilSeconds = 10.0;

const char* ToString(CompareOp op);
const char* ToString(ValueType type);
// Applies `op` to a three-way comparison result (<0, 0, >0).
bool Holds(CompareOp op, int order);

}  // namespace cubedig::script
