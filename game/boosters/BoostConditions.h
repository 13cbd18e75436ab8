#pragma once
// Which of the five pickup effects suits the player now: each slot scores a
// point for every condition of the player's state it answers (low fuel, a
// short arm, little money, an early or late stage of the picture), and the
// best-scoring slots share the chances.

#include <array>

#include "engine/core/Engine.h"

namespace engine {
class Random;
}

namespace cubedig {

class Progress;

class BoostConditions : public engine::Component {
 public:
  static constexpr int kSlots = 5;

  struct Inputs {
    int oil = 0;           // fuel left, truncated
    int money = 0;         // saved money, truncated
    int length = 0;        // arm length stage
    int progress = 0;      // whole percent of the picture cleared
    int upgradeShare = 0;  // 4 x (power + size stages)
  };

  engine::Ref<Progress> _progress;

  void Start() override;

  // A slot 0..4 for the state of the run now.
  int SuitableBooster();
  Inputs ReadInputs() const;

  static std::array<int, kSlots> Scores(const Inputs& in);
  // The best-scoring slots drawn evenly; every slot when nothing scores.
  static int Choose(const std::array<int, kSlots>& scores, engine::Random& random);
};

}  // namespace cubedig
