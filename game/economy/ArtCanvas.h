#pragma once
// A canvas for the art the game draws in code: layers of signed-distance
// shapes (ArtShapes) composited over each other, anti-aliased over one
// pixel, then handed over as a sprite. Shapes are given in units of
// `unitsPerPixel` pixels (a 128-unit square for icons of any size, or plain
// pixels), y up.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ArtShapes.h"

namespace cubedig {

class ArtCanvas {
 public:
  ArtCanvas(int w, int h, float unitsPerPixel = 1.0f)
      : w_(w), h_(h), s_(unitsPerPixel), px_(static_cast<size_t>(w * h), engine::Color::Clear()) {}

  // `c` inside the shape (distance below 0), faded over its edge.
  void Fill(const std::function<float(engine::Vec2)>& shape, engine::Color c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const engine::Vec2 p{(static_cast<float>(x) + 0.5f) * s_, (static_cast<float>(y) + 0.5f) * s_};
        const float d = shape(p) / s_;
        if (d < 1.0f) {
          engine::Color& dst = px_[static_cast<size_t>(y * w_ + x)];
          dst = ArtShapes::Over(dst, c, 0.5f - d);
        }
      }
  }
  // Each pixel gets `c` at the coverage `fn` returns (0..1).
  void Shade(const std::function<float(engine::Vec2)>& fn, engine::Color c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const float a = fn({(static_cast<float>(x) + 0.5f) * s_, (static_cast<float>(y) + 0.5f) * s_});
        if (a > 0.0f) {
          engine::Color& dst = px_[static_cast<size_t>(y * w_ + x)];
          dst = ArtShapes::Over(dst, c, a);
        }
      }
  }
  void Pixel(int x, int y, engine::Color c) { px_[static_cast<size_t>(y * w_ + x)] = c; }

  std::shared_ptr<engine::Sprite> Done(const std::string& name) const {
    auto t = std::make_shared<engine::Texture>(w_, h_, engine::Color::Clear());
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) t->SetPixel(x, y, px_[static_cast<size_t>(y * w_ + x)]);
    t->SetName(name);
    t->Apply();
    return engine::Sprite::FromTexture(std::move(t), name);
  }

 private:
  int w_, h_;
  float s_;
  std::vector<engine::Color> px_;
};

}  // namespace cubedig
