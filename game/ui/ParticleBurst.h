#pragma once
// Bits of colour thrown out of a point of the interface: confetti that
// rains over a finished level, sparkles that burst out of a card just
// bought. Each piece flies, falls, spins and fades on its own; pieces are
// children of this object and are reused from burst to burst.
//
// Throws are drawn from the effects' own generator (EffectsRandom), never
// from the game's. A scene calls Burst only where pixels are drawn
// (EffectsDrawn): the pieces change nothing the game reads.
//
//   ParticleBurst::Settings s = ParticleBurst::Sparkles();
//   s.origin = {0, 40};
//   burst.Burst(s);

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace cubedig {

// True when the engine puts pixels on a screen (a window, a screenshot);
// false in headless runs, which skip what only shows.
bool EffectsDrawn(engine::Engine& e);

class ParticleBurst : public engine::Component {
 public:
  struct Settings {
    int count = 24;
    // Where pieces start, in this object's rectangle (0, 0 its centre),
    // anywhere within `spread` of it.
    engine::Vec2 origin{0.0f, 0.0f};
    engine::Vec2 spread{0.0f, 0.0f};
    float minSpeed = 200.0f;
    float maxSpeed = 500.0f;
    // Directions in degrees, 0 right and 90 up.
    float minAngle = 0.0f;
    float maxAngle = 360.0f;
    // Units per second squared, pulling down.
    float gravity = 0.0f;
    // The share of speed lost per second.
    float drag = 1.5f;
    float minLife = 0.5f;
    float maxLife = 0.9f;
    float minSize = 14.0f;
    float maxSize = 26.0f;
    // Pieces as wide as tall times this (confetti chips are long).
    float aspect = 1.0f;
    // Most degrees per second a piece turns, either way.
    float spin = 0.0f;
    // Confetti flutters: its width swings as it falls.
    bool flutter = false;
    bool shrink = true;
    std::vector<engine::Color> colors;
    std::shared_ptr<engine::Sprite> sprite;
  };

  // A four-pointed star burst, gold and white.
  static Settings Sparkles();
  // Chips of paper in bright colours thrown up and falling.
  static Settings Confetti();
  // A soft four-pointed star and a plain chip (shared).
  static std::shared_ptr<engine::Sprite> SparkSprite();
  static std::shared_ptr<engine::Sprite> ChipSprite();
  // Soft rays from a centre, for a glow turning behind a prize.
  static std::shared_ptr<engine::Sprite> RaysSprite();

  void Burst(const Settings& s);
  // Every piece goes away at once.
  void Clear();
  size_t alive() const { return live_.size(); }

  void Update() override;
  void OnDisable() override { Clear(); }

 private:
  struct Piece {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> image;
    engine::Vec2 position, velocity;
    float age = 0.0f, life = 1.0f, size = 10.0f, aspect = 1.0f, angle = 0.0f, spin = 0.0f, phase = 0.0f;
    float gravity = 0.0f, drag = 0.0f;
    bool flutter = false, shrink = true;
    engine::Color color;
  };
  Piece Take();
  void Place(Piece& p);
  std::vector<Piece> live_;
  std::vector<Piece> idle_;
};

}  // namespace cubedig
