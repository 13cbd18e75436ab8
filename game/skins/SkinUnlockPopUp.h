#pragma once
// The popup that announces a skin a mission unlocked: its picture, its name
// and a button that closes it (the skin is already equipped when the popup
// opens). While it is open it owns the input, so the menu under it does
// not react; A or Back close it on a controller. Skins unlocked together
// are announced one after the other, in the order they were unlocked.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"
#include "game/run/FeatureSlots.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class SkinUnlockPopUp : public engine::Component, public SkinUnlockAnnouncer {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> nameTxt;
  engine::Ref<engine::Button> closeBtn;

  void Awake() override;
  void LateUpdate() override;

  void Show(const Item& item);
  void Hide();
  bool IsShowing() const;

  // The game manager's announcement: shows the next unannounced skin and
  // equips it; false when none is waiting.
  bool ShowUnlockedSkin() override;

 private:
  bool ownsWindow_ = false;
  bool previousWindow_ = false;
};

}  // namespace cubedig
