#pragma once
// The gem balance on the menu. Shown only where gems are a currency of their
// own: wall gems on and either paying gems instead of money or feeding the
// city. It follows every change of "Gems", whoever made it; a tap on it
// opens the gem panel.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class GemShopView;

class GemsCounter : public SingletonMB<GemsCounter> {
 public:
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Button> openButton;  // the counter itself
  engine::Ref<GemShopView> gemShop;

  static bool ShouldShow();

  void Start() override;
  void UpdateValue();
};

}  // namespace cubedig
