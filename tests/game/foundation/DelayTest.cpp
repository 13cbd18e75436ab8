/*
 * Runs delay timers on a simulated clock and checks their ticks, skip and cancel conditions,
 * pausing, state errors and time scales. Make creates a timer that is still pending, whose action
 * raises a counter and whose events are written to a journal in the order they fire. A test
 * configures the timer, calls Begin and lets the engine run. Each timer lives on a helper object
 * whose name reflects its state, and that object is destroyed after completion or cancellation but
 * not after End.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DelayManager.h"

namespace cubedig {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class DelayTest : public ::testing::Test {
 protected:
  DelayTest() {
    engine::Log::SetQuiet(true);
    engine.RegisterScene("S", [](engine::Scene&) {});
    engine.LoadSceneImmediate("S");
  }
  // Running ticks are not written to the journal, so a test that wants them subscribes by itself.
  // A second call redirects timer and object to the new timer, while the counter and the journal
  // carry on.
  DelayAction& Make(float seconds) {
    DelayAction& d = DelayManager::CreateDelayer(engine, [this] { ++ran; }, seconds);
    timer = &d;
    object = &d.gameObject();
    d.OnDelayCompleted.Subscribe([this] { journal.push_back("completed"); });
    d.OnActionStart.Subscribe([this] { journal.push_back("start"); });
    d.OnActionCompleted.Subscribe([this] { journal.push_back("action done"); });
    d.OnDelaySkipped.Subscribe([this] { journal.push_back("skipped"); });
    d.OnDelayCancelled.Subscribe([this] { journal.push_back("cancelled"); });
    return d;
  }
  engine::Engine engine;
  int ran = 0;
  std::vector<std::string> journal;
  std::vector<float> ticks;
  DelayAction* timer = nullptr;
  // Turns false once the helper object is destroyed, whereas the raw timer pointer gives no such
  // sign.
  engine::Ref<engine::GameObject> object;
};

TEST_F(DelayTest, CreatedPendingThenTicksEveryIntervalAndRunsTheActionOnce) {
  DelayAction& d = Make(10.0f);
  EXPECT_EQ(object->name(), "Delayer : Pending");
  EXPECT_EQ(d.state(), DelayState::WaitToStart);
  EXPECT_EQ(d.timeScale(), TimeScale::Unscaled);
  d.Begin();
  // Subscribed after Begin: the first tick (10) was already reported.
  d.OnDelayRunning.Subscribe([this](float r) { ticks.push_back(r); });
  EXPECT_EQ(d.state(), DelayState::Running);
  EXPECT_EQ(object->name().rfind("Delayer Running : ", 0), 0u);
  // Ticks come once a second by default, so 1.05 s brings exactly one, with 9 seconds left.
  engine.RunSeconds(1.05f, 60.0f);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_NEAR(ticks[0], 9.0f, 0.05f);
  engine.RunSeconds(9.2f, 60.0f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"completed", "start", "action done"}));
  EXPECT_FALSE(object) << "the helper object is destroyed";
  // The ticks received are 9 down to 1. The one for 10 came before the subscription, and reaching
  // 0 is reported as completion and not as a tick.
  EXPECT_EQ(ticks.size(), 9u);
}

TEST_F(DelayTest, SkipConditionCompletesAtOnceCancelConditionNeverRuns) {
  bool skip = false;
  // The condition reads a local by reference, so that variable must outlive the timer.
  Make(10.0f).SkipIf([&] { return skip; }).Begin();
  engine.RunSeconds(1.0f);
  EXPECT_EQ(ran, 0);
  skip = true;
  engine.Tick(kDt);
  EXPECT_EQ(ran, 1);
  // Skipping only cuts the wait short: the usual completion events follow and the action still
  // runs.
  EXPECT_EQ(journal, (std::vector<std::string>{"skipped", "completed", "start", "action done"}));
  engine.Tick(kDt);
  EXPECT_FALSE(object);

  journal.clear();
  bool cancel = false;
  Make(10.0f).CancelIf([&] { return cancel; }).Begin();
  engine.RunSeconds(1.0f);
  cancel = true;
  engine.Tick(kDt);
  // Longer than the whole ten-second delay, so a cancelled timer that was still counting would
  // show up here.
  engine.RunSeconds(12.0f);
  EXPECT_EQ(ran, 1) << "a cancelled delay never runs its action";
  EXPECT_EQ(journal, (std::vector<std::string>{"cancelled"}));
  EXPECT_FALSE(object);
}

TEST_F(DelayTest, PauseBanksElapsedTimeAndResumeContinues) {
  DelayAction& d = Make(10.0f);
  d.OnDelayRunning.Subscribe([this](float r) { ticks.push_back(r); });
  d.Begin();
  engine.RunSeconds(3.0f, 50.0f);
  d.Pause();
  EXPECT_EQ(d.state(), DelayState::Paused);
  EXPECT_EQ(object->name().rfind("Delayer Paused At : ", 0), 0u);
  // The prefix "Delayer Paused At : " is 20 characters long, and the elapsed seconds follow it.
  // Changing the name format breaks this parse.
  const float banked = std::stof(object->name().substr(20));
  EXPECT_NEAR(banked, 3.0f, 0.05f);
  engine.RunSeconds(20.0f, 50.0f);
  EXPECT_EQ(ran, 0) << "paused: no time passes for it";
  ticks.clear();
  // Resume reports the remaining time at once: 10 seconds less the 3 banked leaves 7. The 20
  // seconds spent paused do not count.
  d.Resume();
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_NEAR(ticks[0], 7.0f, 0.05f);
  engine.RunSeconds(7.2f, 50.0f);
  EXPECT_EQ(ran, 1);
}

TEST_F(DelayTest, StateErrorsAndEnd) {
  DelayAction& d = Make(5.0f);
  engine::LogCapture log;
  d.Resume();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Delayer can't resume, it's not paused)"));
  // Allowed because the timer has not begun. After Begin the same call only logs an error and the
  // old scale stays.
  d.Timescale(TimeScale::Scaled);
  EXPECT_EQ(d.timeScale(), TimeScale::Scaled);
  d.Begin();
  d.Timescale(TimeScale::Unscaled);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't modify Delay's timescale while timer is running."));
  EXPECT_EQ(d.timeScale(), TimeScale::Scaled);
  d.Begin();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Delayer can't start (it's either ended or already running)"));
  d.End();
  EXPECT_EQ(d.state(), DelayState::End);
  EXPECT_EQ(object->name(), "Delayer Ended");
  engine.RunSeconds(6.0f);
  EXPECT_EQ(ran, 0) << "ended: no notification, no action";
  EXPECT_TRUE(object) << "and the object stays";
}

TEST_F(DelayTest, ScaledTimerStopsWhileTheGameIsPaused) {
  DelayAction& d = Make(1.0f);
  d.Timescale(TimeScale::Scaled).Frequency(0.25f).Begin();
  // At scale 0 the five seconds of frames add nothing to a scaled timer, so its one-second delay
  // cannot run out.
  engine.time().SetTimeScale(0.0f);
  engine.RunSeconds(5.0f);
  EXPECT_EQ(ran, 0);
  engine.time().SetTimeScale(1.0f);
  engine.RunSeconds(1.2f);
  EXPECT_EQ(ran, 1);
}

TEST_F(DelayTest, ZeroDelayCompletesInsideBeginAndExtendedActionIsTheSameCall) {
  DelayAction& d = ExtendedAction::Delay(engine, [this] { ++ran; }, 0.0f);
  EXPECT_EQ(d.gameObject().name(), "Delayer : Pending");
  // With no delay the action runs before Begin returns, without a frame in between, so whatever
  // the action uses must be ready before this call.
  d.Begin();
  EXPECT_EQ(ran, 1);
  engine.RunFrames(2, kDt);
  EXPECT_EQ(engine.Find("Delayer : Pending"), nullptr);
}

}  // namespace
}  // namespace cubedig
