/*
 * Turns sale money into dropping coins. CollectedCoin sizes the gauge at the first sale and starts
 * a delayed add; that add lands in currentValue, lights lamps and, on overflow, starts a second
 * delayed routine that spawns the coin. Both routines check for a finished level again after
 * waiting, as it may end meanwhile. SpawnedCoins is open to other code and can hold references to
 * destroyed coins until CoinCount prunes it.
 */
#include "game/flow/transition/TransitionMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/transition/TransitionCoin.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"

namespace cubedig {

int TransitionMachine::CoinSizeFor(float multiplier, int cubeCount) {
  const double raw = static_cast<double>(multiplier) * 2.0 * static_cast<double>(cubeCount);
  // The cap comes before the cast, which is undefined for a double too big for long long; zero,
  // negative or NaN input gives 0.
  const long long a = raw > 0.0 ? static_cast<long long>(std::min(raw, 2.0e12)) : 0;
  const long long q = a / 15;
  // An amount of 600 gives 40 and keeps it; 800 gives 53, then 50. Stepping starts at 750, where q
  // is already 50, so it never rounds to 0.
  const long long size = a < 750 ? q : q - q % 50;
  return static_cast<int>(std::clamp<long long>(size, 1, 1000000000LL));
}

std::string TransitionMachine::CoinLabel(float coinSize) {
  long long v = coinSize > 0.0f ? static_cast<long long>(coinSize) : 0;
  if (v >= 100) v -= v % 100;
  return std::to_string(v);
}

int TransitionMachine::LitSegments(int segments, float value, float coinSize) {
  if (segments <= 0 || coinSize <= 0.0f) return 0;
  // The cast drops fractions: with 10 segments and size 500, a value of 249 lights 4 lamps and 250
  // lights 5.
  const float lit = std::clamp(static_cast<float>(segments) * value / coinSize, 0.0f, static_cast<float>(segments));
  return static_cast<int>(lit);
}

void TransitionMachine::Awake() { ShowLamps(0); }

void TransitionMachine::Start() {
  engine::Listen(RunEvents::Of(*this).OnGameStart, *this, [this] { OnGameStart(); });
}

void TransitionMachine::OnGameStart() {
  for (auto& coin : SpawnedCoins)
    if (TransitionCoin* c = coin.Get()) engine().Destroy(&c->gameObject());
  SpawnedCoins.clear();
}

bool TransitionMachine::LevelFinished() const {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->finised;
}

void TransitionMachine::CollectedCoin(float value) {
  if (LevelFinished()) return;
  // SetMultiplier must come before the first counted sale, since a later call alone leaves
  // CoinSize as it is.
  if (firstCoin) {
    CalculateCoinSize();
    firstCoin = false;
  }
  // Each sale lands in the gauge a second later, on its own clock: several
  // may be on their way at once.
  StartCoroutine(AddAfterASecond(value));
}

engine::Routine TransitionMachine::AddAfterASecond(float value) {
  co_await engine::Wait::RealMilliseconds(1000);
  if (LevelFinished()) co_return;
  currentValue += value;
  ShowLamps(LitSegments(static_cast<int>(ProgressParts.size()), currentValue, CoinSize));
  const float whole = std::floor(CoinSize);
  // With size 500, a sale of 70 on top of 480 makes 550: a coin is started, 50 stays and the lamps
  // go dark until the next sale lands. Exactly 500 starts none.
  if (currentValue > whole) {
    currentValue -= whole;
    CreateCoin();
    ShowLamps(0);
  }
}

void TransitionMachine::CalculateCoinSize() {
  const Progress* progress = Progress::Instance();
  CoinSize = static_cast<float>(CoinSizeFor(multiplier, progress ? progress->maxCount : 0));
}

void TransitionMachine::CreateCoin() { StartCoroutine(DropCoin()); }

engine::Routine TransitionMachine::DropCoin() {
  co_await engine::Wait::RealMilliseconds(250);
  if (LevelFinished() || !_coinTemplate || !_spawnPoint) co_return;
  engine::GameObject& go = engine().Instantiate(*_coinTemplate, _spawnPoint.Get());
  go.transform().SetLocalPosition(engine::Vec3(0.0f));
  go.transform().SetLocalScale(go.transform().localScale() * random().Range(1.0f, 1.5f));
  auto* coin = go.GetComponent<TransitionCoin>();
  if (!coin) coin = &go.AddComponent<TransitionCoin>();
  coin->SetText(CoinLabel(CoinSize));
  coin->Drop();
  SpawnedCoins.emplace_back(coin);
  RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Big);
}

int TransitionMachine::CoinCount() {
  SpawnedCoins.erase(std::remove_if(SpawnedCoins.begin(), SpawnedCoins.end(),
                                    [](const engine::Ref<TransitionCoin>& c) { return !c; }),
                     SpawnedCoins.end());
  return static_cast<int>(SpawnedCoins.size());
}

void TransitionMachine::ShowLamps(int lit) {
  for (size_t i = 0; i < ProgressParts.size(); ++i)
    if (engine::GameObject* lamp = ProgressParts[i].Get()) lamp->SetActive(static_cast<int>(i) < lit);
}

}  // namespace cubedig
