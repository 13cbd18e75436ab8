#pragma once
// Base of everything an interface draws. The colour is the element's own;
// selectables tint on top of it without touching it. Pointer targets are
// the graphics with raycastTarget set.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;
class UiMeshBuilder;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
  bool raycastTarget = true;

  // Multiplied into the colour when drawing (button state tint).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform& rectTransform() const;
  // Emits the element in its local space.
  virtual void Populate(UiMeshBuilder& builder) = 0;
  // Whether a point in local space takes the pointer (inside the rectangle
  // by default).
  virtual bool HitTest(Vec2 local) const;

 protected:
  Color DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

 private:
  mutable Ref<RectTransform> rect_;
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine
