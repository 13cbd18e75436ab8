#pragma once
// The one writer of the three saved balances: "Money" and "PrestigePoints"
// (floats) and "Gems" (int). Every change goes through here, saturates
// instead of overflowing, and is announced on the scene's BalanceEvents, so
// every label and button that shows or depends on a balance follows it,
// whoever changed it.
//
//   Balances::AddMoney(scene(), 2.0f * delta);  // the finish screen's doubled reward
//
// Saturation keeps a float balance within the range an int can hold
// (+-2147483520, the largest float below 2^31), because the game shows and
// compares money as whole amounts; a non-finite amount changes nothing.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace cubedig {

struct BalanceEvents final : engine::SceneService {
  explicit BalanceEvents(engine::Scene&) {}
  static BalanceEvents& Of(engine::Scene& s) { return s.Service<BalanceEvents>(); }
  engine::Event<float> MoneyChanged;           // the new balance
  engine::Event<float> PrestigePointsChanged;
  engine::Event<int> GemsChanged;
};

namespace Balances {

inline constexpr float kLimit = 2147483520.0f;

float Money();
float PrestigePoints();
int Gems();
// The float balances as the game shows and compares them: truncated toward
// zero, saturated at the int range, 0 for a damaged (NaN) value.
int WholeMoney();
int WholePrestigePoints();
int Whole(float v);

// Adds (or, with a negative amount, takes) money as it is: the shop's
// reduced-price purchase may leave the balance below zero.
void AddMoney(engine::Scene& scene, float amount);
// Takes money but never below zero.
void SpendMoney(engine::Scene& scene, float amount);
void SetMoney(engine::Scene& scene, float value);

void AddPrestigePoints(engine::Scene& scene, float amount);
void SpendPrestigePoints(engine::Scene& scene, float amount);

void AddGems(engine::Scene& scene, long long amount);
void SpendGems(engine::Scene& scene, int amount);

// a + b kept within [-kLimit, kLimit]; a non-finite b leaves a.
float SaturatedAdd(float a, float b);
// a + b kept within the int range.
int SaturatedAdd(int a, long long b);

}  // namespace Balances
}  // namespace cubedig
