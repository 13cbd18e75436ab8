#pragma once
// The out-of-fuel timing game: a pointer sweeps across a bar; three shots
// inside the target win back part of a tank, a miss ends the run. Each won
// game makes the next target narrower and the sweep faster.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Image;
class Label;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace cubedig {

class NoGasMiniGame : public engine::Component {
 public:
  static constexpr int kHitsToWin = 3;
  static constexpr float kTargetHeight = 69.0f;
  // Past a few won games the formula would give a target of no width and
  // a sweep of no time; these floors keep the game playable.
  static constexpr float kMinTargetWidth = 15.0f;
  static constexpr float kMinSweepSeconds = 0.2f;

  int lvl = 0;
  int tryNum = 0;
  float maxX = 230.0f;
  float targetStartSizeX = 150.0f;
  float targetScaleMultiplier = 0.2f;
  float pointerSpeed = 1.0f;
  float targetSizeY = 45.0f;
  float targetCurrSizeX = 0.0f;
  bool isRunning = false;
  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> pointer;
  std::vector<engine::Ref<engine::Image>> dots;
  std::shared_ptr<engine::Sprite> dotNormal;
  std::shared_ptr<engine::Sprite> dotComplete;

  // What the player sees of a shot: a hit pops its dot and flashes the
  // target; a miss turns the bar red and shakes it with "Missed!" across
  // it, and the run ends after that beat (the same beat in a window and
  // headless, so a seed plays the same either way).
  engine::Ref<engine::RectTransform> bar;
  engine::Ref<engine::Image> barImage;
  engine::Ref<engine::Image> targetImage;
  engine::Ref<engine::Label> missedText;
  engine::Color barColor{0.05f, 0.06f, 0.08f, 1.0f};
  engine::Color targetColor{0.30f, 0.85f, 0.40f, 0.95f};
  static constexpr float kMissBeatSeconds = 0.6f;
  // Shots that missed and whose beat is still running.
  bool missing = false;

  void OnEnable() override;
  void Update() override;

  void Setup();
  void NewGame();
  void Shoot();
  void GiveUp();

  // The target width and the seconds per sweep at a number of won games.
  float TargetWidth(int wonGames) const;
  float SweepSeconds(int wonGames) const;

 private:
  void ShowHit(int dotIndex);
  void ShowMiss();
  engine::Routine EndAfterMiss();
};

}  // namespace cubedig
