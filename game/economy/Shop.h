#pragma once
// The upgrade shop: prices of the four incremental upgrades (arm length,
// fuel tank, head power, head size) from their tables, the number of levels
// finished and the discount machines owned, shown on the four purchase
// widgets; purchases at full price, at a third of it, or free.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/inventory/Item.h"
#include "game/inventory/ShopPriceTables.h"
#include "game/run/UpgradeType.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class Money;
class Upgrade;

class Shop : public SingletonMB<Shop> {
 public:
  engine::Ref<engine::Button> longButton, oilButton, powerButton, sizeButton;
  engine::Ref<engine::Label> longCost, oilCost, powerCost, sizeCost;
  engine::Ref<engine::Button> RvlongButton, RvoilButton, RvpowerButton, RvsizeButton;
  engine::Ref<engine::GameObject> IncrementalLong, IncrementalOil, IncrementalPower, IncrementalSize;
  engine::Ref<engine::GameObject> IncrementalLongOnboardingArea, IncrementalOilOnboardingArea,
      IncrementalPowerOnboardingArea, IncrementalSizeOnboardingArea;
  engine::Ref<engine::Label> OilBonus, PowerBonus, SizeBonus;
  engine::Color white = engine::Color::White();
  engine::Color red = engine::Color::FromBytes(255, 82, 82);
  ItemRef discountItem;
  engine::Ref<Money> _moneyClass;
  engine::Ref<Upgrade> _upgrade;
  std::vector<int> longCosts, oilCosts, powerCosts, sizeCosts;
  std::vector<int> originalOilCosts;
  int _currentLong = 0, _currentOil = 0, _currentPower = 0, _currentSize = 0;
  int _currentLongCost = 0, _currentOilCost = 0, _currentPowerCost = 0, _currentSizeCost = 0;
  ItemRef OilMaxUpgrade;

  // Raised at the end of every CheckButtons; cleared when the shop dies.
  static inline engine::Event<> OnChecked;
  // A level the player bought with one of the shop's buttons, and the money
  // it took (0 for a free one); raised once the new level and prices show.
  engine::Event<UpgradeType, int> OnPurchased;

  int MaxLengthLevel() const { return static_cast<int>(longCosts.size()); }
  int MaxOilLevel() const { return static_cast<int>(originalOilCosts.size()); }
  int MaxPowerLevel() const { return static_cast<int>(powerCosts.size()); }
  int MaxSizeLevel() const { return static_cast<int>(sizeCosts.size()); }
  int CurrentLengthLevel() const { return _currentLong; }
  int CurrentOilLevel() const { return _currentOil; }
  int CurrentPowerLevel() const { return _currentPower; }
  int CurrentSizeLevel() const { return _currentSize; }

  // Puts the four tables in place (the scene's authored prices).
  // The scene's tables, with the configured ones in their place.
  void SetTables(const ShopPriceTables& tables);

  void Awake() override;
  void Start() override;
  void OnDestroySpecific() override;

  void CheckButtons();
  // Tells the arm and the tank how many tank and size stages this shop sells.
  void PublishStages();

  void BuyLong(bool byRV);
  void BuyOil(bool byRV);
  void BuyPower(bool byRV);
  void BuySize(bool byRV);
  void BuyLongByRV(bool success);
  void BuyOilByRV(bool success);
  void BuyPowerByRV(bool success, bool free);
  void BuySizeByRV(bool success, bool free);
  void BuyPowerByForceRV() { BuyPowerByRV(true, true); }
  void BuySizeByForceRV() { BuySizeByRV(true, true); }
  void FreeUpgrade(UpgradeType type);

  std::vector<UpgradeType> CanSomeUpgrade() const;
  bool IsLengthLocked() const;
  bool IsFuelLocked() const;
  bool IsPowerLocked() const;
  bool IsSizeLocked() const;
  bool IsLocked(UpgradeType type) const;

  void ResetAllSells();

  // Whether an upgrade carries the free onboarding mark after the last check.
  bool IsMarkedFree(UpgradeType type) const { return free_[static_cast<int>(type)]; }
  // The current price of an upgrade (-1: last level reached, 0: free).
  int CurrentCost(UpgradeType type) const;
  // The level of an upgrade after the last check, and how many levels it
  // has to buy (the oil table with the tank machines' extra levels).
  int CurrentLevel(UpgradeType type) const;
  int LevelCount(UpgradeType type) const;

 private:
  void ApplyConfiguredTables();
  struct Widget {
    engine::Button* button;
    engine::Button* reduced;
    engine::Label* label;
    engine::GameObject* highlight;
  };
  Widget WidgetOf(UpgradeType type) const;
  int& LevelField(UpgradeType type);
  int& CostField(UpgradeType type);
  void ShowPrice(UpgradeType type, float money);
  void ShowBonus(engine::Label* label, const char* key);
  void FullPrice(UpgradeType type);
  void ReducedPrice(UpgradeType type, bool pay);
  void LevelUp(UpgradeType type);
  void Apply(UpgradeType type);
  void PurchaseAchievements(UpgradeType type);
  void Achievement(const char* id);
  void RefreshMoney();
  engine::Routine CheckAgainAfterTwoFrames();

  bool free_[4] = {false, false, false, false};
};

}  // namespace cubedig
