/*
 * Runs tweens along a timeline and nests them in sequences. Advance moves `elapsed`, Render turns
 * the position into a loop index and eased progress, and Apply puts that into effect; for a
 * sequence, Apply moves a playhead and renders the children it passes. Tween and Sequence are
 * handles that lock a weak reference for each call, so they do nothing once the core is gone. User
 * callbacks run in the middle of these steps and may pause, kill or restart the tween, which is
 * why its flags are tested again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// ------------------------------------------------------------------ core

void TweenCore::Render(float p, bool cb) {
  // Happens once in the core's life, even across restarts. If the first render is a silent one,
  // such as from Goto, onStart is never called.
  if (!started) {
    started = true;
    Startup();
    if (cb && onStart) onStart();
  }
  int loop;
  float local;
  // Handled apart because the general branch divides by the duration; such a tween is at its end
  // at once.
  if (duration <= 0.0f) {
    loop = loops < 0 ? 0 : std::max(0, loops - 1);
    local = 1.0f;
  } else if (loops >= 0 && p >= FullDuration()) {
    loop = std::max(0, loops - 1);
    local = 1.0f;
  } else {
    p = std::max(0.0f, p);
    // With duration 2, p = 5 gives loop 2 and local 0.5.
    loop = static_cast<int>(std::floor(p / duration));
    local = (p - static_cast<float>(loop) * duration) / duration;
  }
  // Fires once for each loop boundary crossed since the last render, so a long frame from loop 0
  // to loop 3 fires three times. Moving backwards fires none, and the end of the final loop is
  // reported by Advance.
  if (cb && onStepComplete && lastLoop_ >= 0)
    for (int k = lastLoop_; k < loop; ++k) onStepComplete();
  // Odd yoyo loops are mirrored before easing, so the way back retraces the same curve in reverse.
  float t = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 1.0f - local : local;
  Apply(EaseValue(ease, t), loop, cb);
  // Must follow Apply, because SequenceCore::Apply compares the new loop with the old lastLoop_ to
  // notice a loop change.
  lastLoop_ = loop;
}

// Returns false once the tween is killed; a paused or finished one that is still alive returns
// true.
bool TweenCore::Advance(float dt) {
  if (killed) return false;
  if (!LinkAlive()) {
    killed = true;  // its object is gone: stop without a word
    return false;
  }
  if (!playing) return true;
  const float full = FullDuration();
  if (!backwards) {
    // `elapsed` includes the delay, so positions on the timeline are always `elapsed - delay`.
    elapsed += dt;
    if (elapsed < delay) return true;
    float p = elapsed - delay;
    bool done = loops >= 0 && p >= full;
    Render(done ? full : p, true);
    if (onUpdate) onUpdate();
    if (killed) return false;
    // Render and onUpdate ran user code, so a tween that was paused, reversed or completed there
    // must not be completed here.
    if (done && !completed && playing && !backwards) {
      completed = true;
      playing = false;
      if (onStepComplete) onStepComplete();
      if (onComplete) onComplete();
      // onComplete may have restarted the tween, which clears `completed` and spares it from the
      // automatic kill.
      if (autoKill && completed && !killed) Kill(false);
    }
  } else {
    // Stops at the end of the delay: with delay 1, elapsed 1.3 and dt 0.5 it becomes 1, p is 0 and
    // playing ends. The tween is not completed or killed by this, so it can be played forward
    // again.
    elapsed = std::max(delay, elapsed - dt);
    float p = elapsed - delay;
    Render(std::min(p, full), true);
    if (onUpdate) onUpdate();
    if (p <= 0.0f) playing = false;
  }
  return !killed;
}

void TweenCore::Complete() {
  if (killed || completed) return;
  float end = loops < 0 ? duration * static_cast<float>(std::max(lastLoop_, 0) + 1) : FullDuration();
  elapsed = delay + end;
  backwards = false;
  Render(end, true);
  completed = true;
  playing = false;
  if (onComplete) onComplete();
  if (autoKill && !killed) Kill(false);
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && !completed) {
    // autoKill is switched off so that Complete does not kill the tween itself; onKill then comes
    // from the code below. If a completion callback killed it anyway, onKill has already run and
    // the method returns.
    bool keep = autoKill;
    autoKill = false;
    Complete();
    autoKill = keep;
    if (killed) return;
  }
  // Set before onKill, so that a Kill from inside the callback returns at once.
  killed = true;
  playing = false;
  if (onKill) onKill();
}

void TweenCore::ResetState() {
  elapsed = 0.0f;
  completed = false;
  backwards = false;
  // Puts the start values back silently while lastLoop_ still names the loop being left. Clearing
  // it afterwards keeps the next render from seeing a loop change. `started` stays true, so
  // Startup is not repeated.
  if (started) Render(0.0f, false);
  lastLoop_ = -1;
  OnRewound();
}

// ------------------------------------------------------------------ handle

bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && !c->killed;
}
bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return c && !c->killed && c->playing;
}
bool Tween::IsComplete() const {
  auto c = core_.lock();
  // Does not look at `killed`: a tween that completed and was then killed still reports true while
  // its core exists.
  return c && c->completed;
}
float Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? c->elapsed : 0.0f;
}
float Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  return c ? (includeLoops ? c->FullDuration() : c->duration) : 0.0f;
}

// Each setter becomes a no-op on an expired handle yet still returns *this, so chains keep
// working. The statement refers to the locked core as `c`.
#define TWEEN_SET(stmt)          \
  if (auto c = core_.lock()) {   \
    stmt;                        \
  }                              \
  return *this

Tween& Tween::SetEase(Ease e) { TWEEN_SET(c->ease = e); }
Tween& Tween::SetDelay(float s) { TWEEN_SET(c->delay = std::max(0.0f, s)); }
Tween& Tween::SetLoops(int n, LoopType type) {
  // Any negative count is stored as -1 and zero becomes 1.
  TWEEN_SET(c->loops = (n < 0 ? -1 : std::max(1, n)); c->loopType = type;
            if (c->loops < 0 && c->nested) {
              Log::Warning("a tween inside a sequence cannot loop forever; it plays once");
              c->loops = 1;
            });
}
Tween& Tween::SetUpdate(bool unscaled) { TWEEN_SET(c->unscaledTime = unscaled); }
Tween& Tween::SetSnapping(bool snap) { TWEEN_SET(c->snapping = snap); }
Tween& Tween::SetAutoKill(bool a) { TWEEN_SET(c->autoKill = a); }
Tween& Tween::SetLink(const Object& o) { TWEEN_SET(c->link = o.Life()); }
Tween& Tween::SetId(const void* id) { TWEEN_SET(c->id = id); }
Tween& Tween::OnStart(std::function<void()> fn) { TWEEN_SET(c->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { TWEEN_SET(c->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { TWEEN_SET(c->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { TWEEN_SET(c->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { TWEEN_SET(c->onKill = std::move(fn)); }
#undef TWEEN_SET

void Tween::Kill(bool complete) {
  if (auto c = core_.lock()) c->Kill(complete);
}
void Tween::Complete() {
  if (auto c = core_.lock()) c->Complete();
}
void Tween::Pause() {
  if (auto c = core_.lock()) c->playing = false;
}
void Tween::Play() {
  // A tween that finished forwards stays stopped; Restart, Goto or PlayBackwards can set it moving
  // again.
  if (auto c = core_.lock(); c && !c->killed && !(c->completed && !c->backwards)) c->playing = true;
}
void Tween::PlayForward() {
  if (auto c = core_.lock(); c && !c->killed) {
    c->backwards = false;
    if (!c->completed) c->playing = true;
  }
}
void Tween::PlayBackwards() {
  if (auto c = core_.lock(); c && !c->killed) {
    c->backwards = true;
    // Cleared so that a later forward run can complete, and call onComplete, again.
    c->completed = false;
    // There is nothing to play back when the position is still inside the delay.
    c->playing = c->elapsed > c->delay;
  }
}
void Tween::Restart() {
  if (auto c = core_.lock(); c && !c->killed) {
    // `elapsed` returns to 0, so the delay is waited out again.
    c->ResetState();
    c->playing = true;
  }
}
void Tween::Rewind() {
  if (auto c = core_.lock(); c && !c->killed) {
    c->ResetState();
    c->playing = false;
  }
}
void Tween::Goto(float seconds, bool andPlay) {
  if (auto c = core_.lock(); c && !c->killed) {
    float full = c->FullDuration();
    // `seconds` counts from the end of the delay. Going to the very end does not complete the
    // tween by itself; with andPlay the next Advance does, callbacks included.
    seconds = std::clamp(seconds, 0.0f, full);
    c->elapsed = c->delay + seconds;
    c->completed = false;
    c->Render(seconds, false);
    c->playing = andPlay;
  }
}

// ------------------------------------------------------------------ sequences

void SequenceCore::Recompute() {
  float end = 0.0f;
  for (const auto& it : items) {
    // An item at 1 with delay 0.5 and full duration 2 ends at 3.5; the latest such end is the
    // sequence's duration.
    float len = it.tween ? it.tween->delay + it.tween->FullDuration() : 0.0f;
    end = std::max(end, it.at + len);
  }
  duration = end;
}

// Item times are clamped to 0 or more, so -1 lies before them all and a callback at 0 counts as
// passed on the next run.
void SequenceCore::OnRewound() { pos_ = -1.0f; }

// Moves the playhead between two sequence times. Callbacks fire on the half-open span (from, to]
// going forward and [from, to) measured from the later time going back, so adjoining steps do not
// fire one twice. Children are rendered at their own local time.
void SequenceCore::RenderItems(float from, float to, bool cb) {
  auto childEnd = [](const Item& it) { return it.at + it.tween->delay + it.tween->FullDuration(); };
  auto show = [&](Item& it, float seqPos) {
    TweenCore& c = *it.tween;
    if (c.killed || !c.LinkAlive()) return;
    float local = std::clamp(seqPos - it.at, 0.0f, c.delay + c.FullDuration());
    c.elapsed = local;
    float cp = local - c.delay;
    if (cp < 0.0f) {
      // A child still in its delay is left untouched until it has started, so its Startup waits
      // for its turn; one that has started is shown at its beginning.
      if (!c.started) return;
      cp = 0.0f;
    }
    float full = c.FullDuration();
    c.Render(std::min(cp, full), cb);
    if (cb && c.onUpdate) c.onUpdate();
    // The flag makes completion fire once per pass; moving back before the end clears it.
    if (cp >= full && !c.completed) {
      c.completed = true;
      if (cb && c.onStepComplete) c.onStepComplete();
      if (cb && c.onComplete) c.onComplete();
    } else if (cp < full) {
      c.completed = false;
    }
  };
  if (to >= from) {
    for (size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      if (!it.tween) {
        if (from < it.at && it.at <= to && cb && it.callback) it.callback();
        continue;
      }
      // A child whose end was already reached at `from` is skipped, so it does not overwrite what
      // later items have set.
      if (from < childEnd(it) && to >= it.at) show(it, to);
      else if (from < 0.0f && it.tween->started && to < it.at) show(it, it.at);  // a new loop resets it
    }
  } else {
    // Reverse order, so that where items overlap the earliest one is applied last.
    for (size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (!it.tween) {
        if (to < it.at && it.at <= from && cb && it.callback) it.callback();
        continue;
      }
      if (to < childEnd(it) && from >= it.at) show(it, to);
    }
  }
}

void SequenceCore::Apply(float eased, int loop, bool cb) {
  // The easing bends the whole timeline: eased 0.75 of a 4-second sequence puts the playhead at 3.
  const float target = eased * duration;
  if (lastLoop_ >= 0 && loop != lastLoop_) {
    if (loopType == LoopType::Restart) {
      // Plays the rest of the old loop first, so that items near its end are not skipped, then
      // moves the playhead before the start.
      RenderItems(pos_, duration, cb);
      pos_ = -1.0f;
    } else {
      // Even yoyo loops end at the full duration and odd ones at 0; the new loop continues from
      // there.
      float prevEnd = lastLoop_ % 2 == 0 ? duration : 0.0f;
      RenderItems(pos_, prevEnd, cb);
      pos_ = prevEnd;
    }
  }
  RenderItems(pos_, target, cb);
  pos_ = target;
}

void Sequence::Add(float at, const Tween& tween) {
  auto seq = std::static_pointer_cast<SequenceCore>(core_.lock());
  auto child = tween.core();
  if (!seq || !child || child->killed) return;
  // A child has a single position and set of flags, so two placements would fight over them.
  if (child.get() == seq.get() || child->nested) {
    Log::Error("a tween can be placed in one sequence only, once");
    return;
  }
  if (seq->started) {
    Log::Warning("tweens added to a sequence that already runs are ignored");
    return;
  }
  child->nested = true;
  // Makes the child's own Advance leave its time alone; from here on RenderItems moves it.
  child->playing = false;
  if (child->loops < 0) {
    Log::Warning("a tween inside a sequence cannot loop forever; it plays once");
    child->loops = 1;
  }
  SequenceCore::Item item;
  item.at = std::max(0.0f, at);
  item.tween = child;
  seq->items.push_back(std::move(item));
  seq->lastStart = std::max(0.0f, at);
  seq->Recompute();
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto seq = std::static_pointer_cast<SequenceCore>(core_.lock())) Add(seq->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto seq = std::static_pointer_cast<SequenceCore>(core_.lock())) {
    // Starts together with the most recent tween, interval or appended callback: after an Append
    // at 2, this one starts at 2 as well.
    float at = seq->lastStart;
    Add(at, tween);
    seq->lastStart = at;
  }
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  Add(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto seq = std::static_pointer_cast<SequenceCore>(core_.lock()); seq && !seq->started) {
    // An interval is an empty stretch of timeline: a callback-less item at its end.
    float end = seq->duration + std::max(0.0f, seconds);
    seq->lastStart = seq->duration;
    // The item is what preserves the gap when a later Add calls Recompute, which derives the
    // duration from the items alone.
    seq->items.push_back({end, nullptr, {}});
    seq->duration = std::max(seq->duration, end);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto seq = std::static_pointer_cast<SequenceCore>(core_.lock()); seq && !seq->started) {
    seq->items.push_back({seq->duration, nullptr, std::move(fn)});
    // A following Join therefore starts at the callback's time, not with the tween before it.
    seq->lastStart = seq->duration;
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto seq = std::static_pointer_cast<SequenceCore>(core_.lock()); seq && !seq->started) {
    at = std::max(0.0f, at);
    seq->items.push_back({at, nullptr, std::move(fn)});
    // Extends the timeline so the playhead can reach a callback placed past the end. lastStart is
    // left alone, so Join ignores inserted callbacks.
    seq->duration = std::max(seq->duration, at);
  }
  return *this;
}

}  // namespace engine
