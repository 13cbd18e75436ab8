/*
 * Turns a session into a line-based text log and back, and drives both the recording and the
 * playing. Recorder gathers everything in memory: notes wait in pending_ until BeginFrame attaches
 * them to the next frame, and Finish writes the whole log at once. Read parses that text into a
 * Log, so a token written by Encode or Line needs its match in Decode or Read. Player walks the
 * Log with one index, next_: BeforeFrame runs a frame's actions, then Step replaces the input and
 * moves on. FinishActions does what was noted after the last frame.
 */
#include "app/replay/Replay.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/ui/Button.h"

namespace cubedig::replay {

namespace {

// Read wants an exact match with the first line, so a log with another number is refused before
// anything else in it is parsed.
constexpr const char* kMagic = "cubedig-replay 1";

// Words are separated by spaces; a word's own spaces, percent signs and
// line breaks are written as %20, %25 and %0A.
std::string Escape(const std::string& w) {
  std::string out;
  for (char c : w) {
    if (c == ' ') out += "%20";
    else if (c == '%') out += "%25";
    else if (c == '\n') out += "%0A";
    else if (c == '\r') out += "%0D";
    else out += c;
  }
  // An empty word would vanish when the line is split at its spaces, so it becomes a lone "%". No
  // other word gives that, since a real percent sign is written "%25".
  return out.empty() ? "%" : out;
}

std::string Unescape(const std::string& w) {
  if (w == "%") return {};
  std::string out;
  for (size_t i = 0; i < w.size(); ++i) {
    // Two characters must follow the percent sign. In "%20" i is 0 and 2 < 3, so "20" is read as
    // hex 32, a space; a percent sign with fewer behind it is kept as it stands.
    if (w[i] == '%' && i + 2 < w.size()) {
      const std::string hex = w.substr(i + 1, 2);
      out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
      i += 2;
    } else {
      out += w[i];
    }
  }
  return out;
}

// Splits first and unescapes after, so a space that came from %20 stays inside its word: "press
// Main%20Menu" gives "press" and "Main Menu".
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(Unescape(w));
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The bytes must be taken as unsigned: where char is signed, a byte from 0x80 up would be
  // negative and c >> 4 would index before the digits.
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// Reverses Hex. On false, out may hold old contents or only the first bytes, so the caller must
// drop it.
bool Unhex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = hex.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    // strtol stops at the first character it cannot use, so "4g" ends after one digit and is
    // refused.
    if (end != pair.c_str() + 2) return false;
    out += static_cast<char>(v);
  }
  return true;
}

// Floats travel as their bit patterns: a replay must see the very same
// numbers, not a decimal rounding of them.
std::string Bits(float f) {
  uint32_t u;
  // memcpy takes the bits without breaking the aliasing rules. 1.0f comes out as "3f800000",
  // padded to eight digits.
  std::memcpy(&u, &f, sizeof u);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08" PRIx32, u);
  return buf;
}

bool FromBits(const std::string& s, float& f) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(s.c_str(), &end, 16);
  // An empty string needs its own test, because strtoul reads it as 0 with nothing left over. The
  // range test matters where unsigned long has 64 bits: "100000000" would otherwise be cut down to
  // 0.
  if (s.empty() || *end != '\0' || v > 0xffffffffUL) return false;
  const auto u = static_cast<uint32_t>(v);
  std::memcpy(&f, &u, sizeof f);
  return true;
}

// Packs the three flags into one digit: held and down together give '3', up alone gives '4'.
// Decode relies on it being a single character.
char Flags(const engine::FrameInput::State& s) {
  return static_cast<char>('0' + (s.held ? 1 : 0) + (s.down ? 2 : 0) + (s.up ? 4 : 0));
}

bool ReadFlags(char c, engine::FrameInput::State& s) {
  if (c < '0' || c > '7') return false;
  const int v = c - '0';
  s = {(v & 1) != 0, (v & 2) != 0, (v & 4) != 0};
  return true;
}

std::string Vec(engine::Vec2 v) { return Bits(v.x) + "," + Bits(v.y); }

// On false v may be half changed, since x is stored before y is tried.
bool ReadVec(const std::string& s, engine::Vec2& v) {
  const size_t comma = s.find(',');
  return comma != std::string::npos && FromBits(s.substr(0, comma), v.x) && FromBits(s.substr(comma + 1), v.y);
}

// One frame's input as tokens; only what is not at rest is written.
std::string Encode(const engine::FrameInput& f) {
  std::string out;
  // Each token brings its own leading space, so Finish can append the result straight after the
  // frame's time.
  auto add = [&out](const std::string& t) { out += ' ' + t; };
  for (size_t a = 0; a < f.actions.size(); ++a)
    if (f.actions[a] != engine::FrameInput::State{}) add("a" + std::to_string(a) + ":" + Flags(f.actions[a]));
  if (f.stick != engine::Vec2{0.0f}) add("s" + Vec(f.stick));
  for (size_t b = 0; b < f.mouse.size(); ++b)
    if (f.mouse[b] != engine::FrameInput::State{}) add("m" + std::to_string(b) + ":" + Flags(f.mouse[b]));
  // The pointer and the screen size are written even when zero, so the result is never empty. That
  // leaves a bare time free to mean "same input as the frame before".
  add("p" + Vec(f.pointer));
  if (f.pointerDelta != engine::Vec2{0.0f}) add("d" + Vec(f.pointerDelta));
  if (f.scroll != engine::Vec2{0.0f}) add("w" + Vec(f.scroll));
  // Entries of keys are written even when at rest, and in their order, so the list comes back the
  // same.
  for (const auto& [k, st] : f.keys) add("k" + std::to_string(k) + ":" + Flags(st));
  for (const engine::Touch& t : f.touches)
    add("t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + ":" + Vec(t.position) +
        ":" + Vec(t.positionBottomLeft) + ":" + Vec(t.deltaPosition));
  add("z" + std::to_string(f.screenWidth) + "," + std::to_string(f.screenHeight));
  return out;
}

bool Decode(const std::vector<std::string>& words, size_t from, engine::FrameInput& f) {
  // Starting from a fresh input makes a token that was left out mean "at rest", not "as in the
  // frame before".
  f = engine::FrameInput{};
  for (size_t i = from; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() < 2) return false;
    const std::string rest = w.substr(1);
    // Splits "3:1" into index 3 and flag '1'; exactly one character must follow the colon. The
    // index is checked against the limit here, and the callers' || stops before ReadFlags would
    // touch an array out of range.
    auto indexed = [&rest](size_t limit, size_t& index, char& flags) {
      const size_t colon = rest.find(':');
      if (colon == std::string::npos || colon + 2 != rest.size()) return false;
      index = static_cast<size_t>(std::strtoul(rest.substr(0, colon).c_str(), nullptr, 10));
      flags = rest[colon + 1];
      return index < limit;
    };
    size_t index = 0;
    char flags = '0';
    switch (w[0]) {
      case 'a':
        if (!indexed(f.actions.size(), index, flags) || !ReadFlags(flags, f.actions[index])) return false;
        break;
      case 'm':
        if (!indexed(f.mouse.size(), index, flags) || !ReadFlags(flags, f.mouse[index])) return false;
        break;
      case 'k': {
        engine::FrameInput::State st;
        if (!indexed(SDL_NUM_SCANCODES, index, flags) || !ReadFlags(flags, st)) return false;
        f.keys.emplace_back(static_cast<int>(index), st);
        break;
      }
      case 's': if (!ReadVec(rest, f.stick)) return false; break;
      case 'p': if (!ReadVec(rest, f.pointer)) return false; break;
      case 'd': if (!ReadVec(rest, f.pointerDelta)) return false; break;
      case 'w': if (!ReadVec(rest, f.scroll)) return false; break;
      case 't': {
        std::vector<std::string> parts;
        std::string part;
        std::istringstream in(rest);
        while (std::getline(in, part, ':')) parts.push_back(part);
        engine::Touch t;
        // The five fields are the finger, the phase and three vectors. Vectors use a comma inside,
        // so splitting at colons keeps them whole.
        if (parts.size() != 5) return false;
        t.fingerId = std::atoi(parts[0].c_str());
        t.phase = static_cast<engine::TouchPhase>(std::atoi(parts[1].c_str()));
        if (!ReadVec(parts[2], t.position) || !ReadVec(parts[3], t.positionBottomLeft) ||
            !ReadVec(parts[4], t.deltaPosition))
          return false;
        f.touches.push_back(t);
        break;
      }
      case 'z':
        if (std::sscanf(rest.c_str(), "%d,%d", &f.screenWidth, &f.screenHeight) != 2) return false;
        break;
      // An unknown letter fails the whole frame; skipping it would play an input that differs from
      // the recorded one.
      default: return false;
    }
  }
  return true;
}

std::string Line(const External& e) {
  std::string out = "x";
  for (const std::string& w : e) out += ' ' + Escape(w);
  return out;
}

}  // namespace

std::string BuildId() {
  // FNV-1a over the program's own bytes.
  uint64_t h = 1469598103934665603ULL;
  std::ifstream in("/proc/self/exe", std::ios::binary);
  char buf[1 << 16];
  // The last block is usually shorter than the buffer, so read fails on it while gcount still
  // tells how many bytes arrived. They are hashed before the break below.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const std::streamsize n = in.gcount();
    for (std::streamsize i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(buf[i]);
      h *= 1099511628211ULL;
    }
    if (!in) break;
  }
  char out[20];
  std::snprintf(out, sizeof out, "%016" PRIx64, h);
  return out;
}

// isInt wins when both flags are set. Text comes back unescaped, because Line escapes the words of
// an action when the log is written.
std::string ValueWord(bool isInt, bool isFloat, int i, float f, const std::string& text) {
  if (isInt) return std::to_string(i);
  if (isFloat) return Bits(f);
  return text;
}

bool FloatFromWord(const std::string& word, float& f) { return FromBits(word, f); }

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

void PressButton(engine::Engine& engine, engine::Button& button) {
  // Noted before the press, so whatever the press itself causes to be noted comes after it in the
  // recording. The path is also taken before the press can change the scene.
  Note(engine, {"press", PathOf(button.gameObject())});
  button.Press();
}

// ---------------------------------------------------------------- reading

std::optional<Log> Read(const std::string& path, std::string* error) {
  std::ifstream in(path);
  auto fail = [&](int line, const std::string& why) -> std::optional<Log> {
    if (error) *error = path + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why;
    return std::nullopt;
  };
  if (!in) return fail(0, "cannot be read");
  std::string line;
  int n = 0;
  if (!std::getline(in, line) || line != kMagic) return fail(1, "not a cubedig replay");
  ++n;
  Log log;
  enum class Part { Header, Frames, End } part = Part::Header;
  std::vector<External> pending;
  engine::FrameInput last;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty()) continue;
    // Handled before the line is split into words: Finish writes the state and the keys unescaped,
    // so their spaces and percent signs must be kept as they are.
    if (part == Part::End) {
      if (line.rfind("state ", 0) == 0) log.finalState = line.substr(6);
      else if (line.rfind("key ", 0) == 0) log.finalKeys.push_back(line.substr(4));
      else return fail(n, "unexpected line after the end");
      continue;
    }
    const std::vector<std::string> w = Words(line);
    if (part == Part::Header) {
      Header& h = log.header;
      if (w[0] == "build" && w.size() == 2) h.build = w[1];
      else if (w[0] == "seed" && w.size() == 2) h.seed = std::strtoull(w[1].c_str(), nullptr, 10);
      else if (w[0] == "screen" && w.size() == 4) {
        h.screenWidth = std::atoi(w[1].c_str());
        h.screenHeight = std::atoi(w[2].c_str());
        h.fullScreen = w[3] == "1";
      } else if (w[0] == "language" && w.size() == 2) h.language = std::atoi(w[1].c_str());
      else if (w[0] == "clock" && w.size() == 3) {
        h.clockMicros = std::strtoll(w[1].c_str(), nullptr, 10);
        h.utcOffsetMinutes = std::atoi(w[2].c_str());
      } else if (w[0] == "file" && w.size() == 3) {
        std::string bytes;
        if (!Unhex(w[2], bytes)) return fail(n, "damaged file bytes");
        h.files.emplace_back(w[1], std::move(bytes));
      } else if (w[0] == "debug" && w.size() == 2) h.debug = w[1] == "1";
      else if (w[0] == "set" && w.size() == 3) h.settings.emplace_back(w[1], w[2]);
      else if (w[0] == "begin" && w.size() == 1) part = Part::Frames;
      else return fail(n, "unknown header line \"" + w[0] + "\"");
      continue;
    }
    if (w[0] == "x") {
      if (w.size() < 2) return fail(n, "an empty action");
      // The leading "x" is dropped. The action waits in pending until the next "f" line, or "end",
      // takes it.
      pending.emplace_back(w.begin() + 1, w.end());
    } else if (w[0] == "f") {
      Frame f;
      if (w.size() < 2 || !FromBits(w[1], f.delta)) return fail(n, "a frame without its time");
      // With only "f" and the time on the line, last keeps the input of the frame before;
      // otherwise Decode rebuilds it from the third word on.
      if (w.size() > 2) {
        if (!Decode(w, 2, last)) return fail(n, "damaged frame input");
      }
      f.input = last;
      f.before = std::move(pending);
      // A moved-from vector is valid but its contents are unspecified, so it is cleared before it
      // is filled again.
      pending.clear();
      log.frames.push_back(std::move(f));
    } else if (w[0] == "end") {
      log.after = std::move(pending);
      pending.clear();
      part = Part::End;
    } else {
      return fail(n, "unknown line \"" + w[0] + "\"");
    }
  }
  // Only the "end" line sets this part, so a log cut off among its frames is refused instead of
  // being played as a shorter session.
  if (part != Part::End) return fail(n, "ends before its end (was the recording cut short?)");
  if (log.header.build.empty()) return fail(0, "has no build id");
  return log;
}

// ---------------------------------------------------------------- recording

Recorder* Active(engine::Engine& engine) { return engine.GetSystem<Recorder>(); }

Recorder::Recorder(std::string path, Header header) : path_(std::move(path)) { log_.header = std::move(header); }

void Recorder::Note(External e) { pending_.push_back(std::move(e)); }

void Recorder::Watch(engine::Engine& engine) {
  if (auto* overlay = engine.GetSystem<engine::DebugOverlay>()) {
    overlay->shownOrHidden.Subscribe([this](bool shown) { Note({"overlay", shown ? "show" : "hide"}); }, this);
    overlay->pressed.Subscribe(
        [this](const std::string& row, const std::string& button) { Note({"cheat", row, button}); }, this);
  }
  if (auto* input = engine.GetSystem<engine::InputSystem>()) {
    // Builds one handler per event name. It keeps only the pointer to the name, which is fine for
    // string literals as they last as long as the program.
    auto notice = [this](const char* what) {
      return [this, what](const engine::ControllerInfo& c) { Note({what, std::to_string(c.id), c.name}); };
    };
    input->controllerConnected.Subscribe(notice("pad-connected"), this);
    input->controllerPreDisconnect.Subscribe(notice("pad-leaving"), this);
    input->controllerDisconnected.Subscribe(notice("pad-disconnected"), this);
  }
}

void Recorder::BeginFrame(engine::Engine& engine) {
  Frame f;
  f.delta = engine.time().UnscaledDeltaTime();
  // Takes all that was noted since the previous BeginFrame. A note made later in this frame
  // therefore lands in front of the next one.
  f.before = std::move(pending_);
  pending_.clear();
  if (auto* input = engine.GetSystem<engine::InputSystem>()) f.input = input->CurrentFrame();
  log_.frames.push_back(std::move(f));
}

bool Recorder::Finish(const std::string& finalState, const std::vector<std::string>& finalKeys) {
  // The file is first opened here, so a session that never gets to Finish leaves no recording.
  std::ofstream out(path_, std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "cubedig: cannot write the recording %s\n", path_.c_str());
    return false;
  }
  const Header& h = log_.header;
  out << kMagic << "\n";
  out << "build " << h.build << "\n";
  out << "seed " << h.seed << "\n";
  out << "screen " << h.screenWidth << ' ' << h.screenHeight << ' ' << (h.fullScreen ? 1 : 0) << "\n";
  out << "language " << h.language << "\n";
  out << "clock " << h.clockMicros << ' ' << h.utcOffsetMinutes << "\n";
  out << "debug " << (h.debug ? 1 : 0) << "\n";
  for (const auto& [target, value] : h.settings) out << "set " << Escape(target) << ' ' << Escape(value) << "\n";
  for (const auto& [name, bytes] : h.files) out << "file " << Escape(name) << ' ' << Hex(bytes) << "\n";
  out << "begin\n";
  // Starts empty, which no encoded input equals, so the first frame's input is always written in
  // full.
  std::string last;
  for (const Frame& f : log_.frames) {
    for (const External& e : f.before) out << Line(e) << "\n";
    const std::string input = Encode(f.input);
    out << "f " << Bits(f.delta);
    // Input that did not change since the last frame is not repeated.
    if (input != last) out << input;
    out << "\n";
    last = input;
  }
  // Notes made after the last BeginFrame have no frame to go before; written ahead of "end", they
  // are read back into Log::after.
  for (const External& e : pending_) out << Line(e) << "\n";
  out << "end\n";
  out << "state " << finalState << "\n";
  for (const std::string& k : finalKeys) out << "key " << k << "\n";
  out.flush();
  // A failed write leaves the stream in its failed state, so this one check after the flush covers
  // all the lines above.
  if (!out) {
    std::fprintf(stderr, "cubedig: cannot write the recording %s\n", path_.c_str());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- playing

Player::Player(Log log, Executor executor) : log_(std::move(log)), executor_(std::move(executor)) {}

bool Player::Do(engine::Engine& engine, const External& e) {
  std::string why;
  if (executor_(engine, e, &why)) return true;
  std::string words;
  for (const std::string& w : e) words += (words.empty() ? "" : " ") + w;
  // Only the first failure is kept, as later ones may just follow from it. The number is next_,
  // counted from 0: the frame about to be played.
  if (error_.empty()) error_ = "frame " + std::to_string(next_) + ": cannot replay \"" + words + "\": " + why;
  engine.Quit();
  return false;
}

void Player::Attached(engine::Engine& engine) {
  auto* input = engine.GetSystem<engine::InputSystem>();
  if (input) input->SetAfterBeginFrame([this, &engine] { Step(engine); });
}

// Must run before the frame's Step: next_ still points at the coming frame here, and afterwards
// the actions of the following one would be done too early.
void Player::BeforeFrame(engine::Engine& engine) {
  if (!HasFrames()) return;
  for (const External& e : log_.frames[next_].before)
    if (!Do(engine, e)) break;
}

void Player::Step(engine::Engine& engine) {
  if (!HasFrames()) return;
  if (auto* input = engine.GetSystem<engine::InputSystem>()) input->OverrideFrame(log_.frames[next_].input);
  // Moves on only after the input is in place. From here NextDelta and BeforeFrame refer to the
  // following frame.
  ++next_;
}

bool Player::FinishActions(engine::Engine& engine) {
  for (const External& e : log_.after)
    if (!Do(engine, e)) return false;
  // Also false when an action failed earlier, in BeforeFrame, even if all of these succeeded.
  return error_.empty();
}

}  // namespace cubedig::replay
