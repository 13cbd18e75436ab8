/*
 * Throws small coloured pieces from a point and moves them by hand each frame. Burst takes pieces
 * from the idle list, or creates them, rolls their motion and puts them in the live list. Update
 * ages and moves the live ones and has Place turn that state into size, position, angle and
 * colour. Spent pieces are hidden and go back to the idle list, so their objects are reused. The
 * sprites are painted in code once and shared.
 */
#include "game/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/ui/EffectsRandom.h"

namespace cubedig {

namespace {

constexpr float kPi = 3.14159265f;

// An empty or reversed range gives `a` and draws no random number.
float Between(float a, float b) { return b > a ? EffectsRandom().Range(a, b) : a; }

}  // namespace

bool EffectsDrawn(engine::Engine& e) {
  const engine::Renderer* renderer = e.GetSystem<engine::Renderer>();
  return renderer && renderer->drawsPixels();
}

std::shared_ptr<engine::Sprite> ParticleBurst::SparkSprite() {
  static const auto sprite = [] {
    constexpr int n = 48;
    auto tex = std::make_shared<engine::Texture>(n, n);
    // The centre falls between pixels, at 23.5, so the star is symmetric and dx and dy reach 1 at
    // the edges.
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = std::fabs(x - c) / c, dy = std::fabs(y - c) / c;
        // Two thin crossing rays and a round glow at the heart.
        const float ray = std::max(std::max(0.0f, 1.0f - dx) * std::max(0.0f, 1.0f - 9.0f * dy),
                                   std::max(0.0f, 1.0f - dy) * std::max(0.0f, 1.0f - 9.0f * dx));
        // The glow ends at 1 / 2.2, about 0.45 of the way to the edge.
        const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.2f);
        const float a = std::min(1.0f, ray * 1.4f + glow);
        tex->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, a));
      }
    tex->SetName("Spark");
    return engine::Sprite::FromTexture(tex, "Spark");
  }();
  return sprite;
}

std::shared_ptr<engine::Sprite> ParticleBurst::ChipSprite() {
  static const auto sprite = [] {
    auto tex = std::make_shared<engine::Texture>(8, 8, engine::Color::White());
    tex->SetName("Chip");
    return engine::Sprite::FromTexture(tex, "Chip");
  }();
  return sprite;
}

std::shared_ptr<engine::Sprite> ParticleBurst::RaysSprite() {
  static const auto sprite = [] {
    constexpr int n = 256;
    constexpr int rays = 12;
    auto tex = std::make_shared<engine::Texture>(n, n);
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x - c) / c, dy = (y - c) / c;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The angle is counted in rays, 30 degrees to a unit, so whole numbers are ray axes: 30
        // degrees gives 1 and a band of 0, 45 degrees gives 1.5 and a band of 0.5.
        const float a = std::atan2(dy, dx) * rays / (2.0f * kPi);
        const float band = std::fabs(a - std::round(a));  // 0 on a ray's axis, 0.5 between two
        // Full strength up to a band of 0.18 and nothing from 0.3, which is 5.4 and 9 degrees off
        // the axis.
        const float ray = std::clamp((0.3f - band) / 0.12f, 0.0f, 1.0f);
        // Rays reach the rim, fading only in its last stretch.
        const float fall = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
        const float glow = std::clamp(1.0f - r * 1.5f, 0.0f, 1.0f);
        tex->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, std::min(1.0f, ray * fall * 0.85f + glow * glow * 0.7f)));
      }
    tex->SetName("Rays");
    return engine::Sprite::FromTexture(tex, "Rays");
  }();
  return sprite;
}

ParticleBurst::Settings ParticleBurst::Sparkles() {
  Settings s;
  s.count = 18;
  s.minSpeed = 260.0f;
  s.maxSpeed = 620.0f;
  s.drag = 3.0f;
  s.minLife = 0.45f;
  s.maxLife = 0.8f;
  s.minSize = 22.0f;
  s.maxSize = 46.0f;
  s.spin = 180.0f;
  s.colors = {engine::Color::FromBytes(255, 232, 120), engine::Color::FromBytes(255, 255, 255),
              engine::Color::FromBytes(255, 190, 60)};
  s.sprite = SparkSprite();
  return s;
}

ParticleBurst::Settings ParticleBurst::Confetti() {
  Settings s;
  s.count = 110;
  s.minSpeed = 600.0f;
  s.maxSpeed = 1400.0f;
  // A cone of 30 degrees either side of straight up; gravity then brings the chips down.
  s.minAngle = 60.0f;
  s.maxAngle = 120.0f;
  s.gravity = 900.0f;
  s.drag = 0.9f;
  s.minLife = 2.2f;
  s.maxLife = 3.4f;
  s.minSize = 16.0f;
  s.maxSize = 30.0f;
  s.aspect = 0.55f;
  s.spin = 420.0f;
  s.flutter = true;
  // Chips keep their size and leave by fading alone.
  s.shrink = false;
  s.colors = {engine::Color::FromBytes(255, 86, 86),  engine::Color::FromBytes(255, 196, 40),
              engine::Color::FromBytes(90, 210, 110), engine::Color::FromBytes(70, 170, 255),
              engine::Color::FromBytes(200, 110, 255), engine::Color::FromBytes(255, 140, 200)};
  s.sprite = ChipSprite();
  return s;
}

ParticleBurst::Piece ParticleBurst::Take() {
  if (!idle_.empty()) {
    Piece p = idle_.back();
    idle_.pop_back();
    // A piece whose object is gone is dropped here and a new one is made instead.
    if (p.rect && p.image) {
      p.rect->gameObject().SetActive(true);
      return p;
    }
  }
  engine::GameObject& go = engine().CreateGameObject("Piece", &transform());
  Piece p;
  p.rect = &go.AddComponent<engine::RectTransform>();
  p.rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  p.image = &go.AddComponent<engine::Image>();
  // Pieces fly over buttons and must not catch presses meant for them.
  p.image->raycastTarget = false;
  return p;
}

void ParticleBurst::Burst(const Settings& s) {
  for (int i = 0; i < s.count; ++i) {
    Piece p = Take();
    if (!p.rect || !p.image) continue;
    const float angle = Between(s.minAngle, s.maxAngle) * kPi / 180.0f;
    const float speed = Between(s.minSpeed, s.maxSpeed);
    p.position = {s.origin.x + Between(-s.spread.x, s.spread.x), s.origin.y + Between(-s.spread.y, s.spread.y)};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0.0f;
    // The floor keeps Place from dividing by a zero life.
    p.life = std::max(0.05f, Between(s.minLife, s.maxLife));
    p.size = Between(s.minSize, s.maxSize);
    p.aspect = s.aspect;
    p.angle = Between(0.0f, 360.0f);
    p.spin = Between(-s.spin, s.spin);
    p.phase = Between(0.0f, 2.0f * kPi);
    p.gravity = s.gravity;
    p.drag = s.drag;
    p.flutter = s.flutter;
    p.shrink = s.shrink;
    p.color = s.colors.empty()
                  ? engine::Color::White()
                  : s.colors[static_cast<size_t>(EffectsRandom().Range(0, static_cast<int>(s.colors.size()) - 1))];
    p.image->SetSprite(s.sprite);
    // Placed at once, so a reused piece does not show its last position and colour until the next
    // Update.
    Place(p);
    live_.push_back(p);
  }
}

void ParticleBurst::Place(Piece& p) {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  float w = p.size, h = p.size * p.aspect;
  if (p.shrink) {
    // Grows in for the first tenth, then shrinks away.
    const float k = t < 0.1f ? t / 0.1f : 1.0f - (t - 0.1f) / 0.9f;
    w *= k;
    h *= k;
  }
  // Height swings between 0.2 and 1 of its full value; the random phase keeps chips from turning
  // in step.
  if (p.flutter) h *= std::fabs(std::cos(p.phase + p.age * 9.0f)) * 0.8f + 0.2f;
  p.rect->SetSizeDelta({w, h});
  p.rect->SetAnchoredPosition(p.position);
  p.rect->transform().SetLocalEulerAngles({0.0f, 0.0f, p.angle});
  // The last third fades out.
  const float alpha = t < 0.66f ? 1.0f : 1.0f - (t - 0.66f) / 0.34f;
  p.image->SetColor(p.color.WithAlpha(p.color.a * alpha));
}

void ParticleBurst::Update() {
  if (live_.empty()) return;
  // Unscaled time keeps the pieces moving while the game's time scale is 0.
  const float dt = engine().time().UnscaledDeltaTime();
  for (size_t i = 0; i < live_.size();) {
    Piece& p = live_[i];
    p.age += dt;
    if (!p.rect || !p.image || p.age >= p.life) {
      if (p.rect) p.rect->gameObject().SetActive(false);
      // Copied to the idle list before the last live piece overwrites this slot, since `p` refers
      // to the slot itself. The index stays put, because the piece moved in has not been updated
      // yet.
      idle_.push_back(p);
      live_[i] = live_.back();
      live_.pop_back();
      continue;
    }
    // With a drag of 3, a 0.1 s frame keeps 0.7 of the speed. On a 0.5 s frame the share would be
    // -0.5, and the clamp stops the piece instead of sending it backwards.
    const float keep = std::max(0.0f, 1.0f - p.drag * dt);
    p.velocity = {p.velocity.x * keep, p.velocity.y * keep - p.gravity * dt};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    p.angle += p.spin * dt;
    Place(p);
    ++i;
  }
}

// The objects are hidden, not destroyed, and wait in the idle list for the next burst.
void ParticleBurst::Clear() {
  for (Piece& p : live_) {
    if (p.rect) p.rect->gameObject().SetActive(false);
    idle_.push_back(p);
  }
  live_.clear();
}

}  // namespace cubedig
