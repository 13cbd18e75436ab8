/*
 * Keeps cached levels and prices of the four upgrades in step with the saved values, and carries
 * out purchases. CheckButtons is the hub: it reads the saved levels, rebuilds the oil table,
 * prices the next levels, marks the onboarding gifts and updates the widgets. A purchase saves the
 * new level first, then applies it and calls CheckButtons, so a buy method works with the cost
 * left by the last check. originalOilCosts stays the base from which the oil table is extended.
 */
#include "game/economy/Shop.h"

#include <cctype>
#include <limits>

#include "game/economy/OnboardingManager.h"
#include "game/economy/ShopPricing.h"
#include "game/excavator/Money.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/Balances.h"
#include "game/inventory/InventoryManager.h"
#include "game/localization/Localization.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/localization/Translator.h"
#include "game/inventory/SaveKeys.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

namespace {

constexpr UpgradeType kAll[4] = {UpgradeType::Long, UpgradeType::Oil, UpgradeType::Power, UpgradeType::Size};

// The owned count of a machine; none without an item or an inventory.
// Bounded by the machine's maximum so that a damaged saved count cannot
// grow the oil table without end.
int OwnedCount(const ItemRef& item) {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!item || !inventory) return 0;
  const int n = inventory->GetInventoryCount(*item);
  // With a maximum of 5, a saved 9 counts as 5 and a saved -2 as 0. A maximum of 0 or less sets no
  // upper bound.
  return n < 0 ? 0 : (item->Max > 0 && n > item->Max ? item->Max : n);
}

bool HasDigit(const engine::Label* label) {
  if (!label) return false;
  // The cast matters: std::isdigit is undefined for negative values, which a plain char can hold
  // in UTF-8 text.
  for (char c : label->text())
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace

void Shop::SetTables(const ShopPriceTables& tables) {
  longCosts = tables.Long;
  oilCosts = tables.Oil;
  powerCosts = tables.Power;
  sizeCosts = tables.Size;
  ApplyConfiguredTables();
  // The base copy is taken after the configured table is in place, since CheckButtons later
  // overwrites oilCosts with the extended one.
  originalOilCosts = oilCosts;
}

// The fuel gauge reads the number of tank stages from the shop as soon as
// the scene is built, before the shop starts: a configured table must be
// the one it sees.
void Shop::ApplyConfiguredTables() {
  const auto& config = Preloader::ShopConfig;
  // An empty configured table means the authored one stays, decided separately for each upgrade.
  if (!config.LengthUpgrades.empty()) longCosts = config.LengthUpgrades;
  if (!config.FuelUpgrades.empty()) oilCosts = config.FuelUpgrades;
  if (!config.PowerUpgrades.empty()) powerCosts = config.PowerUpgrades;
  if (!config.SizeUpgrades.empty()) sizeCosts = config.SizeUpgrades;
}

void Shop::Awake() {
  // Only a fallback: a base copy already stored by SetTables is kept.
  if (originalOilCosts.empty()) originalOilCosts = oilCosts;
  PublishStages();
  // Every change of the balance the player can see leaves the buttons right,
  // whoever made it (a banked run, a doubled reward, a pickup).
  engine::Listen(BalanceEvents::Of(scene()).MoneyChanged, *this, [this](float) { CheckButtons(); });
}

void Shop::Start() {
  ApplyConfiguredTables();
  // Without a configured fuel table the base is left alone. A balance change since Awake may
  // already have run CheckButtons, and oilCosts would then hold the extended table; copying it
  // would count the extra tank levels twice.
  if (!Preloader::ShopConfig.FuelUpgrades.empty()) originalOilCosts = oilCosts;

  PublishStages();
  if (!_moneyClass) _moneyClass = Money::Instance();
  // Must come before the trim below, which needs the template count. Level 0 uses a template too,
  // so 10 templates leave room for 9 prices.
  if (!_upgrade) _upgrade = engine().FindObjectOfType<Upgrade>();
  // "Long" indexes the arm templates: a table longer than the templates
  // would sell a length the arm builder cannot build.
  if (Upgrade* up = _upgrade.Get(); up && !up->_stickLevels.empty() &&
                                    longCosts.size() + 1 > up->_stickLevels.size())
    longCosts.resize(up->_stickLevels.size() - 1);
  RefreshMoney();
  CheckButtons();
  StartCoroutine(CheckAgainAfterTwoFrames());
}

engine::Routine Shop::CheckAgainAfterTwoFrames() {
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  CheckButtons();
}

// OnChecked is static and outlives this shop; listeners left in it would be called by the next
// shop's checks.
void Shop::OnDestroySpecific() { OnChecked.Clear(); }

void Shop::RefreshMoney() {
  if (Money* money = _moneyClass.Get()) money->UpdateValue();
}

// Returns a reference to the cached level, so CheckButtons can write through it; the saved level
// is untouched. Size leaves the switch and takes the final return, which also gives the function a
// result on every path.
int& Shop::LevelField(UpgradeType type) {
  switch (type) {
    case UpgradeType::Long: return _currentLong;
    case UpgradeType::Oil: return _currentOil;
    case UpgradeType::Power: return _currentPower;
    case UpgradeType::Size: break;
  }
  return _currentSize;
}

int& Shop::CostField(UpgradeType type) {
  switch (type) {
    case UpgradeType::Long: return _currentLongCost;
    case UpgradeType::Oil: return _currentOilCost;
    case UpgradeType::Power: return _currentPowerCost;
    case UpgradeType::Size: break;
  }
  return _currentSizeCost;
}

// The cast only reuses the switch of CostField; the value is copied out and nothing is written.
int Shop::CurrentCost(UpgradeType type) const { return const_cast<Shop*>(this)->CostField(type); }

int Shop::CurrentLevel(UpgradeType type) const { return const_cast<Shop*>(this)->LevelField(type); }

int Shop::LevelCount(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Long: return static_cast<int>(longCosts.size());
    case UpgradeType::Oil: return static_cast<int>(oilCosts.size());
    case UpgradeType::Power: return static_cast<int>(powerCosts.size());
    case UpgradeType::Size: break;
  }
  return static_cast<int>(sizeCosts.size());
}

// The pointers are fetched anew for each use and may be null, so ShowPrice tests each one before
// touching it.
Shop::Widget Shop::WidgetOf(UpgradeType type) const {
  switch (type) {
    case UpgradeType::Long:
      return {longButton.Get(), RvlongButton.Get(), longCost.Get(), IncrementalLongOnboardingArea.Get()};
    case UpgradeType::Oil:
      return {oilButton.Get(), RvoilButton.Get(), oilCost.Get(), IncrementalOilOnboardingArea.Get()};
    case UpgradeType::Power:
      return {powerButton.Get(), RvpowerButton.Get(), powerCost.Get(), IncrementalPowerOnboardingArea.Get()};
    case UpgradeType::Size: break;
  }
  return {sizeButton.Get(), RvsizeButton.Get(), sizeCost.Get(), IncrementalSizeOnboardingArea.Get()};
}

void Shop::ShowBonus(engine::Label* label, const char* key) {
  if (!label) return;
  const int bonus = PlatformPrefs::GetInt(key, 0);
  label->SetText("+" + std::to_string(bonus) + "%");
  label->gameObject().SetActive(bonus != 0);
}

void Shop::PublishStages() {
  RunState& run = RunState::Of(*this);
  // MaxOilLevel counts the base table, without the levels tank machines add. An empty table is
  // published as -1 rather than 0.
  run.shopOilStages = MaxOilLevel() > 0 ? MaxOilLevel() : -1;
  run.shopSizeStages = MaxSizeLevel();
}

void Shop::CheckButtons() {
  // In a duel the cached levels and prices keep their last values and OnChecked is not raised.
  if (RunModes::Of(*this).duel) return;

  const bool onboarding = Preloader::OnboardingConfig.IsEnabled;
  // (shown, free) per upgrade; without the manager every widget is shown
  // and none is free.
  std::vector<std::pair<bool, bool>> states(4, {true, false});
  if (const OnboardingManager* manager = OnboardingManager::Instance()) {
    states = manager->GetIncrementalStates();
    // Pads a short list, so the indexing by 0 to 3 below stays in range.
    states.resize(4, {true, false});
  }

  ShowBonus(OilBonus.Get(), "ScinOil");
  ShowBonus(PowerBonus.Get(), "ScinPower");
  ShowBonus(SizeBonus.Get(), "ScinSize");

  if (onboarding) {
    engine::GameObject* widgets[4] = {IncrementalLong.Get(), IncrementalOil.Get(), IncrementalPower.Get(),
                                      IncrementalSize.Get()};
    for (int i = 0; i < 4; ++i)
      if (widgets[i]) widgets[i]->SetActive(states[static_cast<size_t>(i)].first);
  }

  RefreshMoney();

  // The levels have to be fresh before the prices below, which are looked up by level.
  for (UpgradeType t : kAll) LevelField(t) = PlatformPrefs::GetInt(UpgradeKey(t), 0);

  if (originalOilCosts.empty()) originalOilCosts = oilCosts;
  PublishStages();
  int tanks = 0;
  if (Preloader::ShopConfig.UpgradeShop) tanks = OwnedCount(OilMaxUpgrade);
  // Extends the base table, never the previous result, so repeated checks do not pile up the extra
  // levels.
  oilCosts = ShopPricing::ExtendedOilTable(originalOilCosts, tanks);

  const int finished = PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel);
  const int discounts = OwnedCount(discountItem);
  _currentLongCost = ShopPricing::Price(longCosts, _currentLong, finished, discounts);
  _currentOilCost = ShopPricing::Price(oilCosts, _currentOil, finished, discounts);
  _currentPowerCost = ShopPricing::Price(powerCosts, _currentPower, finished, discounts);
  _currentSizeCost = ShopPricing::Price(sizeCosts, _currentSize, finished, discounts);

  for (int i = 0; i < 4; ++i) {
    free_[i] = false;
    // A gift needs the onboarding on, the run that introduces this upgrade, and level 0. Once the
    // gift is taken the level is 1, so the next check restores the real price. The states come in
    // the same order as kAll. ShowPrice and IsMarkedFree index free_ by the enum's value, so that
    // numbering has to match kAll too.
    if (onboarding && states[static_cast<size_t>(i)].second && LevelField(kAll[i]) == 0) {
      CostField(kAll[i]) = 0;
      free_[i] = true;
    }
  }

  const float money = PlatformPrefs::GetFloat(InventoryKeys::Money, 0.0f);
  for (UpgradeType t : kAll) ShowPrice(t, money);

  if (onboarding) {
    // While a gift is waiting the play button stays hidden; the check that follows the purchase
    // brings it back.
    if (engine::GameObject* play = RunState::Of(*this).PlayButton.Get())
      play->SetActive(!free_[0] && !free_[1] && !free_[2] && !free_[3]);
  }

  if (Preloader::ABTestConfig.UpgradeRV) {
    if (RvsizeButton) RvsizeButton->gameObject().SetActive(false);
    if (RvpowerButton) RvpowerButton->gameObject().SetActive(false);
  }

  if (_currentLongCost <= 0) Achievement("3");
  if (_currentOilCost <= 0) Achievement("6");
  if (_currentPowerCost <= 0) Achievement("9");
  if (_currentSizeCost <= 0) Achievement("12");

  // Comes last, so listeners see the new levels, prices and marks.
  OnChecked.Invoke();
}

void Shop::ShowPrice(UpgradeType type, float money) {
  const Widget w = WidgetOf(type);
  const int price = CostField(type);
  // Free is tested before the price because a gift has price 0, which would otherwise fall into
  // the last branch and read as the maximum.
  if (free_[static_cast<int>(type)]) {
    if (w.highlight) w.highlight->SetActive(true);
    if (w.button) w.button->SetInteractable(true);
    if (w.label) Translator::Show(*w.label, "Generic_Free");
    if (w.reduced) w.reduced->gameObject().SetActive(false);
  } else if (price > 0) {
    if (w.highlight) w.highlight->SetActive(false);
    // An exact match is enough: 100 buys a price of 100, while 99 leaves the button off and the
    // label red.
    const bool affordable = money >= static_cast<float>(price);
    if (w.button) w.button->SetInteractable(affordable);
    if (w.label) {
      Translator::ShowPlain(*w.label, std::to_string(price) + "$");
      w.label->SetColor(affordable ? white : red);
    }
  } else {
    if (w.highlight) w.highlight->SetActive(false);
    if (w.button) w.button->SetInteractable(false);
    if (w.reduced) w.reduced->gameObject().SetActive(false);
    if (w.label) {
      Translator::Show(*w.label, "Generic_Max");
      w.label->SetColor(white);
    }
  }
}

// ---- purchases

void Shop::BuyLong(bool byRV) {
  if (byRV) BuyLongByRV(true);
  FullPrice(UpgradeType::Long);
}
void Shop::BuyOil(bool byRV) {
  if (byRV) BuyOilByRV(true);
  FullPrice(UpgradeType::Oil);
}
void Shop::BuyPower(bool byRV) {
  if (byRV) BuyPowerByRV(true, false);
  FullPrice(UpgradeType::Power);
}
void Shop::BuySize(bool byRV) {
  if (byRV) BuySizeByRV(true, false);
  FullPrice(UpgradeType::Size);
}

// Does not compare the price with the balance; ShowPrice switches the button off when the money is
// short. A price of 0 goes through as a normal purchase that takes nothing.
void Shop::FullPrice(UpgradeType type) {
  // A copy, not a reference: CheckButtons rewrites the cost field, and the MoneyChanged listener
  // can run it in the middle of this purchase. The spent total and OnPurchased need the price of
  // the level just bought.
  const int price = CostField(type);
  // Past the last level there is nothing to buy: a level beyond the table
  // would point the arm builder at a template that does not exist.
  if (price < 0) return;
  // The price and the stage are one save step: a crash between them must
  // not take the money and give nothing.
  SaveStep step;
  Balances::AddMoney(scene(), -static_cast<float>(price));
  // The bound of one below the int maximum leaves room for the + 1.
  PlatformPrefs::SetInt(UpgradeKey(type), PlatformPrefs::GetCount(UpgradeKey(type), std::numeric_limits<int>::max() - 1) + 1);
  // The price is at least 0 here, so the subtraction in the test cannot overflow. A total that
  // would pass the int maximum stays at the maximum.
  RunState& run = RunState::Of(*this);
  // A saved total near the int range must not wrap.
  run.SetMoneySpent(run.moneySpent > std::numeric_limits<int>::max() - price ? std::numeric_limits<int>::max()
                                                                             : run.moneySpent + price);
  // This and the next steps rely on the level saved above: the achievements read it back, and
  // CheckButtons loads it for the new price.
  PurchaseAchievements(type);
  Apply(type);
  CheckButtons();
  OnPurchased.Invoke(type, price);
}

void Shop::BuyLongByRV(bool success) {
  if (success) ReducedPrice(UpgradeType::Long, true);
}
void Shop::BuyOilByRV(bool success) {
  if (success) ReducedPrice(UpgradeType::Oil, true);
}
void Shop::BuyPowerByRV(bool success, bool free) {
  // The flag is inverted on the way: free means ReducedPrice must not take money.
  if (success) ReducedPrice(UpgradeType::Power, !free);
}
void Shop::BuySizeByRV(bool success, bool free) {
  if (success) ReducedPrice(UpgradeType::Size, !free);
}

// Shares the last-level guard with FullPrice but leaves the saving of the level to LevelUp.
// Without pay the level costs nothing and OnPurchased reports 0.
void Shop::ReducedPrice(UpgradeType type, bool pay) {
  const int price = CostField(type);
  if (price < 0) return;
  SaveStep step;
  // The reduced price is taken as it is, even past zero, unlike SpendMoney.
  const int paid = pay ? ShopPricing::ReducedPrice(price) : 0;
  if (pay) Balances::AddMoney(scene(), -static_cast<float>(paid));
  LevelUp(type);
  OnPurchased.Invoke(type, paid);
}

// Gives a level without touching the balance and without raising OnPurchased; at the last level it
// does nothing.
void Shop::FreeUpgrade(UpgradeType type) {
  if (CostField(type) < 0) return;
  LevelUp(type);
}

void Shop::LevelUp(UpgradeType type) {
  PlatformPrefs::SetInt(UpgradeKey(type), PlatformPrefs::GetCount(UpgradeKey(type), std::numeric_limits<int>::max() - 1) + 1);
  if (type == UpgradeType::Long) RunEvents::Of(*this).missionProgress.Invoke(SkinMissionType::UpgradeLength, 1);
  PurchaseAchievements(type);
  Apply(type);
  CheckButtons();
}

void Shop::Apply(UpgradeType type) {
  // Without an Upgrade object only the visible effect is skipped; the level is already saved.
  Upgrade* up = _upgrade.Get();
  if (!up) return;
  switch (type) {
    case UpgradeType::Long: up->UpdateLong(); break;
    case UpgradeType::Oil: up->UpdateOil(); break;
    case UpgradeType::Power: up->UpdatePower(false); break;
    case UpgradeType::Size: up->UpdateSize(false); break;
  }
}

void Shop::PurchaseAchievements(UpgradeType type) {
  // Reads the level after it was raised, so the thresholds count the purchase just made: the
  // fifteenth oil level reaches "5", the fourteenth does not. The first id of each type is sent
  // again on each purchase, so listeners must accept repeats.
  const int level = PlatformPrefs::GetInt(UpgradeKey(type), 0);
  switch (type) {
    case UpgradeType::Long:
      Achievement("1");
      if (level >= 2) Achievement("2");
      break;
    case UpgradeType::Oil:
      Achievement("4");
      if (level > 14) Achievement("5");
      break;
    case UpgradeType::Power:
      Achievement("7");
      if (level > 6) Achievement("8");
      break;
    case UpgradeType::Size:
      Achievement("10");
      if (level > 4) Achievement("11");
      break;
  }
}

void Shop::Achievement(const char* id) {
  RunEvents::Of(*this).achievementReached.Invoke(id);
}

// ---- queries

std::vector<UpgradeType> Shop::CanSomeUpgrade() const {
  std::vector<UpgradeType> out;
  // Goes by the label rather than the balance: an upgrade whose price is shown is listed even when
  // the player cannot afford it.
  for (UpgradeType t : kAll)
    if (HasDigit(WidgetOf(t).label)) out.push_back(t);
  return out;
}

bool Shop::IsLocked(UpgradeType type) const {
  const int price = CurrentCost(type);
  // Compares the price of the last check with the balance saved right now. The last level's -1 is
  // locked however much money there is.
  return price < 0 || static_cast<float>(price) > PlatformPrefs::GetFloat(InventoryKeys::Money, 0.0f);
}
bool Shop::IsLengthLocked() const { return IsLocked(UpgradeType::Long); }
bool Shop::IsFuelLocked() const { return IsLocked(UpgradeType::Oil); }
bool Shop::IsPowerLocked() const { return IsLocked(UpgradeType::Power); }
bool Shop::IsSizeLocked() const { return IsLocked(UpgradeType::Size); }

// Resets the saved levels only. The cached levels, prices and widgets follow at the next
// CheckButtons.
void Shop::ResetAllSells() {
  PlatformPrefs::SetInt(UpgradeKey(UpgradeType::Size), 0);
  PlatformPrefs::SetInt(UpgradeKey(UpgradeType::Power), 0);
  PlatformPrefs::SetInt(UpgradeKey(UpgradeType::Oil), 0);
  PlatformPrefs::SetInt(UpgradeKey(UpgradeType::Long), 0);
}

}  // namespace cubedig
