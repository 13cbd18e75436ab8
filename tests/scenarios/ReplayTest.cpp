// The replay log: what a recorder writes is read back exactly (frame times
// and input to the bit, the tools' actions in their frames, the header and
// the end), and damaged or cut files are refused with their line.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/replay/Replay.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace cubedig::replay {
namespace {

// Writes replay logs into the temporary directory and reads them back, once through a real
// Recorder and then from hand-written damaged text. In the round trip, virtual input and noted
// actions go in around engine ticks, the input seen after a tick is kept aside, and Finish closes
// the log before Read parses it. What was kept is then compared field by field with what was read.
// The damage cases share one path, rewritten for each case, and check that the error names the
// line or the reason.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("cubedig-replaytest-") + name)).string();
}

// Compares floats with plain inequality on purpose: a replay has to repeat the input exactly, so a
// tolerance would hide a loss in the text form. The touch counts are compared before the loop,
// which makes indexing b by a's size valid.
bool SameInput(const engine::FrameInput& a, const engine::FrameInput& b) {
  if (a.actions != b.actions || a.mouse != b.mouse || a.stick != b.stick || a.pointer != b.pointer ||
      a.pointerDelta != b.pointerDelta || a.scroll != b.scroll || a.keys != b.keys ||
      a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight || a.touches.size() != b.touches.size())
    return false;
  for (size_t i = 0; i < a.touches.size(); ++i)
    if (a.touches[i].fingerId != b.touches[i].fingerId || a.touches[i].position != b.touches[i].position ||
        a.touches[i].phase != b.touches[i].phase || a.touches[i].deltaPosition != b.touches[i].deltaPosition)
      return false;
  return true;
}

TEST(ReplayTest, ARecordingReadsBackFrameForFrame) {
  const std::string path = TempPath("roundtrip.replay");
  engine::Engine e;
  auto& input = e.AddSystem<engine::InputSystem>();
  Header h;
  h.build = "0123abcd";
  h.seed = 987654321;
  h.screenWidth = 1280;
  h.screenHeight = 720;
  h.language = 7;
  h.clockMicros = 1700000000123456;
  h.utcOffsetMinutes = -300;
  h.settings = {{"Transition.IsEnabled", "true"}};
  h.debug = true;
  // The explicit length 5 is needed because the first byte is zero; without it the string would
  // end there and be empty. The second name has spaces in it, which must not be taken for the gap
  // between name and bytes.
  h.files = {{"default/Money.sav", std::string("\x00\x01 a\xff", 5)}, {"default/Name with space.sav", "x"}};
  auto& rec = e.AddSystem<Recorder>(path, h);

  std::vector<engine::FrameInput> seen;
  // Values such as 0.0213 and 1/3 have no exact binary form, so they show any rounding on the way
  // to the file. The zero covers a frame in which no time passes.
  std::vector<float> deltas = {1.0f / 60.0f, 0.0213f, 1.0f / 3.0f, 0.0f};
  auto& v = input.virtualInput();
  // A note belongs to the frame ticked next: this one comes back in frames[0].before, the press
  // and the cheat in frames[1].before in the order they were noted.
  rec.Note({"set-key", "Money", "float", "42280000"});
  v.SetStick({0.3f, -0.7f});
  v.PressPointer({100.5f, 200.25f});
  e.Tick(deltas[0]);
  // Taken after the tick, so it is the input that frame ran with and not what is set for the next
  // one.
  seen.push_back(input.CurrentFrame());
  v.HoldKey('w', true);
  v.MovePointer({101.0f, 199.0f});
  rec.Note({"press", "Canvas/Menu Panel/Play"});
  rec.Note({"cheat", "Gems", "+1M"});
  e.Tick(deltas[1]);
  seen.push_back(input.CurrentFrame());
  e.Tick(deltas[2]);
  seen.push_back(input.CurrentFrame());
  v.ReleaseAll();
  v.SetStick({0.0f, 0.0f});
  e.Tick(deltas[3]);
  seen.push_back(input.CurrentFrame());
  // No tick follows, so there is no frame to hold this note and it comes back in the log's after
  // list.
  rec.Note({"scene", "GamePlay"});
  ASSERT_TRUE(rec.Finish("{\"level\":3}", {"a = 1", "b = \"two\""}));

  std::string error;
  auto log = Read(path, &error);
  ASSERT_TRUE(log) << error;
  EXPECT_EQ(log->header.build, h.build);
  EXPECT_EQ(log->header.seed, h.seed);
  EXPECT_EQ(log->header.screenWidth, 1280);
  EXPECT_EQ(log->header.language, 7);
  EXPECT_EQ(log->header.clockMicros, h.clockMicros);
  EXPECT_EQ(log->header.utcOffsetMinutes, -300);
  EXPECT_EQ(log->header.settings, h.settings);
  EXPECT_TRUE(log->header.debug);
  EXPECT_EQ(log->header.files, h.files);
  ASSERT_EQ(log->frames.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Exact equality, not a near check: a slightly different frame time would let a replay drift
    // from its recording.
    EXPECT_EQ(log->frames[i].delta, deltas[i]);
    EXPECT_TRUE(SameInput(log->frames[i].input, seen[i]));
  }
  EXPECT_EQ(log->frames[0].before, (std::vector<External>{{"set-key", "Money", "float", "42280000"}}));
  EXPECT_EQ(log->frames[1].before,
            (std::vector<External>{{"press", "Canvas/Menu Panel/Play"}, {"cheat", "Gems", "+1M"}}));
  EXPECT_TRUE(log->frames[2].before.empty());
  EXPECT_EQ(log->after, (std::vector<External>{{"scene", "GamePlay"}}));
  EXPECT_EQ(log->finalState, "{\"level\":3}");
  EXPECT_EQ(log->finalKeys, (std::vector<std::string>{"a = 1", "b = \"two\""}));
  std::remove(path.c_str());
}

TEST(ReplayTest, DamagedFilesAreRefusedWithTheirLine) {
  const std::string head = "cubedig-replay 1\nbuild ab\nseed 1\nbegin\n";
  struct Case {
    const char* name;
    std::string text;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"not a replay", "hello\n", ":1: not a cubedig replay"},
      {"cut short", head + "f 3c888889\n", "ends before its end"},
      {"frame without time", head + "f\nend\n", ":5: a frame without its time"},
      {"damaged input", head + "f 3c888889 q12\nend\n", ":5: damaged frame input"},
      {"unknown header", "cubedig-replay 1\nbuild ab\ncolour red\n", ":3: unknown header line"},
      {"damaged save bytes", "cubedig-replay 1\nbuild ab\nfile Money.sav 0g\n", ":3: damaged file bytes"},
      {"no build", "cubedig-replay 1\nseed 1\nbegin\nend\n", "has no build id"},
  };
  const std::string path = TempPath("damaged.replay");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it. Truncating removes the text of the case before.
    std::ofstream(path, std::ios::trunc) << c.text;
    std::string error;
    EXPECT_FALSE(Read(path, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::remove(path.c_str());
  // The file is gone now, so this covers a path that cannot be opened, which is reported
  // differently from damaged contents.
  std::string error;
  EXPECT_FALSE(Read(path, &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace cubedig::replay
