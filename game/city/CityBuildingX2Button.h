#pragma once
// The boost button: "x3" while no boost runs, the time left ("4:07") with a
// draining fill while one does. Hidden until the first building is
// unlocked.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/city/CityBuildingElementData.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class CityBuildingX2Button : public engine::Component {
 public:
  engine::Ref<engine::Image> FillImage;
  engine::Ref<engine::GameObject> InactiveParent, ActiveParent;
  engine::Ref<engine::Label> Timer, MultiplierText;
  std::shared_ptr<CityBuildingElementData> FirstBuildingData;

  void Awake() override;
  void Update() override;
  void OnClick();

  // A time span as minutes, a colon and two-digit seconds: "4:07", "0:59".
  static std::string FormatLeft(double secondsLeft);
  // Shows itself once the first building is unlocked.
  void TryToShow();
};

}  // namespace cubedig
