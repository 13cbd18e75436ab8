#pragma once
// A skin's entry in the skin list: bought with prestige points, then
// equipped by tapping it again. While the missions are on, a skin that a
// mission unlocks shows the mission's progress instead of a price and
// cannot be bought; the others stay for sale.

#include "game/economy/BuyButton.h"

namespace cubedig {

class SkinBuyButton : public BuyButton {
 public:
  static constexpr const char* kNotEnoughPoints = "令牌不足";

  // The mission's status line ("Complete levels: 2/5").
  engine::Ref<engine::Label> missionTxt;

  void Fill(const ItemRef& newItem, bool useCurrency, bool showLevel) override;
  void OnClick() override;

  // A mission, not the points, unlocks this skin.
  bool LockedByMission() const;
};

}  // namespace cubedig
