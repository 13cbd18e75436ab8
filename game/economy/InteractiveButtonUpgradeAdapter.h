#pragma once
// Dims an upgrade widget's picture while that upgrade cannot be bought
// (last level reached, or not enough money), after every price check.

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

class InteractiveButtonUpgradeAdapter : public engine::Component {
 public:
  UpgradeType upgrade = UpgradeType::Long;
  engine::Ref<engine::Image> selector;

  void Awake() override;
  void OnDestroy() override;

  void OnChecked();
};

}  // namespace cubedig
