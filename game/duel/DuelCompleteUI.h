#pragma once
// The duel's result screen: the title, both earnings racing up in one
// shared bar, the winner's bar swallowing the loser's, the leaderboard, and
// the multiplier wheel whose choice pays the player and leads into the next
// duel. A button beside the wheel takes the payout back to the main game.
// Whatever is pressed, the payout reaches "Money" once.

#include <utility>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace cubedig {

class DuelModeManager;
class GamifiedRVView;

class DuelCompleteUI : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kFillSeconds = 1.0f;

  engine::Ref<engine::Image> PlayerBar;
  engine::Ref<engine::Image> OpponentBar;
  engine::Ref<engine::Image> OpponentFlag;
  engine::Ref<engine::RectTransform> BarParent;
  engine::Ref<engine::RectTransform> BarSeparator;
  engine::Ref<engine::Label> TitleText;
  engine::Ref<engine::Label> PlayerName;
  engine::Ref<engine::Label> PlayerCash;
  engine::Ref<engine::Label> OpponentName;
  engine::Ref<engine::Label> OpponentCash;
  engine::Ref<engine::Label> MainCash;
  float _playerMoney = 0.0f;
  float _opponentMoney = 0.0f;
  float _totalMoney = 0.0f;
  engine::Ref<engine::GameObject> WinningObject;
  engine::Ref<engine::Button> NextFightButton;
  engine::Ref<engine::Button> ReturnToMain;
  engine::Ref<GamifiedRVView> RVView;
  engine::Ref<engine::Label> MultipliedCash;
  engine::Ref<engine::ParticleSystem> RewardFX;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<DuelModeManager> manager;

  void Awake() override;
  void Update() override;

  void Fill(float playerMoney, float opponentMoney);
  void Show();
  void SetupBar();
  void OnWheel(int multiplier);

  bool paid() const { return paid_; }
  bool wheelShown() const;

  // The amounts shown after the loser's consolation: a side with less than
  // three tenths of the other's is shown half of it.
  static std::pair<float, float> Consolation(float player, float opponent);
  // A side's share of the bar; an empty match shows an even split.
  static float Share(float part, float total);

 private:
  engine::Routine RewardAnimation();
  void Pay(float amount);
  void Leave(const char* scene);
  void PlayFX();
  bool paid_ = false;
  bool filled_ = false;
};

}  // namespace cubedig
