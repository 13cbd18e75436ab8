#pragma once
// Tweens: a value driven from where it is to a target over a duration,
// along an easing curve, with optional delay, loops (a count or forever;
// restarting or back and forth), snapping to whole units and callbacks.
// Sequences place tweens and callbacks on one timeline.
//
// A tween reads its start value when it first runs (after its delay, or
// when its sequence reaches it), so tweens queued one after another chain
// naturally. A tween linked to an object stops quietly, with no callbacks,
// once that object is destroyed; nothing it touches can dangle.
//
// Tween and Sequence are handles: copies refer to the same tween, and a
// handle to a tween that has been killed (or has completed and gone) is
// inactive and ignores every call.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

enum class LoopType { Restart, Yoyo };

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // ---- settings
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  bool snapping = false;
  bool autoKill = true;
  std::shared_ptr<LifeBlock> link;  // stops quietly when this object dies
  const void* id = nullptr;         // for killing by target
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state
  float elapsed = 0.0f;  // including the delay
  bool playing = true;
  bool backwards = false;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;
  int64_t createdFrame = -1;

  float FullDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
  }
  bool LinkAlive() const { return !link || link->object != nullptr; }

  // Shows the tween at a position of its timeline (delay excluded, 0..full)
  // and runs the callbacks that lie on the way when `callbacks` is set.
  void Render(float position, bool callbacks);
  // Advances by a time step; false once it has stopped for good.
  bool Advance(float dt);
  void Kill(bool complete);
  void Complete();
  void ResetState();

 protected:
  // Reads the start value.
  virtual void Startup() {}
  // Applies eased progress (0..1, out of range for overshooting curves) in
  // loop number `loop`.
  virtual void Apply(float eased, int loop, bool callbacks) = 0;
  virtual void OnRewound() {}

  int lastLoop_ = -1;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;                 // delay included
  float Duration(bool includeLoops = true) const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on the unscaled clock (keeps moving while the game is paused).
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetSnapping(bool snap);
  Tween& SetAutoKill(bool autoKill);
  // Ties the tween's life to an object: once it is destroyed the tween stops.
  Tween& SetLink(const Object& object);
  Tween& SetId(const void* id);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops the tween; with complete, it first jumps to its end and runs its
  // completion callback.
  void Kill(bool complete = false);
  // Jumps to the end and completes (killed too unless auto-kill is off).
  void Complete();
  void Pause();
  void Play();
  void PlayForward();
  void PlayBackwards();
  void Restart();
  void Rewind();
  // Jumps to a time (delay excluded).
  void Goto(float seconds, bool andPlay = false);

  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 protected:
  std::weak_ptr<TweenCore> core_;
};

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float at = 0.0f;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  float lastStart = 0.0f;  // where the last appended item starts (Join)

  void Recompute();

 protected:
  void Apply(float eased, int loop, bool callbacks) override;
  void OnRewound() override;

 private:
  void RenderItems(float from, float to, bool callbacks);
  float pos_ = -1.0f;  // -1 before the first render of a loop
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

  // After everything so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the last appended item.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  void Add(float at, const Tween& tween);
};

}  // namespace engine
