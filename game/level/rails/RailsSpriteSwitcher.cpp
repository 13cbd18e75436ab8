/*
 * Sets the sprite only if the switch is on and one is assigned, looking the image up when Img is
 * empty.
 */
#include "game/level/rails/RailsSpriteSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/Preloader.h"

namespace cubedig {

void RailsSpriteSwitcher::Apply() {
  if (!Preloader::RailDigging.IsEnabled || !Sprite) return;
  if (!Img) Img = GetComponent<engine::Image>();
  if (engine::Image* img = Img.Get()) img->SetSprite(Sprite);
}

}  // namespace cubedig
