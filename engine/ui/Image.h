#pragma once
// A sprite (or a plain colour when there is none) stretched over the
// rectangle. Filled images show only a part of it: a horizontal or
// vertical strip, or a radial sweep, of fillAmount (0..1, clamped).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial360: Bottom 0, Right 1, Top 2, Left 3.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  bool preserveAspect = false;

  // Size the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void Populate(UiMeshBuilder& builder) override;

 private:
  void Sliced(UiMeshBuilder& b, const UiRect& r, Color c, const Texture* tex);
  void Radial(UiMeshBuilder& b, float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1, Color c,
              const Texture* tex, bool alphaOnly);
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
