#pragma once
// A sprite: a rectangle of a texture, in texture pixels with y measured up
// from the bottom row (the texture's own row order). Sprites are shared
// values; images and labels hold them by shared pointer and compare them by
// identity, as the game compares "the dot shows the complete sprite".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Sprite {
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, width = 0, height = 0;
  std::string name;
  // Borders for sliced drawing, in pixels: left, bottom, right, top. The
  // corners keep their size; edges and centre stretch.
  Vec4 border{0.0f};

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
  float aspect() const { return height > 0 ? width / height : 1.0f; }
};

// Inline sprites of rich text (`<sprite index= 0>`) index into a sheet.
struct SpriteSheet {
  std::vector<std::shared_ptr<Sprite>> sprites;
  const Sprite* Get(int index) const {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)].get() : nullptr;
  }
};

}  // namespace engine
