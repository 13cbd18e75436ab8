#pragma once
// The whole shop area of the menu as one group, shown between runs and
// hidden while a run is on.

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class ShopCanvas : public SingletonMB<ShopCanvas> {
 public:
  engine::Ref<engine::CanvasGroup> Group;

  void Show();
  void Hide();
};

}  // namespace cubedig
