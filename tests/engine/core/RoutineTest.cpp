/*
 * Steps an engine frame by frame and checks when coroutines resume and what ends them early. The
 * component's routines write to its log or counter as they pass their waits, so a test starts one,
 * ticks the engine and compares what was written. StartCoroutine runs a routine up to its first
 * wait, and the rest needs ticks. Later tests stop, deactivate or destroy the owner while a
 * routine is waiting, then cover the named delayed calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

const float kDt = 1.0f / 60.0f;

struct Runner : Component {
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  Routine CountFrames(int n) {
    // The count rises before the wait, so n = 3 gives 1 inside StartCoroutine, 2 and 3 on the next
    // two ticks, and the log entry on the third.
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await Wait::Frame();
    }
    log.push_back("frames done");
  }
  // The text is taken by value so that the coroutine frame owns it across the wait; a reference to
  // the caller's temporary would dangle.
  Routine AfterSeconds(float s, std::string what) {
    co_await Wait::Seconds(s);
    log.push_back(what);
  }
  Routine AfterRealSeconds(float s, std::string what) {
    co_await Wait::RealSeconds(s);
    log.push_back(what);
  }
  Routine AfterMs(int64_t ms) {
    co_await Wait::RealMilliseconds(ms);
    log.push_back("ms");
  }
  Routine UntilFlag() {
    // The lambda holds this, not a copy of the flag, so a change made by the test between frames
    // is seen.
    co_await Wait::Until([this] { return flag; });
    log.push_back("flag");
  }
  Routine FixedSteps(int n) {
    for (int i = 0; i < n; ++i) co_await Wait::FixedStep();
    log.push_back("fixed");
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await Wait::Frame();
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer end");
  }
  Routine EndOfFrameThenFrame() {
    co_await Wait::EndOfFrame();
    log.push_back("eof");
  }
  Routine StopsItself() {
    log.push_back("before");
    // The caller is itself one of the routines being stopped, so its frame has to last until the
    // co_await below.
    StopAllCoroutines();
    co_await Wait::Frame();
    log.push_back("after");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  Runner& r = engine.CreateGameObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  r.StartCoroutine(r.CountFrames(3));
  EXPECT_EQ(r.ticks, 1);
  engine.Tick(kDt);
  EXPECT_EQ(r.ticks, 2);
  // More frames than needed: a finished routine must not run again or log twice.
  engine.RunFrames(5, kDt);
  EXPECT_EQ(r.ticks, 3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"frames done"}));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitsTable) {
  struct Case {
    const char* name;
    float timeScale;
    bool expectGame, expectReal, expectFixed, expectMs;
  };
  const Case cases[] = {
      {"normal time", 1.0f, true, true, true, true},
      {"paused: game time and fixed steps stop, real time runs", 0.0f, false, true, false, true},
  };
  for (const Case& c : cases) {
    // A fresh engine for each row keeps the time scale and elapsed time of one case out of the
    // next.
    Engine e;
    Runner& x = e.CreateGameObject("x").AddComponent<Runner>();
    e.time().SetTimeScale(c.timeScale);
    x.StartCoroutine(x.AfterSeconds(1.0f, "game"));
    x.StartCoroutine(x.AfterRealSeconds(1.0f, "real"));
    x.StartCoroutine(x.FixedSteps(10));
    x.StartCoroutine(x.AfterMs(500));
    // 90 frames make 1.5 s, past both one-second waits and the 500 ms one.
    e.RunFrames(90, kDt);
    auto has = [&](const char* s) { return std::find(x.log.begin(), x.log.end(), s) != x.log.end(); };
    EXPECT_EQ(has("game"), c.expectGame) << c.name;
    EXPECT_EQ(has("real"), c.expectReal) << c.name;
    EXPECT_EQ(has("fixed"), c.expectFixed) << c.name;
    EXPECT_EQ(has("ms"), c.expectMs) << c.name;
  }
}

TEST_F(RoutineTest, SecondsResumeOnTheFirstFrameAtOrAfterTheDeadline) {
  r.StartCoroutine(r.AfterSeconds(0.5f, "half"));
  // 0.5 s is 30 frames of 1/60 s; after 29 only about 0.483 s have passed.
  engine.RunFrames(29, kDt);
  EXPECT_TRUE(r.log.empty());
  engine.Tick(kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"half"}));
}

TEST_F(RoutineTest, UntilIsCheckedEveryFrame) {
  r.StartCoroutine(r.UntilFlag());
  engine.RunFrames(10, kDt);
  EXPECT_TRUE(r.log.empty());
  r.flag = true;
  engine.Tick(kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsCallerContinues) {
  r.StartCoroutine(r.Outer());
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start"}));
  // One tick ends both: the caller goes on in the frame in which the nested routine finishes.
  engine.Tick(kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  r.StartCoroutine(r.EndOfFrameThenFrame());
  engine.Tick(kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"eof"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStoppingFromInside) {
  RoutineHandle a = r.StartCoroutine(r.AfterSeconds(0.1f, "a"));
  r.StartCoroutine(r.AfterSeconds(0.1f, "b"));
  // Both routines have the same delay, so a missing "a" can only come from stopping its handle.
  r.StopCoroutine(a);
  engine.RunFrames(10, kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"b"}));

  r.log.clear();
  r.StartCoroutine(r.Outer());
  // Outer is waiting inside Inner here, so the nested routine has to stop too, or "inner end"
  // would follow.
  r.StopAllCoroutines();
  engine.RunFrames(3, kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start"}));

  r.log.clear();
  r.StartCoroutine(r.StopsItself());
  engine.RunFrames(3, kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  r.StartCoroutine(r.AfterSeconds(0.1f, "kept"));
  r.SetEnabled(false);
  engine.RunFrames(10, kDt);
  EXPECT_EQ(r.log, (std::vector<std::string>{"kept"}));

  r.SetEnabled(true);
  r.StartCoroutine(r.AfterSeconds(0.1f, "lost"));
  r.gameObject().SetActive(false);
  // Reactivated with no tick between, yet the routine stays ended: deactivation stops it for good
  // and does not merely pause it.
  r.gameObject().SetActive(true);
  engine.RunFrames(10, kDt);
  // "kept" is left over from the first half; the check is that "lost" was not added.
  EXPECT_EQ(r.log, (std::vector<std::string>{"kept"}));
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndFreesTheirFrames) {
  r.StartCoroutine(r.Outer());
  engine.Destroy(&r.gameObject());
  engine.Tick(kDt);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
  LogCapture cap;
  r.gameObject().SetActive(false);
  RoutineHandle h = r.StartCoroutine(r.CountFrames(1));
  EXPECT_FALSE(h.Valid());
  // Zero shows that not even the part before the first wait ran.
  EXPECT_EQ(r.ticks, 0);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'runner' is inactive!"));
}

TEST_F(RoutineTest, InvokeRunsAfterTheDelayAndCanBeCancelledByName) {
  int calls = 0;
  r.Invoke("once", [&] { ++calls; }, 0.25f);
  // Adds 100 so that a wrongly made call stands out: 101 instead of 1.
  r.Invoke("cancelled", [&] { calls += 100; }, 0.25f);
  EXPECT_TRUE(r.IsInvoking("once"));
  r.CancelInvoke("cancelled");
  EXPECT_FALSE(r.IsInvoking("cancelled"));
  engine.RunFrames(30, kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(r.IsInvoking("once"));

  int reps = 0;
  r.InvokeRepeating("rep", [&] { ++reps; }, 0.0f, 0.5f);
  // Calls fall near 0, 0.5, 1.0, 1.5 and 2.0 s; the extra 0.1 s keeps the fifth clear of rounding.
  engine.RunSeconds(2.1f);
  EXPECT_EQ(reps, 5);  // first call on the next frame, then every half second
  // Without a name it cancels whatever is pending, here the repeating call.
  r.CancelInvoke();
  engine.RunSeconds(1.0f);
  EXPECT_EQ(reps, 5);
}

}  // namespace
