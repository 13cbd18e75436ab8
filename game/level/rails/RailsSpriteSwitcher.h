#pragma once
// An image that shows the rail variant of its picture when rail digging is
// on (the length upgrade's card shows a rail instead of an arm).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace cubedig {

class RailsSpriteSwitcher : public engine::Component {
 public:
  engine::Ref<engine::Image> Img;  // the image on this object when left empty
  std::shared_ptr<engine::Sprite> Sprite;

  void Awake() override { Apply(); }
  // Shows `Sprite` on `Img` when the switch is on; for a switcher whose
  // fields are set after it was added to a live object.
  void Apply();
};

}  // namespace cubedig
