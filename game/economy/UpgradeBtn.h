#pragma once
// One upgrade button as the controller sees it: the button and its focus
// highlight.

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace cubedig {

class UpgradeBtn : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeIcon;
  engine::Ref<engine::Button> btn;

  void Awake() override;

  // The focused entry shows its highlight: a controller player has to see
  // where the stick is.
  void ShowActiveIcon();
  void HideActiveIcon();
};

}  // namespace cubedig
