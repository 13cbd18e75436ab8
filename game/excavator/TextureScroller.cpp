#include "game/excavator/TextureScroller.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace cubedig {

void TextureScroller::Update() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || (speedX == 0.0f && speedY == 0.0f)) return;
  engine::Material& m = renderer->material();
  const float dt = time().DeltaTime();
  // Kept in [0, 1) so long runs do not lose precision.
  m.mainTextureOffset.x = std::fmod(m.mainTextureOffset.x + speedX * dt, 1.0f);
  m.mainTextureOffset.y = std::fmod(m.mainTextureOffset.y + speedY * dt, 1.0f);
}

}  // namespace cubedig
