#pragma once
// The full-screen touch surface of tap steering.

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace cubedig {

class TapControl;

class TapControlPanel : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerExitHandler {
 public:
  // The tap steering it feeds; the scene's single one when unset.
  engine::Ref<TapControl> tapControl;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

 private:
  TapControl* Target() const;
};

}  // namespace cubedig
