#pragma once
// The out-of-fuel screen: shows what the run earned and hands over to the
// game manager, which decides what the player is offered.

#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class Sell;

class LostFuelScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _baseScreen;
  engine::Ref<engine::GameObject> _getMoreMoneyScreen;
  engine::Ref<engine::GameObject> _getMoreFuelScreen;
  engine::Ref<engine::Label> _earned;
  engine::Ref<engine::Button> _GetXButton;
  engine::Ref<engine::Label> _getX;
  engine::Ref<Sell> _sell;

  void FuelLost();

  // "+" then the run's earnings rounded up, then "$"; "+200$" for a run
  // that earned nothing (what the run end banks then).
  static std::string EarnedText(float deltaMoney);
};

}  // namespace cubedig
