/*
 * Drives tweens and sequences through a real Engine in steps of 0.1 s and compares the tweened
 * number, or a log of callbacks, with values worked out by hand. A tween reads its start through a
 * getter once it begins and writes through a setter as frames run, so tests change the number
 * between frames to see which value was picked up. Timing covers delays, loops, time scale and
 * sequence positions; lifetime covers killing, completing, replaying and the loss of the target.
 * Handles are kept past the end of their tweens to show that they go inactive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Frames of exactly 0.1 s keep the arithmetic readable.
constexpr float kFrame = 0.1f;

// Each test gets a fresh fixture, hence its own engine and tweens. The members are public so that
// a component defined inside a test can call Value through a TweenTest pointer.
class TweenTest : public ::testing::Test {
 public:
  Engine engine;
  float value = 0.0f;
  std::vector<std::string> log;

  // Tweens the shared value towards end. Both lambdas go through this, so a test that assigns
  // value directly changes what the tween will read as its start.
  Tween Value(float end, float duration) {
    return Tweens::To(engine, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST_F(TweenTest, DefaultCurveIsOutQuadAndTheEndIsExact) {
  Value(10, 1.0f);
  Frames(5);
  EXPECT_NEAR(value, 7.5f, 1e-4f);  // out-quad at one half
  Frames(5);
  EXPECT_FLOAT_EQ(value, 10.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(value, 10.0f);
  // A finished tween is removed by default; the test with SetAutoKill(false) shows the other case.
  EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, ValuesAtKnownTimesForEachCurve) {
  struct Case {
    Ease ease;
    int frames;
    float expected;
  };
  const Case cases[] = {{Ease::Linear, 3, 3.0f},  {Ease::InCubic, 5, 1.25f}, {Ease::OutSine, 5, 7.0710678f},
                        {Ease::InSine, 5, 2.9289322f}, {Ease::OutBack, 5, 10.876975f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    // The new tween reads its start from value, so each case has to begin again from 0.
    value = 0;
    Tween t = Value(10, 1.0f).SetEase(c.ease);
    Frames(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    // The cases stop partway, linear after 3 of 10 frames. A tween left running would go on
    // writing to value during the next case.
    t.Kill();
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Value(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(2);
  value = 5;  // changed during the delay
  Frames(3);  // 0.5 s: the tween starts from 5 now
  EXPECT_FLOAT_EQ(value, 5.0f);
  Frames(5);
  // Halfway from 5 to 10. A start read at creation would have been 0 and given 5 here.
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
  struct Starter : Component {
    TweenTest* test = nullptr;
    void Update() override {
      // Only the first frame starts a tween; without the test each later frame would add another
      // one on the same value.
      if (time().FrameCount() == 1) test->Value(1, 1.0f).SetEase(Ease::Linear);
    }
  };
  engine.CreateGameObject("s").AddComponent<Starter>().test = this;
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
  // The frame that made the tween doesn't count towards its time, so two more frames give 0.2
  // rather than 0.3.
  Frames(2);
  EXPECT_NEAR(value, 0.2f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  std::vector<float> restart, yoyo;
  float a = 0, b = 0;
  Tweens::To(engine, [&] { return a; }, [&](float v) { a = v; }, 1, 0.4f).SetEase(Ease::Linear).SetLoops(2);
  Tweens::To(engine, [&] { return b; }, [&](float v) { b = v; }, 1, 0.4f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo);
  // Three loops of 0.4 s take 12 frames; the thirteenth shows that the value then rests.
  for (int i = 0; i < 13; ++i) {
    Frames(1);
    restart.push_back(a);
    yoyo.push_back(b);
  }
  // On the fourth frame the restarting tween already shows the start of its second loop, 0, not
  // the end of the first. Only the last loop, ending on frame 8, leaves the value at 1.
  const std::vector<float> wantRestart{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1};
  // The second loop runs backwards and reaches 0 on frame 8, so an odd number of loops finishes at
  // the end value.
  const std::vector<float> wantYoyo{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1, 1};
  for (size_t i = 0; i < wantRestart.size(); ++i) {
    EXPECT_NEAR(restart[i], wantRestart[i], 1e-4f) << "restart frame " << i;
    EXPECT_NEAR(yoyo[i], wantYoyo[i], 1e-4f) << "yoyo frame " << i;
  }
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
  int completes = 0, steps = 0;
  Tween t = Value(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
  // 5.2 s holds ten loops of 0.5 s with 0.2 s left over, which keeps the count away from a loop
  // boundary where rounding could tip it.
  Frames(52);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(steps, 10);
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
  Tween first = Value(10, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  Frames(3);
  EXPECT_FLOAT_EQ(value, 3.0f);
  // Without this the first tween would still be writing to value beside the second.
  first.Kill();
  value = 0;
  Tween t = Value(1, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  Frames(4);
  // Linear progress is 0.4 here, which rounds down to 0.
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, CallbacksComeInOrder) {
  Value(1, 0.2f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(4);
  // The tween lasts two frames. The second one brings the last update, then complete, then kill,
  // and the two spare frames must add nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
  // One way to stop a tween, with the value it must leave behind and whether OnComplete should
  // have run. OnKill is expected in every case.
  struct Case {
    const char* name;
    std::function<void(Tween&)> stop;
    float value;
    bool completed;
  };
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 2.5f, false},
      {"kill with complete", [](Tween& t) { t.Kill(true); }, 10.0f, true},
      {"complete", [](Tween& t) { t.Complete(); }, 10.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    // The callbacks hold references to these locals, so the tween must be dead before the loop
    // body ends; each stop sees to that.
    bool completed = false, killed = false;
    Tween t = Value(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Frames(1);
    // Differs from the 3.0 the tween wrote last, so a kill that wrote once more would show.
    value = 2.5f;  // where the code left it
    c.stop(t);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(completed, c.completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_FLOAT_EQ(value, c.value);  // nothing moves it any more
    t.Kill(true);                     // an inactive handle ignores calls
    t.SetEase(Ease::InCubic).Restart();
  }
}

TEST_F(TweenTest, CompleteWithoutAutoKillKeepsTheTweenForReplay) {
  // Keeps the finished tween active, which the replay calls below depend on: on a removed tween
  // they would do nothing.
  Tween t = Value(10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(12);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  t.PlayBackwards();
  Frames(3);
  // Played back from the end, three frames take 10 down to 7.
  EXPECT_NEAR(value, 7.0f, 1e-4f);
  Frames(10);
  EXPECT_FLOAT_EQ(value, 0.0f);
  t.Restart();
  Frames(5);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  // Jumps to 0.2 s and writes the value at once, with no frame in between, and leaves the tween
  // paused.
  t.Goto(0.2f);
  EXPECT_NEAR(value, 2.0f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Tweens::To(engine, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1.0f).SetEase(Ease::Linear);
  Tweens::To(engine, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  engine.time().SetTimeScale(0.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  engine.time().SetTimeScale(0.5f);
  Frames(2);
  // Two frames of 0.1 s at half speed add 0.1 s; the five frames at scale 0 added nothing.
  EXPECT_NEAR(scaled, 0.1f, 1e-4f);
}

TEST_F(TweenTest, SequencesPlaceTweensCallbacksAndIntervalsOnOneTimeline) {
  float a = 0, b = 0, c = 0;
  // The inner lambdas capture what x refers to, the caller's a, b or c, so they stay valid after
  // tw has returned.
  auto tw = [&](float& x, float end, float d) {
    return Tweens::To(engine, [&x] { return x; }, [&x](float v) { x = v; }, end, d).SetEase(Ease::Linear);
  };
  Sequence s = Tweens::NewSequence(engine);
  s.AppendCallback([&] { log.push_back("begin@" + std::to_string(engine.time().FrameCount())); });
  s.Append(tw(a, 1, 0.4f));
  // Join starts b together with the tween appended last, so b runs from 0 to 0.2 s beside a.
  s.Join(tw(b, 2, 0.2f));
  s.AppendInterval(0.2f);
  // Lands after a (0.4 s) and the interval (0.2 s), at 0.6 s, which is frame 6.
  s.AppendCallback([&] { log.push_back("mid@" + std::to_string(engine.time().FrameCount())); });
  // Insert takes an absolute time: c runs from 0.1 to 0.6 s and so doesn't lengthen the sequence.
  // At 0.2 s it is a fifth of the way, 1 out of 5.
  s.Insert(0.1f, tw(c, 5, 0.5f));
  s.OnComplete([&] { log.push_back("done@" + std::to_string(engine.time().FrameCount())); });
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Frames(2);  // t = 0.2
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 2.0f, 1e-4f);
  EXPECT_NEAR(c, 1.0f, 1e-4f);
  Frames(4);  // t = 0.6
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(c, 5.0f);
  Frames(2);
  // The last callback and the completion share frame 6, and the callback comes first.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "mid@6", "done@6"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweensInASequenceStartFromWhereThePreviousOneLeftOff) {
  Sequence s = Tweens::NewSequence(engine);
  s.Append(Value(10, 0.2f).SetEase(Ease::Linear));
  // Its start is read when its turn comes, at 10. Read here it would be 0, and the tween would run
  // from 0 to 0.
  s.Append(Value(0, 0.2f).SetEase(Ease::Linear));
  Frames(3);
  EXPECT_NEAR(value, 5.0f, 1e-4f);  // halfway from 10 back to 0
  Frames(1);
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, CompletingASequenceRunsItsRemainingSteps) {
  Sequence s = Tweens::NewSequence(engine);
  bool itemDone = false, cb = false, done = false;
  s.Append(Value(10, 1.0f).OnComplete([&] { itemDone = true; }));
  s.AppendCallback([&] { cb = true; });
  s.OnComplete([&] { done = true; });
  Frames(2);
  // At 0.2 s the item is unfinished and the callback not yet reached; completing runs both and
  // then the sequence's own OnComplete.
  s.Kill(true);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_TRUE(itemDone && cb && done);
  // Killing without completing leaves the rest undone.
  value = 0;
  bool later = false;
  Sequence k = Tweens::NewSequence(engine);
  k.Append(Value(10, 1.0f).SetEase(Ease::Linear));
  k.AppendCallback([&] { later = true; });
  Frames(5);
  k.Kill();
  Frames(10);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  EXPECT_FALSE(later);
}

TEST_F(TweenTest, LoopingSequencesReplayTheirCallbacks) {
  int calls = 0;
  Sequence s = Tweens::NewSequence(engine);
  s.AppendInterval(0.25f);
  s.AppendCallback([&] { ++calls; });
  s.SetLoops(3);
  // Three rounds of 0.25 s end at 0.75 s, within these 10 frames. The rounds end between frames,
  // so a callback must fire even when no frame falls exactly on its time.
  Frames(10);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(s.IsActive());
}

// Holds the tweened number inside a component, so that it goes away with its object.
struct Target : Component {
  float x = 0;
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsQuietly) {
  GameObject& go = engine.CreateGameObject("t");
  Target& target = go.AddComponent<Target>();
  Target* raw = &target;
  bool any = false;
  Tween t = Tweens::To(engine, [raw] { return raw->x; }, [raw](float v) { raw->x = v; }, 1, 1.0f)
                .SetLink(target)
                .OnComplete([&] { any = true; })
                .OnKill([&] { any = true; })
                .OnUpdate([&] { log.push_back("update"); });
  Sequence s = Tweens::NewSequence(engine);
  s.Append(Tweens::To(engine, [raw] { return raw->x; }, [raw](float v) { raw->x = v; }, 2, 1.0f).SetLink(target));
  s.AppendCallback([&] { log.push_back("after"); });
  Frames(2);
  engine.Destroy(go);
  Frames(20);  // would touch freed memory if anything still held the target
  // Losing the target counts as neither a completion nor a kill, so both callbacks stay silent.
  EXPECT_FALSE(any);
  EXPECT_FALSE(t.IsActive());
  // Destroyed objects live to the end of the frame, so one more update ran.
  EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 3);
  // The sequence itself goes on; only its dead part is skipped.
  EXPECT_EQ(std::count(log.begin(), log.end(), "after"), 1);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatObject) {
  GameObject& go = engine.CreateGameObject("t");
  Transform& tr = go.transform();
  Tweens::LocalMove(tr, {10, 0, 0}, 1.0f);
  Tweens::Scale(tr, 2.0f, 1.0f);
  Frames(2);
  EXPECT_TRUE(TweenManager::Of(engine).IsTweening(&tr));
  // Kill finds tweens by the transform they act on and returns how many it stopped. With true they
  // jump to their ends first, hence 10 and 2 below.
  EXPECT_EQ(Tweens::Kill(tr, true), 2);
  EXPECT_FLOAT_EQ(tr.localPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(tr.localScale().x, 2.0f);
  EXPECT_FALSE(TweenManager::Of(engine).IsTweening(&tr));
}

TEST_F(TweenTest, ASequenceRejectsATweenTwiceAndForeverLoopsInside) {
  // Made before the first Append so that it catches the messages of both.
  LogCapture logs;
  Tween t = Value(1, 0.2f).SetLoops(-1);
  Sequence a = Tweens::NewSequence(engine);
  a.Append(t);
  Sequence b = Tweens::NewSequence(engine);
  b.Append(t);
  EXPECT_FLOAT_EQ(a.Duration(), 0.2f);  // the forever loop plays once inside
  // The tween already belongs to a, so b stays empty.
  EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
  EXPECT_EQ(logs.Lines().size(), 2u);
}

}  // namespace
