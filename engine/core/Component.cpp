/*
 * Gives components short access to their object and to the engine, which does the real work. The
 * accessors go through go_, which starts out null, so they can be used only after the component
 * has been attached to an object. Delayed calls are coroutines started under a name, which is how
 * they are later cancelled or queried.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }
Engine& Component::engine() const { return go_->engine(); }
Scene& Component::scene() const { return go_->scene(); }
const Time& Component::time() const { return go_->engine().time(); }
Random& Component::random() const { return go_->engine().random(); }
const std::string& Component::name() const { return go_->name(); }
const std::string& Component::tag() const { return go_->tag(); }
bool Component::CompareTag(const std::string& t) const { return go_->tag() == t; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is set first because RefreshComponent reads it to choose between OnEnable and
  // OnDisable.
  engine().RefreshComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { engine().StopRoutine(handle); }
// This matches by owner alone, so pending Invoke calls stop too.
void Component::StopAllCoroutines() { engine().StopRoutines(*this); }

namespace {
// fn is taken by value so that it lives in the coroutine frame; a reference would dangle once
// Invoke had returned.
Routine InvokeAfter(std::function<void()> fn, float delay) {
  co_await Wait::Seconds(delay);
  fn();
}
Routine InvokeEvery(std::function<void()> fn, float delay, float rate) {
  co_await Wait::Seconds(delay);
  for (;;) {
    fn();
    co_await Wait::Seconds(rate);
  }
}
}  // namespace

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
  engine().StartRoutine(*this, InvokeAfter(std::move(fn), delay), name);
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay,
                                float rate) {
  if (rate <= 0.0f) {
    Log::Error("InvokeRepeating: the repeat rate must be above zero");
    return;
  }
  engine().StartRoutine(*this, InvokeEvery(std::move(fn), delay, rate), name);
}

void Component::CancelInvoke(const std::string& name) { engine().StopRoutinesNamed(*this, name); }

// An empty name matches each named routine of this component; unnamed ones keep running.
void Component::CancelInvoke() { engine().StopRoutinesNamed(*this, {}); }

bool Component::IsInvoking(const std::string& name) const { return engine().HasRoutineNamed(*this, name); }

}  // namespace engine
