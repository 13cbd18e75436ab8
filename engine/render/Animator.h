#pragma once
// A state machine of code-authored clips driven by bool, float and trigger
// parameters, as the camera rig ("isGame", "right", "left", "top",
// "bottom"), the saw ("speed") and panels (show/hide) use it.
//
//   auto clip = std::make_shared<AnimationClip>("Show", 0.25f);
//   clip->AddTrack("", AnimProperty::LocalScale, {{0, Vec3(0)}, {0.25f, Vec3(1)}});
//   anim.AddBool("show");
//   int hidden = anim.AddState("Hidden", hiddenClip), shown = anim.AddState("Shown", clip);
//   anim.AddTransition(hidden, shown, {{"show", AnimatorCondition::If}}, 0.1f);
//
// Clips sample in Update; a transition cross-fades from the old state's
// pose to the new one over its duration.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationKey {
  float time = 0.0f;
  Vec3 value{0.0f};
};

struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string n, float len, bool loop_ = false) : name(std::move(n)), length(len), loop(loop_) {}

  struct TransformTrack {
    std::string path;  // child path from the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // sorted by time
  };
  // Any other property: fn(root, value) applies a sampled float.
  struct FloatTrack {
    std::function<void(GameObject& root, float value)> apply;
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted
  };

  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<TransformTrack> tracks;
  std::vector<FloatTrack> floatTracks;

  AnimationClip& AddTrack(std::string path, AnimProperty property, std::vector<AnimationKey> keys);
  AnimationClip& AddFloatTrack(std::function<void(GameObject&, float)> apply,
                               std::vector<std::pair<float, float>> keys);
  static Vec3 Sample(const std::vector<AnimationKey>& keys, float t);
  static float Sample(const std::vector<std::pair<float, float>>& keys, float t);
};

struct AnimatorCondition {
  enum Mode { If, IfNot, Greater, Less };
  std::string parameter;
  Mode mode = If;
  float threshold = 0.0f;
};

class Animator : public Component {
 public:
  static constexpr int kAnyState = -1;

  // Parameters. Setting or reading an undeclared one logs a warning.
  void AddBool(const std::string& name, bool value = false);
  void AddFloat(const std::string& name, float value = 0.0f);
  void AddTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // States; the first added is the default. `speedParameter` (a float)
  // multiplies the state's playback speed, as the saw's "speed" does.
  int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f,
               std::string speedParameter = {});
  // `exitTime` >= 0 waits until the source state's normalised time reaches
  // it. Triggers a transition uses are consumed when it fires.
  void AddTransition(int from, int to, std::vector<AnimatorCondition> conditions, float duration = 0.0f,
                     float exitTime = -1.0f);
  void Play(const std::string& state, float normalizedTime = 0.0f);

  std::string currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  bool IsInTransition() const { return fadeFrom_ >= 0; }
  float normalizedTime() const;
  float speed = 1.0f;

  void Start() override;
  void Update() override;
  // Advances by dt and applies the pose (Update does this with game time).
  void Step(float dt);

 private:
  struct Param {
    std::string name;
    enum Kind { Bool, Float, Trigger } kind;
    float value = 0.0f;
  };
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;
  };
  struct Transition {
    int from, to;
    std::vector<AnimatorCondition> conditions;
    float duration, exitTime;
  };
  Param* Find(const std::string& name, Param::Kind kind, const char* op);
  const Param* Find(const std::string& name, Param::Kind kind, const char* op) const;
  bool Ready(const Transition& t) const;
  float StateSpeed(int state) const;
  void Apply();

  std::vector<Param> params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int current_ = -1;
  float time_ = 0.0f;  // seconds into the current state's clip
  int fadeFrom_ = -1;
  float fadeFromTime_ = 0.0f;
  float fadeElapsed_ = 0.0f, fadeDuration_ = 0.0f;
};

}  // namespace engine
