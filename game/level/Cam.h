#pragma once
// The main camera's behaviour: rests at its base position in the menu,
// follows the dig during a run, and glides to a custom target with its own
// field of view.
//
// The run's follow aims between the wall's centre and the head, so the
// picture stays the subject and the head only leans the view; a critically
// damped spring (about 0.3 s) takes out the jolts of small corrections, and
// the aim is held where the whole picture stays inside the area below the
// HUD at the screen's aspect ratio. The camera only ever slides: it never
// turns, so a long arm never shows the wall at an angle. A pull that starts
// at the last frame time and tightens towards 1 blends the spring in, so
// after a custom target is released the follow starts loose.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace cubedig {

class Cam : public engine::Component {
 public:
  // The picture's extent on the wall plane, in world units.
  struct Bounds {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
    float z = 0.0f;  // the plane of the cubes' front faces
  };
  // What the view covers: vertical field of view, width over height, and
  // the fraction of the screen's height the HUD takes at the top.
  struct View {
    float fov = 60.0f;
    float aspect = 16.0f / 9.0f;
    float hudTop = 0.0f;
  };

  static constexpr float kFollowTime = 0.3f;
  static constexpr float kHeadWeight = 0.5f;
  // Room kept between the picture and the edges of the free area.
  static constexpr float kMargin = 0.25f;

  engine::Ref<engine::Transform> _head;
  engine::Vec3 BasePosition{0.0f};
  engine::Ref<engine::Transform> zoomedOut;
  engine::Ref<engine::Transform> custom;
  float customFOV = 60.0f;
  float originalFOV = 60.0f;
  float lerpAmount = 0.0f;
  bool inGame = false;
  // The wall's object (the grid is centred on it in x and stands on it);
  // without one the follow aims at the head and nothing holds the picture.
  engine::Ref<engine::Transform> wall;
  // The top HUD's rectangles; the lowest bottom edge among the active ones
  // marks where the free area begins.
  std::vector<engine::Ref<engine::RectTransform>> hud;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void ShowWholeLevel();
  void SetZeroPos();
  void StartGameCam();
  void MenuCam();
  void SetHead(engine::Transform* head);

  // A short shake of the drawn picture, in screen pixels; presentation
  // only: the camera's transform, which taps are aimed with, never moves,
  // and the jitter comes from the camera's own generator.
  void Shake(float pixels, float seconds = 0.18f);

  // The picture of the current wall, if the camera knows one.
  bool WallBounds(Bounds& out) const;
  // The view of this frame: the camera's field of view, the screen, the HUD.
  View CurrentView() const;
  // The camera position nearest `aim` (x, y; the camera at aim.z) from
  // which the whole picture lies inside the area below the HUD, with the
  // margin; centred between the limits when the picture cannot fit.
  static engine::Vec3 Hold(engine::Vec3 aim, const Bounds& picture, const View& view, float margin = kMargin);

 private:
  engine::Camera* camera() const;
  float Fov() const;
  void SetFov(float f);
  void Follow(float dt);
  void UpdateShake(float dt);
  bool subscribed_ = false;
  bool following_ = false;
  engine::Vec3 spring_{0.0f};
  engine::Vec3 springVelocity_{0.0f};
  float shakePixels_ = 0.0f;
  float shakeTime_ = 0.0f;
  float shakeLength_ = 0.0f;
  // The shake's own generator: shaking in a window and not headless must
  // leave the game's draws alone.
  engine::Random shakeRandom_{0x5A4EC0FFEEull};
};

}  // namespace cubedig
