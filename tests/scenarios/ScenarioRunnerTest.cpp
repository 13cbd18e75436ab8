// The runner against a small scene of its own: buttons (pressable, locked,
// hidden, one that quits), labels, an input recorder and saved keys.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/script/ScenarioRunner.h"
#include "app/script/ScriptParser.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/uibridge/InterfaceBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SteamSaveable.h"

namespace cubedig::script {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Records what player 0's input looked like on each frame.
class InputRecorder : public engine::Component {
 public:
  // The counters start with the scene and keep adding up over several Run calls in one test;
  // loading the scene again makes a new recorder at zero.
  int actionDowns = 0;
  int backHeldFrames = 0;
  Vec2 stick{0.0f};
  // Downs are counted once per press and held frames once per frame, while the stick is
  // overwritten each time. It therefore shows what the last frame saw, not what is set for the
  // next one.
  void Update() override {
    auto* in = engine().GetSystem<engine::InputSystem>();
    if (in->GetButtonDown(engine::InputAction::Action)) ++actionDowns;
    if (in->GetButton(engine::InputAction::Back)) ++backHeldFrames;
    stick = {in->GetAxis(engine::InputAction::Horizontal), in->GetAxis(engine::InputAction::Vertical)};
  }
};

// Writes 1 to the key "Timer" once two seconds of game time have passed.
class Timer : public engine::Component {
 public:
  void Update() override {
    // Comparing with 1 first avoids writing the key again on every later frame. A script that sets
    // the key to 0 keeps it only until the two seconds are over.
    if (time().TimeSinceStart() >= 2.0f && PlatformPrefs::GetInt("Timer", 0) != 1) PlatformPrefs::SetInt("Timer", 1);
  }
};

// Both anchors are at the parent's centre, so pos is an offset from there. On the 1920 x 1080
// screen an object at (0, 0) under the canvas lies at pixel (960, 540).
engine::GameObject& Rect(engine::Engine& e, const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  engine::GameObject& go = e.CreateGameObject(name, parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return go;
}

// The label sits on a child, so a text check on the button has to look below it. The child is
// called Caption under every button made here, so only a path such as Go/Caption singles one out.
engine::Button& MakeButton(engine::Engine& e, const std::string& name, engine::Transform* parent, Vec2 pos) {
  engine::GameObject& go = Rect(e, name, parent, pos, {200, 80});
  auto& img = go.AddComponent<engine::Image>();
  auto& b = go.AddComponent<engine::Button>();
  b.SetTargetGraphic(&img);
  engine::GameObject& caption = Rect(e, "Caption", &go.transform(), {0, 0}, {200, 80});
  caption.AddComponent<engine::Label>().SetText(name + " caption");
  return b;
}

// Registered as the scene's builder, so it runs again on each load. State the scripts changed in
// the objects, such as the title text, is reset that way, while saved keys are not.
void BuildLobby(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  e.BuildTree([&] {
    engine::GameObject& canvas = e.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::Transform* root = &canvas.transform();

    engine::Label& title = Rect(e, "Title", root, {0, 300}, {800, 100}).AddComponent<engine::Label>();
    // The quotes inside the text make the scripts and the error messages escape them.
    title.SetText("Hello \"world\"");
    engine::Button& go = MakeButton(e, "Go", root, {0, 0});
    // The capture refers to the label component itself and not to a local of this function. Label
    // and button belong to the same scene, so the listener has its label for as long as the button
    // can be pressed.
    go.onClick.AddListener([&title] {
      PlatformPrefs::SetInt("Clicks", PlatformPrefs::GetInt("Clicks", 0) + 1);
      title.SetText("Clicked");
    });
    MakeButton(e, "Locked", root, {0, -120}).SetInteractable(false);
    MakeButton(e, "Hidden", root, {0, -240}).gameObject().SetActive(false);
    engine::Engine* ep = &e;
    MakeButton(e, "Quit", root, {400, 0}).onClick.AddListener([ep] { ep->Quit(); });
    // Two objects of one name: the first is inactive, the second pressable.
    MakeButton(e, "Twin", root, {-400, 0}).gameObject().SetActive(false);
    MakeButton(e, "Twin", root, {-400, -120}).onClick.AddListener([] { PlatformPrefs::SetInt("Twin", 2); });

    // Has neither a button nor a label; the text check uses it as an object with nothing to read.
    engine::GameObject& probe = e.CreateGameObject("Probe");
    probe.AddComponent<InputRecorder>();
    probe.AddComponent<Timer>();
  });
}

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's saved keys.
    dir_ = fs::temp_directory_path() / ("cubedig-runner-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short can leave its directory behind, and old keys would change what the
    // checks and the dump see.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Set before the scene loads, so that the keys its components read and write belong to this
    // test's directory.
    SteamSaveable::SetDataDirectory(dir_.string());
    // InputRecorder uses the input system without a null check, so it has to be there before the
    // first frame.
    engine.AddSystem<engine::InputSystem>();
    engine::InstallInterfaceBridge(engine, nullptr, nullptr);
    engine.RegisterScene("Lobby", BuildLobby);
    engine.RegisterScene("Empty", [](engine::Scene&) {});
    engine.LoadSceneImmediate("Lobby");
  }
  void TearDown() override {
    // The engine goes first, so the directory is still there while it shuts down.
    engine.Shutdown();
    fs::remove_all(dir_);
    // The quiet switch is shared by the whole process, and a script may have turned the log off;
    // without this the next test would start silent.
    engine::Log::SetQuiet(false);
  }

  struct Result {
    // -1 is what a script that did not parse returns, so it cannot be mistaken for the runner's 0
    // for success or 1 for failure.
    int code = -1;
    std::string out, err;
  };
  // Parses the text and runs it with a new runner on the fixture's engine. Scene, keys, time and
  // held input therefore carry over from one call to the next, which several tests build on. The
  // name t.scn is what error messages put before the line number.
  Result Run(std::string_view text) {
    auto parsed = ParseScript(text, "t.scn");
    if (auto* e = std::get_if<SyntaxError>(&parsed)) {
      ADD_FAILURE() << "syntax error at line " << e->line << ": " << e->message;
      return {};
    }
    // Temporary files let the runner write through its ordinary FILE* options; they vanish when
    // Slurp closes them.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunnerOptions o;
    o.out = out;
    o.err = err;
    ScenarioRunner runner(engine, o);
    Result r;
    r.code = runner.Run(std::get<Script>(parsed));
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  // Takes over the file: it is closed here and must not be used afterwards. The flush and rewind
  // are needed to go from writing to reading, as the position is at the end after the run.
  static std::string Slurp(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
  }
  // Looked up on each call, because a scene load replaces the component. Needs the Lobby to be
  // active, since the result is dereferenced unchecked.
  InputRecorder& Recorder() { return *engine.FindObjectOfType<InputRecorder>(); }

  fs::path dir_;
  // The member may share its name with the namespace: before a :: the compiler looks only for
  // namespaces and types, so engine::Button still names the type.
  engine::Engine engine{7};
};

TEST_F(ScenarioRunnerTest, PressClicksOnlyAnActiveInteractableButton) {
  struct Case {
    const char* line;
    int code;
    const char* err;
  };
  const Case cases[] = {
      {"press Go", 0, ""},
      {"press Locked", 1, "t.scn:1: press Locked: cannot press: the button \"Locked\" is not interactable"},
      {"press Hidden", 1, "the button \"Hidden\" is not active"},
      {"press Title", 1, "\"Title\" has no button"},
      {"press Nobody", 1, "no object is named \"Nobody\""},
  };
  // The five lines run against one scene in turn. An empty expected error is found in any text, so
  // for the passing line only the exit code decides.
  for (const Case& c : cases) {
    const Result r = Run(c.line);
    EXPECT_EQ(r.code, c.code) << c.line;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.line << " -> " << r.err;
  }
  // Only \"press Go\" got through; the four refused presses added nothing.
  EXPECT_EQ(PlatformPrefs::GetInt("Clicks", 0), 1);
  // The first Twin is inactive and has no listener, so a key value of 2 means the search went on
  // to the active one.
  EXPECT_EQ(Run("press Twin").code, 0);
  EXPECT_EQ(PlatformPrefs::GetInt("Twin", 0), 2);
}

TEST_F(ScenarioRunnerTest, ChecksPassAndFailWithTheActualValue) {
  // These keys feed the key checks and also the state checks below: level reads 3, while money
  // reads 0 because the state shows whole amounts and the key holds 0.1.
  PlatformPrefs::SetInt("Level", 3);
  PlatformPrefs::SetFloat("Money", 0.1f);
  PlatformPrefs::SetString("Name", "two words");
  struct Case {
    const char* line;
    int code;
    const char* actual;  // on failure
  };
  // Pairs a check with the one that must fail beside it. Types count: the int key Level is not
  // equal to float 3, though it can be compared as string 3. Of two objects of one name, a single
  // active one satisfies \"active\", while \"inactive\" needs both to be off. A missing key fails
  // even against 0 instead of passing as a default.
  const Case cases[] = {
      {"expect key Level int == 3", 0, ""},
      {"expect key Level int > 3", 1, "actual: int 3"},
      {"expect key Level float == 3", 1, "actual: int 3"},
      {"expect key Money float == 0.1", 0, ""},
      {"expect key Money float < 0.1", 1, "actual: float 0.1"},
      {"expect key Level string == 3", 0, ""},
      {"expect key Name string == \"two words\"", 0, ""},
      {"expect key Name string < \"u\"", 0, ""},
      {"expect key Missing int == 0", 1, "actual: no key \"Missing\""},
      {"expect scene Lobby", 0, ""},
      {"expect scene GamePlay", 1, "actual: \"Lobby\""},
      {"expect active Go", 0, ""},
      {"expect inactive Go", 1, "actual: active"},
      {"expect inactive Hidden", 0, ""},
      {"expect active Hidden", 1, "actual: inactive"},
      {"expect active Twin", 0, ""},
      {"expect inactive Twin", 1, "actual: 1 of 2 objects of that name active"},
      {"expect active Ghost", 1, "no object named \"Ghost\""},
      {"expect text Title \"Hello \\\"world\\\"\"", 0, ""},
      {"expect text Title Hello", 1, "actual: \"Hello \\\"world\\\"\""},
      {"expect text Go \"Go caption\"", 0, ""},
      {"expect text Probe x", 1, "no label"},
      // Every button has a Caption child; a path picks one.
      {"expect text Go/Caption \"Go caption\"", 0, ""},
      {"expect text Canvas/Locked/Caption \"Locked caption\"", 0, ""},
      {"expect active Locked/Caption", 0, ""},
      {"expect active Go/Locked", 1, "no object named \"Go/Locked\""},
      {"expect state level == 3", 0, ""},
      {"expect state money == 0", 0, ""},
      {"expect state scene == Lobby", 0, ""},
      {"expect state level != 3", 1, "actual: 3"},
      // No run is going on in this scene.
      {"expect state canMove == false", 1, "actual: none (no canMove in the scene \"Lobby\")"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.line);
    EXPECT_EQ(r.code, c.code) << c.line << "\n" << r.err;
    // A failing check must repeat its place and the command as it was typed, and then give the
    // value found, so both parts are looked for.
    if (c.code) {
      EXPECT_NE(r.err.find(std::string("t.scn:1: ") + c.line + ": expectation failed"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.actual), std::string::npos) << c.line << " -> " << r.err;
    }
  }
}

TEST_F(ScenarioRunnerTest, TimeAdvancesOnlyWhenAskedAtTheRunnersFrameRate) {
  // Frames are counted rather than seconds, since a single stray tick between commands would show
  // up here.
  const int64_t start = engine.time().FrameCount();
  ASSERT_EQ(Run("press Go\nexpect key Clicks int == 1\nset-key A int 1").code, 0);
  // Pressing, checking and writing keys take effect within the call, so no frame has run.
  EXPECT_EQ(engine.time().FrameCount(), start);
  ASSERT_EQ(Run("wait 1\nframes 5\nwait 0").code, 0);
  // At 60 frames a second, wait 1 is 60 frames; with 5 more and none for wait 0 that makes 65.
  EXPECT_EQ(engine.time().FrameCount(), start + 65);
}

TEST_F(ScenarioRunnerTest, UntilWaitsForTheConditionOrFailsAtItsTimeout) {
  // Half a second cannot be enough, as the Timer component writes its key only at 2 s.
  const Result early = Run("until key Timer int == 1 0.5");
  EXPECT_EQ(early.code, 1);
  EXPECT_NE(early.err.find("t.scn:1: until key Timer int == 1 0.5: still not true after 0.5 s"), std::string::npos)
      << early.err;
  EXPECT_NE(early.err.find("actual: no key \"Timer\""), std::string::npos);
  // Goes on from the 0.5 s already spent, so about 1.5 s remain, well inside the limit of 5.
  const Result later = Run("until key Timer int == 1 5\nexpect key Timer int == 1");
  EXPECT_EQ(later.code, 0) << later.err;
  EXPECT_GE(engine.time().TimeSinceStart(), 2.0f);
  // The upper bound shows that the command stopped when the key appeared; waiting out its limit
  // would have ended near 5.5 s.
  EXPECT_LT(engine.time().TimeSinceStart(), 2.1f);
  // A condition already true costs no frame.
  const int64_t f = engine.time().FrameCount();
  EXPECT_EQ(Run("until scene Lobby").code, 0);
  EXPECT_EQ(engine.time().FrameCount(), f);
}

TEST_F(ScenarioRunnerTest, WhileRunsUntilTheCheckTurnsOrItsTimeIsUpAndNeverFails) {
  // Time runs out first: the scenario goes on.
  const Result short_ = Run("set-key Timer int 0\nwhile key Timer int == 0 0.5\nexpect key Timer int == 0");
  EXPECT_EQ(short_.code, 0) << short_.err;
  // The tolerance of 0.05 s is three frames at 60 a second.
  EXPECT_NEAR(engine.time().TimeSinceStart(), 0.5f, 0.05f);
  // The check turns first: it stops there, long before its time.
  const Result turned = Run("while key Timer int == 0 30\nexpect key Timer int == 1");
  EXPECT_EQ(turned.code, 0) << turned.err;
  // This wait began near 0.5 s with a limit of 30, so ending between 2.0 and 2.1 s means the key
  // turned it, not the limit.
  EXPECT_GE(engine.time().TimeSinceStart(), 2.0f);
  EXPECT_LT(engine.time().TimeSinceStart(), 2.1f);
  const int64_t f = engine.time().FrameCount();
  EXPECT_EQ(Run("while scene Elsewhere 5").code, 0);
  EXPECT_EQ(engine.time().FrameCount(), f) << "a check already false costs no frame";
}

TEST_F(ScenarioRunnerTest, StickActionsAndHoldReachTheGameThroughVirtualInput) {
  ASSERT_EQ(Run("stick 0.5 -0.25 0.5").code, 0);
  // The last frame of the timed stick still carried the value, and the recorder keeps what that
  // frame saw. The release shows only after one more frame, which the next script runs.
  EXPECT_FLOAT_EQ(Recorder().stick.x, 0.5f);
  EXPECT_FLOAT_EQ(Recorder().stick.y, -0.25f);
  ASSERT_EQ(Run("frames 1").code, 0);
  EXPECT_EQ(Recorder().stick, Vec2(0.0f)) << "a timed stick lets go afterwards";
  ASSERT_EQ(Run("stick 1 0\nframes 3").code, 0);
  EXPECT_FLOAT_EQ(Recorder().stick.x, 1.0f) << "an untimed stick stays";
  ASSERT_EQ(Run("stick 0 0\naction Action\nframes 3\naction 2\nframes 1").code, 0);
  // Two presses over both action commands. The three frames after the first would add more if the
  // button went down again on each of them.
  EXPECT_EQ(Recorder().actionDowns, 2);
  ASSERT_EQ(Run("hold Back 0.5\nframes 5").code, 0);
  // 0.5 s at 60 frames a second is 30. The five frames that follow add nothing, so the hold let go
  // in time.
  EXPECT_EQ(Recorder().backHeldFrames, 30);
}

// Unlike press, which names an object, these clicks go in as screen positions and reach the button
// through the interface. The count of Clicks runs on through the scripts: 1, then 2, then still 2
// after the miss.
TEST_F(ScenarioRunnerTest, PointerClicksGoThroughTheInterface) {
  // Screen centre of the 1920 x 1080 headless screen: the Go button.
  ASSERT_EQ(Run("pointer 960 540 click\nframes 2\nexpect key Clicks int == 1\nexpect text Title Clicked").code, 0);
  // Down and up are sent a frame apart, so the interface sees a button held and then released, and
  // must make one click of the two.
  ASSERT_EQ(Run("pointer 960 540 down\nframes 1\npointer 960 540 up\nframes 1\nexpect key Clicks int == 2").code, 0);
  // Off the button: nothing.
  ASSERT_EQ(Run("pointer 10 10 click\nframes 2\nexpect key Clicks int == 2").code, 0);
}

TEST_F(ScenarioRunnerTest, SceneLoadsAndWaitsUntilActive) {
  // The checks right after a scene command pass only if the command returns once the new scene is
  // active, as a check itself runs no frames.
  const Result r = Run("scene Empty\nexpect scene Empty\nexpect state scene == Empty\nscene Lobby\nexpect active Go");
  EXPECT_EQ(r.code, 0) << r.err;
  const Result bad = Run("scene Nowhere");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("no scene is registered under that name"), std::string::npos);
  // Reloading the scene that is active builds it anew.
  ASSERT_EQ(Run("press Go\nexpect text Title Clicked\nscene Lobby\nexpect text Title \"Hello \\\"world\\\"\"").code, 0);
}

TEST_F(ScenarioRunnerTest, KeysAreWrittenDeletedAndDumped) {
  // Level is written and then deleted before the dump, so it must be missing from the key list and
  // fall back to 0 in the state line.
  const Result r = Run(
      "set-key Level int 4\nset-key Money float 12.5\nset-key Name string \"a \\\"b\\\"\"\n"
      "expect key Money float == 12.5\ndelete-key Level\ndump keys\ndump state");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(PlatformPrefs::HasKey("Level"));
  // Compared as whole text, so field order, spelling and the nulls for what this scene lacks are
  // all fixed. A new state field has to be added here too. The key dump keeps 12.5 while the state
  // line gives 12.
  EXPECT_EQ(r.out,
            "{\"key\":\"Money\",\"type\":\"float\",\"value\":12.5}\n"
            "{\"key\":\"Name\",\"type\":\"string\",\"value\":\"a \\\"b\\\"\"}\n"
            "{\"scene\":\"Lobby\",\"level\":0,\"money\":12,\"earnings\":null,\"progress\":null,\"count\":null,"
            "\"maxCount\":null,\"fuel\":null,\"maxFuel\":null,\"canMove\":null,\"finised\":null,\"windowActive\":null,"
            "\"prestige\":0,\"Long\":0,\"Oil\":0,\"Power\":0,\"Size\":0,\"miniGameHits\":null,\"miniGameGap\":null,"
            "\"timeScale\":1.0,\"cameras\":0,\"uiAlpha\":null}\n");
  // A damaged key file is listed without a value rather than skipped.
  std::ofstream(SteamSaveable::PathForKey("Broken")) << "not a save file";
  const Result d = Run("dump keys");
  EXPECT_NE(d.out.find("{\"key\":\"Broken\",\"type\":null,\"value\":null}"), std::string::npos) << d.out;
}

TEST_F(ScenarioRunnerTest, QuittingAsTheLastCommandEndsTheScenarioWell) {
  // The quit takes effect in the frame that follows the press. With no command left after that
  // frame, the scenario counts as complete.
  EXPECT_EQ(Run("press Quit\nframes 1").code, 0);
}

TEST_F(ScenarioRunnerTest, QuittingBeforeTheEndFailsTheScenario) {
  const Result r = Run("press Quit\nframes 1\nexpect scene Lobby");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("t.scn:2: frames 1: the game quit; 1 more command(s) did not run"), std::string::npos) << r.err;
}

TEST_F(ScenarioRunnerTest, ScreenshotWithoutADrawingRendererIsAnError) {
  // Nothing in this fixture draws, so there is no picture to save, and the command has to fail
  // rather than pass without a file.
  const Result r = Run("screenshot shot.png");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("a screenshot needs a window"), std::string::npos) << r.err;
}

TEST_F(ScenarioRunnerTest, CheatsPressTheOverlaysRowsAndExplainAMiss) {
  // Runs before the overlay is installed, so the first failure is about the overlay and not about
  // the row.
  Result r = Run("cheat Level +1");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no debug overlay"), std::string::npos) << r.err;

  auto* overlay = engine::DebugOverlay::Install(engine);
  int level = 0;
  // The row is added when the overlay is shown, so it exists only if the cheat command really
  // opened it.
  overlay->shownOrHidden.Subscribe([&](bool) {
    // The check for an empty list keeps later showings, such as the one after the hide below, from
    // adding the row a second time.
    if (overlay->canvas()->accessButton()->parent()->all().empty())
      overlay->canvas()->accessButton()->parent()->Add("Level")->buttons = {{"+1", [&] { ++level; }}};
  });
  // A closed overlay is opened first, as a player would.
  EXPECT_EQ(Run("cheat Level +1\ncheat Level").code, 0);
  // Both commands pressed the same button: where a row has just one, its name can be left out.
  EXPECT_EQ(level, 2);
  EXPECT_TRUE(overlay->visible());
  EXPECT_EQ(Run("debug hide").code, 0);
  EXPECT_FALSE(overlay->visible());
  // The overlay was hidden just before, so it has to be opened again for the search. The row is
  // found but not the button, and the message lists the buttons that the row does have.
  r = Run("cheat Level +5");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("buttons: +1"), std::string::npos) << r.err;
}

TEST_F(ScenarioRunnerTest, APadNeedsControllerSupportAndAConnection) {
  // The test engine has no controller subsystem, as a headless game.
  Result r = Run("pad connect");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("without controller support"), std::string::npos) << r.err;
  // The connection is checked here even without controller support, so the message tells the
  // script what is missing for a press.
  r = Run("pad press a");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no pad is connected"), std::string::npos) << r.err;
  // No pad has felt a rumble.
  EXPECT_EQ(Run("expect rumbles == 0").code, 0);
}

TEST_F(ScenarioRunnerTest, LogSwitchesTheGamesLogLines) {
  // Only the switch is read back. It holds for the whole process, which is why the script's effect
  // is visible outside the runner.
  ASSERT_EQ(Run("log off").code, 0);
  EXPECT_TRUE(engine::Log::Quiet());
  ASSERT_EQ(Run("log on").code, 0);
  EXPECT_FALSE(engine::Log::Quiet());
}

}  // namespace
}  // namespace cubedig::script
