#pragma once
// Runs the engine's tweens once per frame. It lives as a service of the
// scene that survives loads and is driven by a hidden object "[Tweens]"
// created on first use, whose Update advances every tween by the frame's
// time (scaled, or unscaled for tweens that ask). A tween created during a
// frame first moves on the next frame, so "advance N frames" means the
// same wherever the tween was made.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

class TweenManager final : public SceneService {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;

  static TweenManager& Of(Engine& engine);

  // Takes a new tween or sequence and returns its handle.
  Tween Add(std::shared_ptr<TweenCore> core);
  Sequence NewSequence();
  void Update(float scaledDt, float unscaledDt);

  // Kills every running tween with this id (tweens made by the helpers
  // have their target as id). Returns how many.
  int Kill(const void* id, bool complete = false);
  void KillAll(bool complete = false);
  // Running top-level tweens and sequences.
  size_t activeCount() const;
  bool IsTweening(const void* id) const;

 private:
  void EnsureDriver();
  Engine& engine_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  Ref<Component> driver_;
  bool updating_ = false;
};

// The hidden component that calls TweenManager::Update every frame.
class TweenDriver final : public Component {
 public:
  void Update() override;
};

}  // namespace engine
