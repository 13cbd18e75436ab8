/*
 * Reads and changes the balances directly in PlatformPrefs, with no copy held in memory. A change
 * reads the stored balance, adds with saturation, writes the result and then invokes the matching
 * scene event with the value read back, so the write has to come before the event.
 */
#include "game/inventory/Balances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/SaveKeys.h"

namespace cubedig::Balances {

namespace {
constexpr const char* kMoney = InventoryKeys::Money;
constexpr const char* kPrestigePoints = InventoryKeys::PrestigePoints;
constexpr const char* kGems = InventoryKeys::Gems;

// Infinity becomes 0 like NaN, not the nearest limit.
float Clamped(float v) { return std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0f; }

void WriteMoney(engine::Scene& scene, float value) {
  PlatformPrefs::SetFloat(kMoney, Clamped(value));
  BalanceEvents::Of(scene).MoneyChanged.Invoke(Money());
}
}  // namespace

// Twice the limit is enough to carry a balance from one end of the range to the other, so limiting
// b doesn't alter the clamped result.
float SaturatedAdd(float a, float b) {
  if (!std::isfinite(b)) return Clamped(a);
  return Clamped(Clamped(a) + std::clamp(b, -2.0f * kLimit, 2.0f * kLimit));
}

int SaturatedAdd(int a, long long b) {
  const long long r = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Converting an out-of-range float to int is undefined, so both ends are handled before the cast.
// A balance at kLimit gives 2147483647; -3.7 gives -3.
int Whole(float v) {
  if (std::isnan(v)) return 0;
  if (v >= kLimit) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
int WholeMoney() { return Whole(Money()); }
int WholePrestigePoints() { return Whole(PrestigePoints()); }

float Money() { return PlatformPrefs::GetFloat(kMoney, 0.0f); }
float PrestigePoints() { return PlatformPrefs::GetFloat(kPrestigePoints, 0.0f); }
int Gems() { return PlatformPrefs::GetInt(kGems, 0); }

void AddMoney(engine::Scene& scene, float amount) { WriteMoney(scene, SaturatedAdd(Money(), amount)); }
void SpendMoney(engine::Scene& scene, float amount) {
  WriteMoney(scene, std::max(0.0f, SaturatedAdd(Money(), -amount)));
}
void SetMoney(engine::Scene& scene, float value) { WriteMoney(scene, value); }

void AddPrestigePoints(engine::Scene& scene, float amount) {
  PlatformPrefs::SetFloat(kPrestigePoints, SaturatedAdd(PrestigePoints(), amount));
  BalanceEvents::Of(scene).PrestigePointsChanged.Invoke(PrestigePoints());
}
// No floor at zero here, unlike SpendMoney: taking 5 from 3 stores -2.
void SpendPrestigePoints(engine::Scene& scene, float amount) { AddPrestigePoints(scene, -amount); }

void AddGems(engine::Scene& scene, long long amount) {
  PlatformPrefs::SetInt(kGems, SaturatedAdd(Gems(), amount));
  BalanceEvents::Of(scene).GemsChanged.Invoke(Gems());
}
// Widened before negation, because the lowest int has no positive counterpart in int.
void SpendGems(engine::Scene& scene, int amount) { AddGems(scene, -static_cast<long long>(amount)); }

}  // namespace cubedig::Balances
