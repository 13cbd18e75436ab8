#pragma once
// Counts the cubes knocked loose and finishes the level when the bar
// reaches 0.94. The bar is full once all cubes but ten have fallen. In a
// duel the opponent's cubes share the same count but fill their own bar.

#include <string>

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class Image;
class Label;
class Slider;
}  // namespace engine

namespace cubedig {

class Progress : public SingletonMB<Progress> {
 public:
  static constexpr float kFinishFill = 0.94f;
  static constexpr int kSpareCubes = 10;

  int maxCount = 0;
  int currentCount = 0;
  float step = 0.0f;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Label> _textProgress;
  engine::Ref<engine::Label> _level;
  bool _moreThanThird = false;

  void Start() override;

  void SetMaxCount(int n);
  void KillBlock();
  void KillBlockOpponent();
  void ResetCount();
  int Pr() const;
  void SetLevelText(int n);

  // The player's and the opponent's bars, 0..1.
  float FillAmount() const;
  float OpponentFill() const;
  // The level label's text for level number n.
  static std::string LevelLabel(int n);

 private:
  void SetFill(float v);
  void Finish();
  float fill_ = 0.0f;
  float opponentFill_ = 0.0f;
};

}  // namespace cubedig
