#pragma once
// The skin list of the shop row: one entry per skin, bought with prestige
// points and equipped by tapping. It takes the upgrade widgets' place while
// open and closes with its own close button, Back on a controller, or its
// tab; closing gives the shop back as it was. The SKINS tab wears a badge
// while a skin is for sale within the prestige balance.

#include "game/economy/BaseContainer.h"

namespace cubedig {

class SkinUnlockPopUp;

class SkinContainer : public BaseContainer<SkinContainer> {
 public:
  engine::Ref<SkinUnlockPopUp> UnlockPopUp;

  void Start() override;

  void Fill() override;
  void Refresh() override;
  void OnClicked() override;

 private:
  void FillEntries();
  // Some skin is for sale and its price within the prestige balance.
  bool AnyAffordable() const;
  void SetNotification(bool on);
  bool listening_ = false;
};

}  // namespace cubedig
