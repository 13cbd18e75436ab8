/*
 * Keeps a shared list of cores and advances it from TweenDriver, which passes in the frame's
 * scaled and unscaled time steps. Add and NewSequence stamp a core with the current frame, and
 * Update skips cores bearing that stamp. Callbacks run inside Update can add or kill tweens, so
 * while updating_ is set the kill methods only mark cores and leave the list intact. Update sweeps
 * out killed and nested cores once its loop is done.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenManager::TweenManager(Scene& scene) : engine_(scene.engine()) {}
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(Engine& engine) {
  TweenManager& m = engine.persistentScene().Service<TweenManager>();
  m.EnsureDriver();
  return m;
}

void TweenManager::EnsureDriver() {
  if (driver_) return;
  GameObject& go = engine_.CreateGameObject("[Tweens]");
  driver_ = &go.AddComponent<TweenDriver>();
  engine_.DontDestroyOnLoad(go);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  core->createdFrame = engine_.time().FrameCount();
  tweens_.push_back(core);
  return Tween(core);
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Replaces TweenCore's OutQuad default, so eased progress along the sequence equals plain
  // progress.
  core->ease = Ease::Linear;
  core->createdFrame = engine_.time().FrameCount();
  tweens_.push_back(core);
  return Sequence(core);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  const int64_t frame = engine_.time().FrameCount();
  updating_ = true;
  // Callbacks may append to tweens_ and reallocate it, so the loop indexes up to a count fixed
  // here rather than holding iterators.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive while its callbacks run
    if (t->killed || t->nested || t->createdFrame == frame) continue;
    t->Advance(t->unscaledTime ? unscaledDt : scaledDt);
  }
  updating_ = false;
  // Advance's result is ignored above; removal goes by the flags alone.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

int TweenManager::Kill(const void* id, bool complete) {
  // Tweens made without a target have a null id, so a null request must not match them all.
  if (!id) return 0;
  int count = 0;
  // Copy: completion callbacks may start or kill other tweens.
  auto list = tweens_;
  for (auto& t : list)
    if (t->id == id && !t->killed && !t->nested) {
      t->Kill(complete);
      ++count;
    }
  // Erasing in the middle of Update would shift the indexes its loop is using.
  if (!updating_)
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
  return count;
}

void TweenManager::KillAll(bool complete) {
  auto list = tweens_;
  for (auto& t : list)
    if (!t->nested) t->Kill(complete);
  if (!updating_) tweens_.clear();
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
    return !t->killed && !t->nested && t->LinkAlive();
  }));
}

bool TweenManager::IsTweening(const void* id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const std::shared_ptr<TweenCore>& t) {
    return t->id == id && !t->killed && !t->nested && t->playing && t->LinkAlive();
  });
}

void TweenDriver::Update() {
  // FindService rather than Of, so a frame without a manager does not create one.
  if (TweenManager* m = engine().persistentScene().FindService<TweenManager>())
    m->Update(time().DeltaTime(), time().UnscaledDeltaTime());
}

}  // namespace engine
