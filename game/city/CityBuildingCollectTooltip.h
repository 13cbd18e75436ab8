#pragma once
// The badge over a building with yield waiting: the amount and the gem or
// cash icon. A click collects.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class CityBuildingElementHandler;

class CityBuildingCollectTooltip : public engine::Component {
 public:
  engine::Ref<engine::Label> Text;
  engine::Ref<engine::Image> Icon;
  engine::Ref<CityBuildingElementHandler> building;

  void Setup(std::shared_ptr<engine::Sprite> sprite);
  // Shown exactly when the amount is above 0.
  void SetMoney(int amount);
  void OnClicked();
  // The badge's centre on the screen (pixels, bottom-left origin).
  engine::Vec2 ScreenPoint() const;
};

}  // namespace cubedig
