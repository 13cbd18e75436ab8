/*
 * Runs a state machine over clips and writes the sampled pose to transforms and float callbacks.
 * Step drives it: it takes at most one ready transition, advances the clocks of the current and
 * the fading state, then calls Apply, which samples both clips and blends them. Play and Start
 * also call Apply, so their pose shows without waiting for a Step. Transitions refer to states by
 * index, so both states must be added before the transition between them.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Keys may be passed in any order; Sample's binary search needs them sorted. The sort is not
// stable, so two keys with the same time can end up either way round.
AnimationClip& AnimationClip::AddTrack(std::string path, AnimProperty property, std::vector<AnimationKey> keys) {
  std::sort(keys.begin(), keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddFloatTrack(std::function<void(GameObject&, float)> apply,
                                            std::vector<std::pair<float, float>> keys) {
  // Pairs compare by time, then by value, so keys at the same time end up with the smaller value
  // first.
  std::sort(keys.begin(), keys.end());
  floatTracks.push_back({std::move(apply), std::move(keys)});
  return *this;
}

namespace {
// Smooth in and out between keys: authored motion (camera moves, panels)
// reads better eased than linear.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

// Keeps a clock inside its clip: with length 2, a time of 2.5 becomes 0.5 when looping and 2 when
// not. The held end keeps normalizedTime at 1, so an exit time of 1 can still be met there.
float Wrap(const AnimationClip& clip, float t) {
  if (clip.length <= 0.0f) return 0.0f;
  return clip.loop ? Mathf::Repeat(t, clip.length) : Mathf::Clamp(t, 0.0f, clip.length);
}
}  // namespace

Vec3 AnimationClip::Sample(const std::vector<AnimationKey>& keys, float t) {
  if (keys.empty()) return Vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the first and last key, so the search finds a key
  // that has one before it, and neither access leaves the vector.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  const AnimationKey& b = *it;
  const AnimationKey& a = *(it - 1);
  // With keys at 0 and 2 and t = 0.5, f is 0.25 and Ease turns it into 0.156, so a value going
  // from 0 to 10 reads about 1.56.
  float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  return glm::mix(a.value, b.value, Ease(f));
}

float AnimationClip::Sample(const std::vector<std::pair<float, float>>& keys, float t) {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const std::pair<float, float>& k) { return v < k.first; });
  auto b = *it, a = *(it - 1);
  float f = b.first > a.first ? (t - a.first) / (b.first - a.first) : 1.0f;
  return a.second + (b.second - a.second) * Ease(f);
}

// ---- parameters

void Animator::AddBool(const std::string& name, bool value) { params_.push_back({name, Param::Bool, value ? 1.0f : 0.0f}); }
void Animator::AddFloat(const std::string& name, float value) { params_.push_back({name, Param::Float, value}); }
void Animator::AddTrigger(const std::string& name) { params_.push_back({name, Param::Trigger, 0.0f}); }

// Compares the name alone, whatever the kind, and logs nothing.
bool Animator::HasParameter(const std::string& name) const {
  return std::any_of(params_.begin(), params_.end(), [&](const Param& p) { return p.name == name; });
}

Animator::Param* Animator::Find(const std::string& name, Param::Kind kind, const char* op) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, kind, op));
}

// Name and kind must both match: GetBool on a trigger warns and reads false, as if the parameter
// were not there. `op` only names the caller in the warning.
const Animator::Param* Animator::Find(const std::string& name, Param::Kind kind, const char* op) const {
  for (const Param& p : params_)
    if (p.name == name && p.kind == kind) return &p;
  Log::Warning(std::string("Animator.") + op + ": parameter '" + name + "' does not exist on " + gameObject().name());
  return nullptr;
}

// Every kind is stored as a float, with 1 and 0 for true and false, so Ready can test all
// parameters the same way.
void Animator::SetBool(const std::string& name, bool value) {
  if (Param* p = Find(name, Param::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const Param* p = Find(name, Param::Bool, "GetBool");
  return p && p->value != 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Param* p = Find(name, Param::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, Param::Float, "GetFloat");
  return p ? p->value : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  if (Param* p = Find(name, Param::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = Find(name, Param::Trigger, "ResetTrigger")) p->value = 0.0f;
}

// ---- states

int Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float stateSpeed,
                       std::string speedParameter) {
  states_.push_back({std::move(name), std::move(clip), stateSpeed, std::move(speedParameter)});
  // The first state becomes current at once. Later ones leave current_ alone, and the index
  // returned stays valid because states are never removed.
  if (current_ < 0) current_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

void Animator::AddTransition(int from, int to, std::vector<AnimatorCondition> conditions, float duration,
                             float exitTime) {
  auto valid = [&](int s) { return s >= 0 && s < static_cast<int>(states_.size()); };
  // kAnyState is negative and would fail the range test, so it is let through for `from` only.
  if ((from != kAnyState && !valid(from)) || !valid(to)) {
    Log::Error("Animator.AddTransition: no state " + std::to_string(valid(to) ? from : to) + " on " +
               gameObject().name());
    return;
  }
  // A negative duration becomes 0, which Step treats as a cut without a fade.
  transitions_.push_back({from, to, std::move(conditions), std::max(0.0f, duration), exitTime});
}

// Jumps straight to the state, dropping any fade and leaving parameters and set triggers as they
// are. A normalizedTime of 0.5 in a 2 second clip starts at 1 second.
void Animator::Play(const std::string& state, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      current_ = static_cast<int>(i);
      const auto& clip = states_[i].clip;
      time_ = clip ? normalizedTime * clip->length : 0.0f;
      fadeFrom_ = -1;
      Apply();
      return;
    }
  Log::Warning("Animator.Play: no state '" + state + "' on " + gameObject().name());
}

std::string Animator::currentStateName() const {
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : std::string();
}

// Step wraps time_, so in a looping clip this fraction starts over each round. A state without a
// clip, or with one of zero length, stays at 0.
float Animator::normalizedTime() const {
  if (current_ < 0) return 0.0f;
  const auto& clip = states_[static_cast<size_t>(current_)].clip;
  return clip && clip->length > 0.0f ? time_ / clip->length : 0.0f;
}

// Multiplies the state's speed, the animator's speed and the float parameter: 2, 0.5 and 3 give 3.
// A missing parameter leaves the product as it is; going through Find would log a warning on each
// step.
float Animator::StateSpeed(int state) const {
  const State& s = states_[static_cast<size_t>(state)];
  float k = s.speed * speed;
  if (!s.speedParameter.empty()) {
    for (const Param& p : params_)
      if (p.name == s.speedParameter && p.kind == Param::Float) k *= p.value;
  }
  return k;
}

bool Animator::Ready(const Transition& t) const {
  if (t.from != kAnyState && t.from != current_) return false;
  // Without this, an any-state transition on a bool that stays true would restart its own target
  // on each step.
  if (t.from == kAnyState && t.to == current_) return false;
  if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) return false;
  // With neither a condition nor an exit time there is nothing to wait for, so such a transition
  // never fires.
  if (t.conditions.empty() && t.exitTime < 0.0f) return false;
  // All conditions must hold; one naming an undeclared parameter blocks the transition.
  for (const AnimatorCondition& c : t.conditions) {
    const Param* p = nullptr;
    for (const Param& q : params_)
      if (q.name == c.parameter) p = &q;
    if (!p) return false;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::If: ok = p->value != 0.0f; break;
      case AnimatorCondition::IfNot: ok = p->value == 0.0f; break;
      case AnimatorCondition::Greater: ok = p->value > c.threshold; break;
      case AnimatorCondition::Less: ok = p->value < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Poses the object in its default state at time 0, before any time has passed.
void Animator::Start() { Apply(); }

void Animator::Update() { Step(Component::time().DeltaTime()); }

void Animator::Step(float dt) {
  if (current_ < 0) return;
  // Any-state transitions first, then the current state's, in the order added.
  for (int pass = 0; pass < 2; ++pass)
    for (const Transition& t : transitions_) {
      // Pass 0 admits only any-state transitions and pass 1 only the others.
      if ((pass == 0) != (t.from == kAnyState) || !Ready(t)) continue;
      // Clears triggers only, so one trigger fires one transition while bools and floats keep
      // their values. A trigger that no transition has used stays set for later steps.
      for (const AnimatorCondition& c : t.conditions)
        for (Param& p : params_)
          if (p.name == c.parameter && p.kind == Param::Trigger) p.value = 0.0f;
      // The old state and its clock must be saved before current_ and time_ are overwritten. A
      // transition during a fade replaces that fade, and the earlier outgoing state drops out of
      // the blend.
      if (t.duration > 0.0f) {
        fadeFrom_ = current_;
        fadeFromTime_ = time_;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = t.duration;
      } else {
        fadeFrom_ = -1;
      }
      current_ = t.to;
      time_ = 0.0f;
      // break leaves only the inner loop; this ends the outer one too, so a step never chains
      // through several states.
      pass = 2;
      break;
    }
  time_ += dt * StateSpeed(current_);
  if (const auto& clip = states_[static_cast<size_t>(current_)].clip) time_ = Wrap(*clip, time_);
  if (fadeFrom_ >= 0) {
    // The outgoing clip keeps playing while it fades. The fade itself runs on plain dt, unaffected
    // by state speeds.
    fadeFromTime_ += dt * StateSpeed(fadeFrom_);
    if (const auto& clip = states_[static_cast<size_t>(fadeFrom_)].clip) fadeFromTime_ = Wrap(*clip, fadeFromTime_);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = -1;
  }
  Apply();
}

void Animator::Apply() {
  if (current_ < 0) return;
  const AnimationClip* to = states_[static_cast<size_t>(current_)].clip.get();
  const AnimationClip* from = fadeFrom_ >= 0 ? states_[static_cast<size_t>(fadeFrom_)].clip.get() : nullptr;
  // Weight of the new pose: 0.05 seconds into a 0.2 second fade gives 0.25. Without an outgoing
  // clip it is 1.
  const float w = from && fadeDuration_ > 0.0f ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;

  auto applyTrack = [&](const AnimationClip::TransformTrack& track, float t,
                        const AnimationClip::TransformTrack* other, float otherT) {
    // The child is looked up by path on each call; a track whose child is not found is skipped
    // silently.
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target) return;
    Vec3 v = AnimationClip::Sample(track.keys, t);
    if (other) {
      Vec3 o = AnimationClip::Sample(other->keys, otherT);
      // Blended as rotations: mixing 350 and 10 degrees as plain numbers would give 180 halfway,
      // facing the opposite way.
      if (track.property == AnimProperty::LocalEulerAngles) {
        Quat q = Rotation::Slerp(Rotation::Euler(o), Rotation::Euler(v), w);
        target->SetLocalRotation(q);
        return;
      }
      v = glm::mix(o, v, w);
    }
    switch (track.property) {
      case AnimProperty::LocalPosition: target->SetLocalPosition(v); break;
      case AnimProperty::LocalEulerAngles: target->SetLocalEulerAngles(v); break;
      case AnimProperty::LocalScale: target->SetLocalScale(v); break;
    }
  };
  if (to) {
    // Only the new clip's tracks are written. A track the old clip lacks takes its full value at
    // once, and a property that only the old clip animates keeps its last value.
    for (const auto& track : to->tracks) {
      const AnimationClip::TransformTrack* other = nullptr;
      if (from)
        for (const auto& o : from->tracks)
          if (o.path == track.path && o.property == track.property) other = &o;
      applyTrack(track, time_, other, fadeFromTime_);
    }
    // Float tracks are not cross-faded: the new clip's value applies from the first step. They run
    // after the transform tracks, so a callback sees the new pose.
    for (size_t i = 0; i < to->floatTracks.size(); ++i) {
      const auto& ft = to->floatTracks[i];
      if (!ft.apply) continue;
      float v = AnimationClip::Sample(ft.keys, time_);
      ft.apply(gameObject(), v);
    }
  }
}

}  // namespace engine
