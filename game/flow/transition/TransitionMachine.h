#pragma once
// The money machine: a gauge of lamp segments that fills with the money of
// every sold cube, a second after the sale; each time the gauge passes its
// size a big coin labelled with that size drops out of the spout. The size
// is fixed by the first sale of the scene from the run's selling multiplier
// and the picture's cube count, so a coin stands for about a fifteenth of
// what the whole picture is worth at that multiplier.
//
// The selling zone reaches it through its `_transitionMachine` slot
// (TransitionCounter): SetMultiplier at every run start, Record per sale.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/FeatureSlots.h"

namespace cubedig {

class TransitionCoin;

class TransitionMachine : public engine::Component, public TransitionCounter {
 public:
  std::vector<engine::Ref<engine::GameObject>> ProgressParts;
  std::shared_ptr<engine::Prefab> _coinTemplate;
  engine::Ref<engine::Transform> _spawnPoint;
  float multiplier = 1.0f;
  std::vector<engine::Ref<TransitionCoin>> SpawnedCoins;
  float CoinSize = 500.0f;
  bool firstCoin = true;
  float currentValue = 0.0f;

  // Money needed to fill the gauge once: a = trunc(multiplier x 2 x cubes),
  // a / 15, rounded down to a multiple of 50 from 750 on; never below 1
  // (a small picture would otherwise make every sale a division by zero).
  static int CoinSizeFor(float multiplier, int cubeCount);
  // What a coin of this size says: whole hundreds from 100 on.
  static std::string CoinLabel(float coinSize);
  // Lamps lit for a gauge of `segments` holding `value` of `coinSize`.
  static int LitSegments(int segments, float value, float coinSize);

  void Awake() override;
  void Start() override;

  void OnGameStart();
  void CollectedCoin(float value);
  void CalculateCoinSize();
  void CreateCoin();
  // The coins still in the scene (destroyed ones dropped).
  int CoinCount();

  // TransitionCounter
  void SetMultiplier(int m) override { multiplier = static_cast<float>(m); }
  void Record(float money) override { CollectedCoin(money); }

 private:
  engine::Routine AddAfterASecond(float value);
  engine::Routine DropCoin();
  bool LevelFinished() const;
  void ShowLamps(int lit);
};

}  // namespace cubedig
