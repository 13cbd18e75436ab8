#pragma once
// A ribbon left behind a moving object: the object's positions are kept
// for `time` seconds and drawn as a camera-facing strip that narrows from
// `startWidth` at the object to `endWidth` at the oldest point and fades
// from `startColor` to `endColor`. It is drawn with the particles (one draw
// call, the soft sprite's profile across the ribbon), so the null backend
// counts it too.
//
//   auto& trail = head.AddComponent<engine::TrailRenderer>();
//   trail.time = 0.4f;
//   trail.startWidth = 0.6f;
//   trail.unscaledTime = true;  // keeps drawing while the game is paused

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameData.h"
#include "engine/render/Material.h"
#include "engine/render/RenderedComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class TrailRenderer : public RenderedComponent {
 public:
  TrailRenderer() : RenderedComponent(RenderKind::Trail) {}

  float time = 0.5f;               // seconds a point stays
  float minVertexDistance = 0.05f;  // a new point once the object moved this far
  float startWidth = 0.5f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  bool emitting = true;
  bool unscaledTime = false;
  std::shared_ptr<Texture> texture;  // null: the soft round sprite
  BlendMode blend = BlendMode::Additive;

  void OnEnable() override;
  void LateUpdate() override;

  // Forgets every point (a jump that should not leave a streak).
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int i) const { return points_[static_cast<size_t>(i)].position; }

  // Ages the points by `dt`, drops the expired ones and records `head` if it
  // moved far enough. LateUpdate calls it with the frame's time.
  void Step(const Vec3& head, float dt);
  // Two triangles per segment, each point widened across the view direction
  // toward `eye`. Nothing with fewer than two points.
  void AppendRibbon(const Vec3& eye, std::vector<ParticleVertex>& out) const;

 private:
  struct Point {
    Vec3 position;
    float age = 0.0f;
  };
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
