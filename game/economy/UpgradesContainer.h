#pragma once
// The machine list of the shop row: one prestige purchase button per
// machine, the last one reserved for the drilling drone. The machine tab
// carries a badge while something here can be bought.

#include "game/economy/BaseContainer.h"

namespace cubedig {

class UpgradesContainer : public BaseContainer<UpgradesContainer> {
 public:
  ItemRef DroneItem;

  void Start() override;

  void Fill() override;
  void Refresh() override;
  void OnClicked() override;

 private:
  // Fills every entry again; returns whether one of them can be bought now.
  bool FillAll();
  bool Affordable(const Item& item) const;
  void SetNotification(bool on);
};

}  // namespace cubedig
