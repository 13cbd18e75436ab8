#pragma once
// The journey from a finished level into the next one. StartTransition
// flies the camera away from the picture, opens the gate, shows the
// level-complete canvas, presents the player's head and flies through the
// gate while "GamePlay_Transition" loads behind; then it switches scenes,
// drops the head from above into the new level and hands the camera over.
//
// The controller's object carries the journey's rig (way points, head
// holder, trail, tube) and survives the scene switch while it travels; it
// destroys itself at the end. Only one journey runs at a time: a second
// StartTransition while one travels is ignored. Every wait is on the
// unscaled clock, so a paused game cannot hold the journey.

#include "engine/core/Engine.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace cubedig {

class GameManager;
class TransitionMachine;

class TransitionAnimationController : public engine::Component {
 public:
  engine::Vec3 transitionEndPosition{0.0f};
  engine::Vec3 transitionStartPosition{0.0f};
  engine::Ref<engine::Transform> CameraPosition, CameraStartPosition, CameraEndPosition;
  engine::Ref<engine::Transform> startPosition, endPosition;
  engine::Ref<engine::Transform> headParent;
  engine::Ref<engine::GameObject> headVisual;
  engine::Ref<engine::Animator> lockAnim;
  engine::Ref<TransitionMachine> Machine;
  std::shared_ptr<engine::Prefab> CoinExplosionEffect;
  engine::Ref<engine::GameObject> TrailEffect;
  engine::Ref<engine::Transform> tubeObject;
  engine::Ref<engine::GameObject> gameCompleteCanvas;

  // How long the journey waits for the new scene before it gives up and
  // loads "GamePlay" instead.
  float newSceneTimeout = 15.0f;
  // Set when the journey leaves a finished level that no result screen
  // paid: the run's earnings are banked at the switch.
  bool bankEarnings = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the journey and returns at once; false when one is travelling.
  bool StartTransition();
  bool travelling() const { return travelling_; }
  // The controller on its journey, or null.
  static TransitionAnimationController* Travelling();

  // Head holder scale while presented: ("Size" x 0.05 + 0.35) x (1 + "ScinSize" / 100).
  static float PresentedScale(int sizeLevel, int skinSizePercent);
  static float ArrivalScale(int skinSizePercent);
  // Where the fly-through is at `t` (clamped to 0..1).
  static engine::Vec3 FlyThrough(engine::Vec3 from, engine::Vec3 to, float t);
  // The height below which the index-th of `count` coins bursts.
  static float BurstHeight(float cameraHeight, int index, int count);

 private:
  engine::Routine Sequence();
  engine::Routine WatchCoins();
  void Haptic();
  void GiveUp(engine::GameObject* camera);
  bool travelling_ = false;
};

}  // namespace cubedig
