#pragma once
// The classic level-complete screen: the level number and the money the
// level earned; continuing banks it with 5 prestige points and loads the
// next picture.
//
// As it opens, the picture just dug out comes back cube by cube, confetti
// flies and the earnings count up ("+0$" ... "+1250$"). What the screen
// banks is `_moneyValue`; the label only follows it.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/flow/SaveKeys.h"

namespace engine {
class Button;
class Image;
class Label;
class Texture;
}  // namespace engine

namespace cubedig {

class CountUpLabel;
class ParticleBurst;

class FinishScreen : public engine::Component {
 public:
  static constexpr const char* TOTAL_FINISHED_LEVELS = FlowKeys::TotalFinishedLevels;
  // The wall's grid: one cube per cell.
  static constexpr int kGrid = 80;
  static constexpr float kRevealSeconds = 1.1f;

  engine::Ref<engine::Label> levelTxt;
  engine::Ref<engine::Label> moneyTxt;
  engine::Ref<engine::Button> continueBtn;
  int _moneyValue = 0;

  // The pieces of the opening; each may be missing.
  engine::Ref<CountUpLabel> moneyCount;
  engine::Ref<engine::Image> picture;
  engine::Ref<ParticleBurst> confetti;
  engine::Ref<engine::Transform> card;

  void Setup(int lvl, int money);
  void Continue();
  void Update() override;

  // The wall's picture as the grid shows it: one pixel per cube, the
  // generator's samples, see-through where there is no cube.
  static std::shared_ptr<engine::Texture> GridPicture(const engine::Texture& source);
  // How many of `cubes` show after `seconds` of the reveal.
  static int RevealedAfter(float seconds, int cubes);
  // Cubes of the picture shown so far (all of them once the reveal is over,
  // or at once where nothing is drawn).
  int revealed() const { return revealed_; }
  int pictureCubes() const { return static_cast<int>(order_.size()); }

 private:
  void ShowPicture(bool animate);
  std::shared_ptr<engine::Texture> full_;
  std::shared_ptr<engine::Texture> shown_;
  std::vector<int> order_;
  int revealed_ = 0;
  float revealClock_ = 0.0f;
  bool revealing_ = false;
};

}  // namespace cubedig
