#pragma once
// Opens the small settings screen; opening the shop closes it again.

#include "engine/core/Engine.h"

namespace cubedig {

class SettingsButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> SettingsScreen;

  void Start() override;
  void OnDestroy() override;

  void OnShowClick();
  void OnHideClick();

 private:
  engine::Ref<engine::Component> hub_;
  engine::EventToken token_ = 0;
};

}  // namespace cubedig
