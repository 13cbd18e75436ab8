/*
 * Turns launch options into a recording or a playback of a run, and reports by exit code whether a
 * playback ended as its recording did. Prepare loads the log into the Session and rewrites the
 * options; Start then adds a Player if there is a log, or a Recorder if only a record path was
 * given. The Player receives Execute to carry out recorded actions, and RunPlayback ticks the
 * engine and compares the end with the log. FinishRecording and RunPlayback build the final state
 * and key dump with the same functions, and the comparison depends on that.
 */
#include "app/replay/ReplaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/script/RunState.h"
#include "app/script/SaveKeys.h"
#include "app/script/WorldQuery.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/foundation/SteamSaveable.h"
#include "game/localization/Localization.h"

namespace cubedig::replay {

namespace fs = std::filesystem;

namespace {

// Names are stored relative to `root`, so Prepare can lay the same tree out under another
// directory. A root that is not a directory gives an empty list.
std::vector<std::pair<std::string, std::string>> ReadDataFiles(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.emplace_back(fs::relative(it->path(), root, ec).generic_string(), std::move(bytes));
  }
  // Directory iteration has no defined order; sorting by name makes the same save always give the
  // same list.
  std::sort(out.begin(), out.end());
  return out;
}

// A recorded file name must stay inside the data directory.
bool SafeRelative(const std::string& name) {
  const fs::path p(name);
  if (p.empty() || p.is_absolute()) return false;
  // Whole path components are compared, so "a..b/save" passes while "a/../save" is refused.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Carries out one recorded action: e[0] is the verb, so `e` must not be empty, and need(n) counts
// the verb too. A known verb with the wrong number of words falls through to "unknown action".
// Each failure leaves its reason in *why, which must therefore not be null.
bool Execute(engine::Engine& engine, const External& e, std::string* why) {
  auto fail = [why](std::string reason) {
    *why = std::move(reason);
    return false;
  };
  const std::string& verb = e[0];
  auto need = [&](size_t n) { return e.size() == n; };
  if (verb == "press" && need(2)) {
    engine::Button* b = script::FindPressableButton(engine, e[1]);
    if (!b) return fail(script::WhyNotPressable(engine, e[1]));
    b->Press();
    return true;
  }
  if (verb == "set-key" && need(4)) {
    bool ok = false;
    if (e[2] == "int") ok = SteamSaveable::SetInt(e[1], std::atoi(e[3].c_str()));
    else if (e[2] == "float") {
      float f = 0.0f;
      // A word that does not decode is refused before the save store is touched.
      if (!FloatFromWord(e[3], f)) return fail("a damaged float");
      ok = SteamSaveable::SetFloat(e[1], f);
    } else if (e[2] == "string") ok = SteamSaveable::SetString(e[1], std::string_view(e[3]));
    else return fail("unknown type " + e[2]);
    // fail() returns false, so this yields true after a successful write and otherwise sets the
    // reason and yields false.
    return ok || fail("the save store could not write " + e[1]);
  }
  if (verb == "delete-key" && need(2)) {
    SteamSaveable::DeleteSaveKey(e[1]);
    return true;
  }
  if (verb == "scene" && need(2)) {
    if (!engine.HasScene(e[1])) return fail("no scene " + e[1]);
    engine.LoadScene(e[1]);
    return true;
  }
  if (verb == "clock" && need(2)) {
    engine.wallClock().Set(engine::WallClock::TimePoint(std::chrono::microseconds(std::strtoll(e[1].c_str(), nullptr, 10))));
    return true;
  }
  if (verb == "seed" && need(2)) {
    // Parsed as unsigned because a seed is a uint64_t; strtoll would clamp the upper half of that
    // range.
    engine.random().SetSeed(std::strtoull(e[1].c_str(), nullptr, 10));
    return true;
  }
  if ((verb == "overlay" && need(2)) || (verb == "cheat" && need(3))) {
    auto* overlay = engine.GetSystem<engine::DebugOverlay>();
    if (!overlay) return fail("this build has no debug overlay (run the replay with --debug)");
    if (verb == "overlay") overlay->SetVisible(e[1] == "show");
    else return overlay->Press(e[1], e[2], why);
    return true;
  }
  if ((verb == "pad-connected" || verb == "pad-leaving" || verb == "pad-disconnected") && need(3)) {
    auto* input = engine.GetSystem<engine::InputSystem>();
    if (!input) return fail("no input system");
    // Raises the input system's own events, so their listeners react without a controller being
    // attached.
    const engine::ControllerInfo info{std::atoi(e[1].c_str()), e[2]};
    if (verb == "pad-connected") input->controllerConnected.Invoke(info);
    else if (verb == "pad-leaving") input->controllerPreDisconnect.Invoke(info);
    else input->controllerDisconnected.Invoke(info);
    return true;
  }
  return fail("unknown action");
}

}  // namespace

// tempDir is set only when Prepare made the directory itself, so a directory given with --data-dir
// is left alone. The engine saves into the temporary one, so the Session has to outlive it. The
// error_code overload keeps a file system error from throwing out of the destructor.
Session::~Session() {
  if (tempDir.empty()) return;
  std::error_code ec;
  fs::remove_all(tempDir, ec);
}

// Returns 2 when the request or the recording is refused, and 1 when the data directory cannot be
// made or filled.
int Prepare(engine::LaunchOptions& o, Session& session) {
  // A seed is picked here, not left to the engine, because Start must write it into the header;
  // one given by the user is kept.
  if (!o.recordPath.empty() && !o.seed)
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  if (o.replayPath.empty()) return -1;
  if (!o.scriptPath.empty() || o.autoplay) {
    std::fprintf(stderr, "cubedig: --replay plays a recording by itself; leave out --script and --autoplay\n");
    return 2;
  }
  std::string error;
  session.playback = Read(o.replayPath, &error);
  if (!session.playback) {
    std::fprintf(stderr, "cubedig: %s\n", error.c_str());
    return 2;
  }
  const Header& h = session.playback->header;
  const std::string build = BuildId();
  // A playback runs the game's logic again from its inputs, so other logic could drift away from
  // the recorded end.
  if (h.build != build) {
    std::fprintf(stderr,
                 "cubedig: %s was recorded by another build of the game (%s; this one is %s) and cannot be replayed\n",
                 o.replayPath.c_str(), h.build.c_str(), build.c_str());
    return 2;
  }
  o.seed = h.seed;
  o.settings = h.settings;
  o.debug = h.debug;
  // A headless run has no window to size; Start reports the recorded size to the screen instead.
  if (!o.headless) {
    o.width = h.screenWidth;
    o.height = h.screenHeight;
    o.fullscreen = h.fullScreen;
    o.windowGiven = true;
  }
  fs::path dir;
  if (o.dataDir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "cubedig-replay-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
      std::fprintf(stderr, "cubedig: cannot make a data directory for the replay\n");
      return 1;
    }
    // Stored at once, so that the destructor also cleans up when a later step here fails.
    session.tempDir = buf.data();
    dir = session.tempDir;
    o.dataDir = session.tempDir;
  } else {
    dir = o.dataDir;
    std::error_code ec;
    // Files already there would mix with the recorded save. A path that does not exist yet passes,
    // since create_directories makes it below.
    if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) {
      std::fprintf(stderr, "cubedig: the replay starts from its recorded save: --data-dir %s must be empty\n",
                   o.dataDir.c_str());
      return 2;
    }
  }
  for (const auto& [name, bytes] : h.files) {
    // Must come before the join: `dir / name` with an absolute name would drop `dir` altogether.
    if (!SafeRelative(name)) {
      std::fprintf(stderr, "cubedig: %s: the recorded save names a file outside its directory (%s)\n",
                   o.replayPath.c_str(), name.c_str());
      return 2;
    }
    const fs::path p = dir / name;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One test covers both steps, because a stream that failed to open is still in its failed
    // state after write().
    if (!out) {
      std::fprintf(stderr, "cubedig: cannot write %s for the replay\n", p.string().c_str());
      return 1;
    }
  }
  return -1;
}

void Start(engine::Engine& engine, const engine::LaunchOptions& o, Session& session) {
  if (session.playback) {
    const Header& h = session.playback->header;
    const auto language = static_cast<engine::SystemLanguage>(h.language);
    // The lambda holds its own copy of the language, so it does not depend on the Session staying
    // alive.
    Localization::SetSystemLanguageSource([language] { return language; });
    engine.wallClock().SetUtcOffsetMinutes(h.utcOffsetMinutes);
    engine.wallClock().Set(engine::WallClock::TimePoint(std::chrono::microseconds(h.clockMicros)));
    if (o.headless) engine.screen().ReportSize(h.screenWidth, h.screenHeight, h.fullScreen);
    session.player = &engine.AddSystem<Player>(*session.playback, Execute);
    return;
  }
  if (o.recordPath.empty()) return;
  Header h;
  h.build = BuildId();
  // Prepare has already filled the seed for a recording; 0 only stands in if it was not called.
  h.seed = o.seed.value_or(0);
  h.screenWidth = engine.screen().width();
  h.screenHeight = engine.screen().height();
  h.fullScreen = engine.screen().fullScreen();
  h.language = static_cast<int>(Localization::SystemLanguage());
  // The calendar runs on from a fixed instant with the game's own time, so
  // the replay reads the very same dates.
  engine::WallClock& clock = engine.wallClock();
  if (clock.IsReal()) clock.Set(clock.Now());
  h.clockMicros = clock.Now().time_since_epoch().count();
  h.utcOffsetMinutes = clock.UtcOffsetMinutes();
  h.settings = o.settings;
  h.debug = o.debug;
  // The save has to be read before the first scene runs, or the recording would start from a save
  // the run had already changed.
  h.files = ReadDataFiles(SteamSaveable::DataDirectory());
  // The header is moved away here, so every field must be filled in before this.
  session.recorder = &engine.AddSystem<Recorder>(o.recordPath, std::move(h));
  session.recorder->Watch(engine);
}

// Needs the player that Start installed. Returns 0 only when both the final state and the saved
// keys match.
int RunPlayback(engine::Engine& engine, Session& session, bool paced) {
  Player& player = *session.player;
  size_t frames = 0;
  while (player.HasFrames() && !engine.quitRequested()) {
    const float dt = player.NextDelta();
    const auto start = std::chrono::steady_clock::now();
    player.BeforeFrame(engine);
    // BeforeFrame may lead to a quit request; that frame is then neither ticked nor counted.
    if (engine.quitRequested()) break;
    engine.Tick(dt);
    ++frames;
    // The wait is measured from the start of the frame: with a delta of 0.020 s and 0.005 s of
    // work, it sleeps 0.015 s. A frame that overran does not wait, and the lost time is not made
    // up.
    if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>(dt));
  }
  // Checked before the comparison, so that a broken playback is reported by its cause and not as a
  // differing state.
  if (!player.error().empty()) {
    std::fprintf(stderr, "cubedig: %s\n", player.error().c_str());
    return 1;
  }
  // Runs before the state is read, so whatever it changes counts in the comparison.
  if (!player.FinishActions(engine)) {
    std::fprintf(stderr, "cubedig: %s\n", player.error().c_str());
    return 1;
  }
  const std::string state = script::ToJson(script::ReadRunState(engine));
  const std::vector<std::string> keys = script::DumpSaveKeys();
  std::printf("%s\n", state.c_str());
  const Log& log = player.log();
  int differences = 0;
  // Comparing text is enough because ToJson writes its fields in a fixed order and rounds its
  // fractions.
  if (state != log.finalState) {
    std::fprintf(stderr, "replay: the final state differs\n  recorded: %s\n  replayed: %s\n", log.finalState.c_str(),
                 state.c_str());
    ++differences;
  }
  if (keys != log.finalKeys) {
    // Runs to the end of the longer list and prints only the first difference. With A, B recorded
    // and only A replayed, it shows B against "(none)".
    for (size_t i = 0; i < std::max(keys.size(), log.finalKeys.size()); ++i) {
      const std::string a = i < log.finalKeys.size() ? log.finalKeys[i] : "(none)";
      const std::string b = i < keys.size() ? keys[i] : "(none)";
      if (a != b) {
        std::fprintf(stderr, "replay: the saved keys differ\n  recorded: %s\n  replayed: %s\n", a.c_str(), b.c_str());
        break;
      }
    }
    ++differences;
  }
  if (differences) return 1;
  std::fprintf(stderr, "replay: %zu frames, the same final state and saved keys\n", frames);
  return 0;
}

int FinishRecording(engine::Engine& engine, Session& session, int code) {
  if (!session.recorder) return code;
  const std::string state = script::ToJson(script::ReadRunState(engine));
  // A failed write turns code 0 into 1 but does not hide an earlier failure: code 3 stays 3.
  if (!session.recorder->Finish(state, script::DumpSaveKeys())) return code ? code : 1;
  return code;
}

}  // namespace cubedig::replay
