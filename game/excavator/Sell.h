#pragma once
// The selling zone: every loose cube that falls in is removed and earns a
// coin of a random value, scaled by the pickup multiplier X and the run
// multiplier; gem cubes pay gems or money at once. The run's earnings
// collect in deltaMoney until the game manager banks them.

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace engine {
class Collider;
class Label;
class Rigidbody2D;
}  // namespace engine

namespace cubedig {


class Sell : public engine::Component {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr int kGemKind = 6;
  static constexpr float kCoinLife = 2.0f;

  bool IsPlayer = true;
  std::array<float, 6> values{0.25f, 0.5f, 1.0f, 3.0f, 5.0f, 20.0f};
  engine::Prefab _quater, _half, _one, _three, _five, _twenty;
  std::vector<engine::Ref<engine::Rigidbody2D>> _quaterL, _halfL, _oneL, _threeL, _fiveL, _twentyL;
  engine::Ref<engine::GameObject> CoinParent;
  engine::Ref<engine::Transform> _spawnPoint;
  float deltaMoney = 0.0f;
  float X = 1.0f;
  float chosenMultiplier = 1.0f;
  int RVmultiplier = 2;
  ItemRef MultiplierUpgrade;
  engine::Ref<engine::GameObject> _XText;
  engine::Ref<engine::GameObject> _MultiplierObject;
  engine::Ref<engine::GameObject> _MultiplierAnim;
  engine::Ref<engine::Label> _MultiplierText;
  engine::Ref<engine::GameObject> _MultiplierRV;
  engine::Ref<engine::GameObject> _VideoImage;
  engine::Ref<engine::Label> _MultiplierRVText;
  engine::Ref<engine::GameObject> _MultiplierFX;
  engine::Ref<engine::Component> _transitionMachine;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnGameStart();
  void OnGameEnd();
  void EarnCoin(int kind);
  void SetMultyplyer(float value);
  void ResetMultyplyer();
  void AugmentMultiplier(int a);
  void OnClickRV();
  bool FirstTimeRVBoost() const;
  void SetFirstTimeRVBoost(bool value);

  // The pool of a coin kind (1 to 6).
  std::vector<engine::Ref<engine::Rigidbody2D>>& Pool(int kind);
  // The player's selling zone of the scene (the first one when there is no
  // duel), or null.
  static Sell* PlayerSell(engine::Engine& e);

 private:
  const engine::Prefab& Template(int kind) const;
  void ShowMultiplier();
  void ShowCoin(int kind);
  bool InDuel() const;
  int MultiplierItems() const;
  engine::Routine RVRoutine();
  engine::Routine ReturnCoin(engine::Ref<engine::Rigidbody2D> coin);

  engine::Ref<engine::Component> inventory_;
  engine::RoutineHandle rvRoutine_;
};

}  // namespace cubedig
