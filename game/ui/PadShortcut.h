#pragma once
// A controller button that presses an on-screen button: offers that show
// up in the middle of a run or beside the menu's own focus (the booster,
// the drone, the drill boost, the solar run, the bubble) have no place in
// a focus order, so each one answers a button of its own while it shows.
//
// It presses only what a pointer could press at that moment: the button's
// object shown, the button enabled and interactable, and nothing blocking
// it (`blocked`, for example an open window over the menu).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace cubedig {

class PadShortcut : public engine::Component {
 public:
  int action = -1;  // an engine::InputAction
  engine::Ref<engine::Button> button;
  std::function<bool()> blocked;

  void Update() override;
  // True when a press of `action` now would press the button.
  bool Usable() const;
};

}  // namespace cubedig
