#pragma once
// A pressable button: a click (press and release over it) calls its
// listeners while it is interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& e) override;
  // What a click does, for code paths that press buttons (controller
  // navigation, the bot): nothing unless interactable.
  void Press();
};

}  // namespace engine
