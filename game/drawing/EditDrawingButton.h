#pragma once
// The menu's way into the drawing screen, from the second level on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace cubedig {

class EditDrawingButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> EditLevelBtn;

  void Start() override;
  void OnEditLevel();

 private:
  bool loading_ = false;
};

}  // namespace cubedig
