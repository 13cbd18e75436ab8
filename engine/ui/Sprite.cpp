/*
 * Builds a sprite covering a whole texture; a null texture gives a sprite of zero size, whose
 * aspect falls back to 1.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->width = static_cast<float>(texture->width());
    s->height = static_cast<float>(texture->height());
  }
  s->texture = std::move(texture);
  s->name = std::move(name);
  return s;
}

}  // namespace engine
