/*
 * Turns the text of a scenario into a list of commands, or into the first error with its line
 * number. LoadScript reads the file and ParseScript walks it line by line: SplitWords cuts a line
 * into words, and a fresh LineParser consumes them from left to right into one Command. Inside
 * LineParser a problem is thrown as Bad, which ParseScript catches and returns as a SyntaxError,
 * so callers get errors as values. Words with a fixed meaning, such as actions and pad buttons,
 * become numbers or enums here, before any frame runs.
 */
#include "app/script/ScriptParser.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/script/RunState.h"
#include "app/script/VirtualPad.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputActions.h"

namespace cubedig::script {

// The spellings are the ones Op() reads, so the two lists must change together.
const char* ToString(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
  }
  return "?";
}

// These are the words Type() accepts. The runner also puts them into the replay note of set-key,
// so a new spelling changes that note as well.
const char* ToString(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "?";
}

// Comparing 3 with 5 gives an order below 0, for which Ne, Lt and Le hold and Eq, Gt and Ge do
// not.
bool Holds(CompareOp op, int order) {
  switch (op) {
    case CompareOp::Eq: return order == 0;
    case CompareOp::Ne: return order != 0;
    case CompareOp::Lt: return order < 0;
    case CompareOp::Le: return order <= 0;
    case CompareOp::Gt: return order > 0;
    case CompareOp::Ge: return order >= 0;
  }
  return false;
}

namespace {

// The position in the array is the action number: "Horizontal" is 0, "Action" is 2 and "Plus" is
// 12. Reordering the names would change what scenarios trigger.
constexpr std::array<const char*, engine::InputAction::Count> kActionNames = {
    "Horizontal", "Vertical", "Action", "Back", "Left", "Right", "Up",
    "Down",       "Y",        "X",      "RTrigger", "LTrigger", "Plus"};

// The carriage return counts as blank so that files with Windows line ends parse alike. The
// newline is absent because ParseScript has already split on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A text of blanks alone gives an empty string, which ParseScript then skips.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Thrown inside the parser only, turned into a SyntaxError per line.
struct Bad {
  std::string message;
};

// Accepts a word only if all of it is a decimal integer: "12" gives 12, while "12x", an empty word
// and a number too large for long long give nothing.
std::optional<long long> ReadInteger(const std::string& word) {
  if (word.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (errno != 0 || end != word.c_str() + word.size()) return std::nullopt;
  return v;
}

std::optional<double> ReadNumber(const std::string& word) {
  if (word.empty()) return std::nullopt;
  // strtod also takes "inf", "nan" and hex floats; a scenario means neither.
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  // strtod sets errno on a range error but does not clear it on success, so an old value has to be
  // wiped first.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  // The character filter still lets malformed words through. "1.5.2" is caught because reading
  // stops at the second dot, and "1e999" because it overflows.
  if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Parses the words of a single line and is used once. The methods share pos_, the next unread
// word, so the order of the calls is the grammar of the command.
class LineParser {
 public:
  explicit LineParser(std::vector<std::string> words) : words_(std::move(words)) {}

  // The verb decides which words follow. Each branch reads exactly its own arguments, and the test
  // at the end refuses whatever is left over.
  Command Parse() {
    Command c;
    const std::string verb = Next("a command");
    if (verb == "wait") {
      c.kind = Command::Kind::Wait;
      c.seconds = Seconds("SECONDS");
    } else if (verb == "frames") {
      c.kind = Command::Kind::Frames;
      const std::string w = Next("N");
      auto n = ReadInteger(w);
      if (!n || *n < 0) throw Bad{"frames wants a whole number of frames >= 0, not \"" + w + "\""};
      c.frames = *n;
    } else if (verb == "until") {
      c.kind = Command::Kind::Until;
      c.check = ParseCheck();
      // A check takes a fixed number of words for its kind, so a word left after it can only be
      // the timeout: in "until scene Dig 5" the 5 is read here. The while command has no default
      // and requires its time.
      c.seconds = More() ? Seconds("TIMEOUT") : kDefaultUntilSeconds;
    } else if (verb == "while") {
      c.kind = Command::Kind::While;
      c.check = ParseCheck();
      c.seconds = Seconds("SECONDS");
    } else if (verb == "press") {
      c.kind = Command::Kind::Press;
      c.name = Next("NAME");
    } else if (verb == "stick") {
      c.kind = Command::Kind::Stick;
      c.x = Number("X");
      c.y = Number("Y");
      if (More()) c.stickSeconds = Seconds("SECONDS");
    } else if (verb == "action") {
      c.kind = Command::Kind::Action;
      c.action = ButtonAction();
    } else if (verb == "hold") {
      c.kind = Command::Kind::Hold;
      c.action = ButtonAction();
      c.seconds = Seconds("SECONDS");
    } else if (verb == "pointer") {
      c.kind = Command::Kind::Pointer;
      c.x = Number("X");
      c.y = Number("Y");
      const std::string m = Next("down|up|click");
      if (m == "down") c.pointer = PointerMode::Down;
      else if (m == "up") c.pointer = PointerMode::Up;
      else if (m == "click") c.pointer = PointerMode::Click;
      else throw Bad{"pointer wants down, up or click, not \"" + m + "\""};
    } else if (verb == "scene") {
      c.kind = Command::Kind::Scene;
      c.name = Next("NAME");
    } else if (verb == "set-key") {
      c.kind = Command::Kind::SetKey;
      c.name = Next("KEY");
      const ValueType t = Type();
      // The type has to be read first, since it decides how the value word is read: "5" can become
      // an int, a float or a string.
      c.value = Value(t, Next("VALUE"));
    } else if (verb == "delete-key") {
      c.kind = Command::Kind::DeleteKey;
      c.name = Next("KEY");
    } else if (verb == "expect") {
      c.kind = Command::Kind::Expect;
      c.check = ParseCheck();
    } else if (verb == "dump") {
      const std::string what = Next("keys|state");
      if (what == "keys") c.kind = Command::Kind::DumpKeys;
      else if (what == "state") c.kind = Command::Kind::DumpState;
      else throw Bad{"dump wants keys or state, not \"" + what + "\""};
    } else if (verb == "screenshot") {
      c.kind = Command::Kind::Screenshot;
      c.name = Next("FILE");
    } else if (verb == "log") {
      c.kind = Command::Kind::Log;
      const std::string w = Next("on|off");
      if (w == "on") c.on = true;
      else if (w == "off") c.on = false;
      else throw Bad{"log wants on or off, not \"" + w + "\""};
    } else if (verb == "pad") {
      c.kind = Command::Kind::Pad;
      ParsePad(c);
    } else if (verb == "cheat") {
      c.kind = Command::Kind::Cheat;
      c.name = Next("ROW");
      if (More()) c.button = Next("BUTTON");
    } else if (verb == "debug") {
      c.kind = Command::Kind::Debug;
      const std::string w = Next("show|hide");
      if (w == "show") c.on = true;
      else if (w == "hide") c.on = false;
      else throw Bad{"debug wants show or hide, not \"" + w + "\""};
    } else if (verb == "seed") {
      c.kind = Command::Kind::Seed;
      const std::string w = Next("N");
      auto n = ReadInteger(w);
      if (!n || *n < 0) throw Bad{"seed wants a whole number >= 0, not \"" + w + "\""};
      // Seed borrows the frames field; the runner reads it back from there.
      c.frames = *n;
    } else if (verb == "clock") {
      c.kind = Command::Kind::Clock;
      const std::string w = Next("+OFFSET|set|real");
      if (w == "set") {
        c.clock = Command::ClockMode::Set;
        c.name = Next("YYYY-MM-DDTHH:MM");
        // Parsed only to test it; the text itself is kept. The runner parses it again when the
        // command runs and relies on this test having passed.
        if (!engine::WallClock::ParseCivil(c.name))
          throw Bad{"clock set wants a local time such as 2024-02-10T08:00, not \"" + c.name + "\""};
      } else if (w == "real") {
        c.clock = Command::ClockMode::Real;
      } else if (auto offset = engine::WallClock::ParseOffset(w)) {
        c.clock = Command::ClockMode::Advance;
        // The runner takes this count as microseconds, so +2h is stored as 7200000000, which needs
        // more than 32 bits.
        c.clockOffsetUs = offset->count();
      } else {
        throw Bad{"clock wants an offset such as +2h, -30m or +1d12h, set TIME, or real, not \"" + w + "\""};
      }
    } else {
      throw Bad{"unknown command \"" + verb + "\""};
    }
    // Catches extra words for all verbs in one place: "wait 1 2" stops with unexpected "2".
    if (More()) throw Bad{"unexpected \"" + words_[pos_] + "\" after the end of the command"};
    return c;
  }

 private:
  bool More() const { return pos_ < words_.size(); }

  // Takes the next word and moves past it. The argument is only the label for the "missing ..."
  // message, so nothing checks the word against it.
  std::string Next(const char* what) {
    if (!More()) throw Bad{std::string("missing ") + what};
    return words_[pos_++];
  }

  double Number(const char* what) {
    const std::string w = Next(what);
    auto v = ReadNumber(w);
    if (!v) throw Bad{std::string(what) + " is not a number: \"" + w + "\""};
    return *v;
  }

  // Zero is allowed; only negative times are refused.
  double Seconds(const char* what) {
    const double v = Number(what);
    if (v < 0.0) throw Bad{std::string(what) + " cannot be negative"};
    return v;
  }

  // Axis actions are known by name too, but they are refused here with a hint, because action and
  // hold drive buttons only.
  int ButtonAction() {
    const std::string w = Next("an action");
    auto a = ActionByName(w);
    if (!a) throw Bad{"unknown action \"" + w + "\" (Action, Back, Left, Right, Up, Down, Y, X, RTrigger, LTrigger, Plus or 2-12)"};
    if (engine::InputAction::IsAxis(*a))
      throw Bad{std::string(kActionNames[*a]) + " is an axis: steer it with stick X Y"};
    return *a;
  }

  // Fills in c.pad and, where the mode needs one, c.padControl. Whether a pad is connected is not
  // known while parsing; the runner tests that.
  void ParsePad(Command& c) {
    const std::string w = Next("connect|disconnect|down|up|press|axis");
    if (w == "connect") c.pad = PadMode::Connect;
    else if (w == "disconnect") c.pad = PadMode::Disconnect;
    else if (w == "down" || w == "up" || w == "press") {
      c.pad = w == "down" ? PadMode::Down : w == "up" ? PadMode::Up : PadMode::Press;
      const std::string b = Next("BUTTON");
      auto button = VirtualPad::ButtonByName(b);
      if (!button) throw Bad{"unknown pad button \"" + b + "\" (" + VirtualPad::ButtonNames() + ")"};
      // Holds a button number for down, up and press but an axis number for axis, so it has a
      // meaning only together with c.pad.
      c.padControl = *button;
    } else if (w == "axis") {
      c.pad = PadMode::Axis;
      const std::string a = Next("AXIS");
      auto axis = VirtualPad::AxisByName(a);
      if (!axis) throw Bad{"unknown pad axis \"" + a + "\" (" + VirtualPad::AxisNames() + ")"};
      c.padControl = *axis;
      c.x = Number("VALUE");
      // Both ends are allowed. The value is kept in c.x, the field stick and pointer also use.
      if (c.x < -1.0 || c.x > 1.0) throw Bad{"a pad axis takes -1 to 1"};
    } else {
      throw Bad{"pad wants connect, disconnect, down, up, press or axis, not \"" + w + "\""};
    }
  }

  ValueType Type() {
    const std::string w = Next("int|float|string");
    if (w == "int") return ValueType::Int;
    if (w == "float") return ValueType::Float;
    if (w == "string") return ValueType::String;
    throw Bad{"a value type is int, float or string, not \"" + w + "\""};
  }

  CompareOp Op() {
    // The operator must be a word of its own: ">= 5" is read as two words, while ">=5" is a single
    // word and is refused.
    const std::string w = Next("an operator");
    if (w == "==") return CompareOp::Eq;
    if (w == "!=") return CompareOp::Ne;
    if (w == "<") return CompareOp::Lt;
    if (w == "<=") return CompareOp::Le;
    if (w == ">") return CompareOp::Gt;
    if (w == ">=") return CompareOp::Ge;
    throw Bad{"an operator is ==, !=, <, <=, > or >=, not \"" + w + "\""};
  }

  static Literal Value(ValueType type, const std::string& w) {
    Literal l;
    l.type = type;
    // The word is kept as written for all types, so an int given as "true" has the text "true" and
    // the value 1.
    l.text = w;
    if (type == ValueType::Int) {
      // Booleans of the run state read as 0 and 1.
      if (w == "true") l.intValue = 1;
      else if (w == "false") l.intValue = 0;
      else {
        auto v = ReadInteger(w);
        // The range is tested on the long long before narrowing: 2147483647 passes and 2147483648
        // is refused instead of wrapping.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) throw Bad{"not a 32-bit whole number: \"" + w + "\""};
        l.intValue = static_cast<int>(*v);
      }
      // An int literal fills both number fields, so "7" gives 7 and 7.0. A float literal leaves
      // intValue at 0, so read the field that matches the type.
      l.floatValue = l.intValue;
    } else if (type == ValueType::Float) {
      auto v = ReadNumber(w);
      if (!v) throw Bad{"not a number: \"" + w + "\""};
      l.floatValue = *v;
    }
    return l;
  }

  // Reads one condition and leaves pos_ on the first word after it, which until and while need to
  // find their time. Kinds without an operator, such as scene and text, keep the default Eq.
  Check ParseCheck() {
    const size_t start = pos_;
    Check k;
    const std::string what = Next("key|scene|active|inactive|text|state|rumbles|clock|calls");
    if (what == "key") {
      k.kind = Check::Kind::Key;
      k.name = Next("KEY");
      const ValueType t = Type();
      k.op = Op();
      k.value = Value(t, Next("VALUE"));
    } else if (what == "scene") {
      k.kind = Check::Kind::Scene;
      k.name = Next("NAME");
    } else if (what == "active" || what == "inactive") {
      k.kind = what == "active" ? Check::Kind::Active : Check::Kind::Inactive;
      k.name = Next("NAME");
    } else if (what == "text") {
      k.kind = Check::Kind::Text;
      k.name = Next("NAME");
      k.value = Value(ValueType::String, Next("TEXT"));
    } else if (what == "state") {
      k.kind = Check::Kind::State;
      k.name = Next("FIELD");
      // A state field has a fixed type, so the scenario does not write one, unlike a key check. An
      // unknown field is answered with the list of known ones.
      auto t = StateFieldType(k.name);
      if (!t) {
        std::string known;
        for (const auto& f : StateFieldNames()) known += (known.empty() ? "" : ", ") + f;
        throw Bad{"unknown state field \"" + k.name + "\" (" + known + ")"};
      }
      k.op = Op();
      k.value = Value(*t, Next("VALUE"));
    } else if (what == "rumbles") {
      k.kind = Check::Kind::Rumbles;
      k.op = Op();
      k.value = Value(ValueType::Int, Next("N"));
    } else if (what == "calls") {
      k.kind = Check::Kind::Calls;
      k.name = Next("METHOD");
      k.op = Op();
      k.value = Value(ValueType::Int, Next("N"));
    } else if (what == "clock") {
      k.kind = Check::Kind::Clock;
      k.op = Op();
      const std::string when = Next("YYYY-MM-DDTHH:MM");
      const auto civil = engine::WallClock::ParseCivil(when);
      if (!civil) throw Bad{"a clock check wants a local time such as 2024-02-10T08:00, not \"" + when + "\""};
      k.value.type = ValueType::String;
      // The time is formatted again after parsing, so the literal holds the form Format produces
      // and not the spelling in the scenario.
      k.value.text = engine::WallClock::Format(*civil);
    } else {
      throw Bad{"a check is key, scene, active, inactive, text, state, rumbles, clock or calls, not \"" + what + "\""};
    }
    // Rebuilds the condition from the words it consumed, from start up to pos_. A timeout after it
    // is not yet read and so stays out of the text.
    for (size_t i = start; i < pos_; ++i) {
      if (i > start) k.source += ' ';
      const std::string& w = words_[i];
      // Words that are empty or hold a blank, a quote or a backslash get their quotes back: the
      // word Dig Here is shown as "Dig Here". Other words are shown bare.
      k.source += w.find_first_of(" \t\"\\") == std::string::npos && !w.empty() ? w : '"' + Escape(w) + '"';
    }
    return k;
  }

  // The reverse of the escapes SplitWords resolves, which are the quote and the backslash.
  static std::string Escape(const std::string& w) {
    std::string out;
    for (char c : w) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }

  std::vector<std::string> words_;
  // Grows by one per word read and never passes words_.size(), because Next() tests More() first.
  size_t pos_ = 0;
};

}  // namespace

// Names are tried first and must match in case; after that a number in range is taken, so "Back"
// and "3" both give 3. Axes are included, and callers that want buttons have to refuse them.
std::optional<int> ActionByName(std::string_view name) {
  for (size_t i = 0; i < kActionNames.size(); ++i)
    if (name == kActionNames[i]) return static_cast<int>(i);
  auto n = ReadInteger(std::string(name));
  if (n && *n >= 0 && *n < engine::InputAction::Count) return static_cast<int>(*n);
  return std::nullopt;
}

const char* ActionName(int action) {
  return action >= 0 && action < engine::InputAction::Count ? kActionNames[action] : "?";
}

// Returns the words, or a message if the quoting is wrong. The line press "Dig Here" gives two
// words, press and Dig Here, without the quotes.
std::variant<std::vector<std::string>, std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size()) return std::string("a backslash at the end of the line");
          const char e = line[i++];
          // Anything else after a backslash is an error, so a Windows path inside quotes needs its
          // backslashes doubled.
          if (e != '"' && e != '\\') return std::string("unknown escape \\") + e + " (only \\\" and \\\\)";
          word += e;
        } else {
          word += c;
        }
      }
      if (!closed) return std::string("a quoted text is not closed");
      // Without this, "ab"cd would silently become two words.
      if (i < line.size() && !IsBlank(line[i])) return std::string("a quoted text runs into the next word");
    } else {
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"') return std::string("a quote inside a word (quote the whole word)");
        word += line[i++];
      }
    }
    // Reached for "" too, so an empty quoted text counts as a word and can be given as a value.
    words.push_back(std::move(word));
  }
  return words;
}

// Stops at the first bad line and drops the commands read before it, so a script is returned whole
// or not at all.
std::variant<Script, SyntaxError> ParseScript(std::string_view text, std::string path) {
  Script script;
  script.path = std::move(path);
  int lineNo = 0;
  size_t at = 0;
  // The <= allows for a last line that is empty: "wait 1\n" has size 7, and after the newline at 6
  // the loop runs once more with at = 7.
  while (at <= text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(at, nl - at);
    at = nl + 1;
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++lineNo;
    const std::string line = Trim(raw);
    // Only a # at the start of the trimmed line makes a comment; later in the line it is part of a
    // word.
    if (line.empty() || line[0] == '#') {
      if (nl == text.size()) break;
      continue;
    }
    auto split = SplitWords(line);
    if (auto* err = std::get_if<std::string>(&split)) return SyntaxError{lineNo, *err};
    try {
      Command c = LineParser(std::get<std::vector<std::string>>(std::move(split))).Parse();
      // LineParser sees only words, so the line number and the text used in failure messages are
      // added here.
      c.line = lineNo;
      c.text = line;
      script.commands.push_back(std::move(c));
    } catch (const Bad& bad) {
      return SyntaxError{lineNo, bad.message};
    }
    if (nl == text.size()) break;
  }
  return script;
}

std::variant<Script, SyntaxError> LoadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return SyntaxError{0, "cannot read the scenario file " + path};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return SyntaxError{0, "cannot read the scenario file " + path};
  return ParseScript(text.str(), path);
}

}  // namespace cubedig::script
