#pragma once
// Base of buttons that do one thing: takes its own button on creation and
// calls OnClickCallback on every click.

#include "engine/core/Engine.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
}

namespace cubedig {

class BaseActionButton : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  virtual void OnClickCallback() {}

 protected:
  engine::Ref<engine::Button> button_;
  engine::ListenerId listener_ = 0;
};

}  // namespace cubedig
