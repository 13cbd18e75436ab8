#pragma once
// The duel's card picker: a panel of card slots that slides up for an
// offer and down once the player has chosen. Every offer that is shown also
// gives the computer a card 4 to 8 seconds later, whether or not the player
// has chosen yet; the opening offer is the player's alone.

#include <vector>

#include "engine/core/Engine.h"
#include "game/duel/DuelUpgrade.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

class DuelModeManager;
class UpgradeOption;

class UpgradeSelectionArea : public engine::Component {
 public:
  static constexpr float kShownY = 84.0f;
  static constexpr float kHiddenY = -900.0f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kPickMin = 4.0f, kPickMax = 8.0f;

  std::vector<engine::Ref<UpgradeOption>> Options;
  std::vector<engine::Ref<UpgradeOption>> RVOptions;
  std::vector<engine::Ref<UpgradeOption>> ShownItems;
  engine::Ref<engine::RectTransform> Visuals;
  engine::Ref<engine::GameObject> TimerParent;
  engine::Ref<engine::Label> timerText;
  std::vector<engine::Ref<engine::GameObject>> StartParents;
  engine::Ref<engine::GameObject> UpgradeReminder;
  engine::Ref<DuelModeManager> manager;
  // The shown cards are laid out side by side this far apart, centred (0
  // leaves the slots where the scene put them).
  float slotSpacing = 0.0f;

  void Fill(const std::vector<DuelUpgrade>& rvCards, const std::vector<DuelUpgrade>& cards, bool reminder);
  void Show();
  void Hide();
  // The countdown to the next offer; shown only while 0 < t <= 10.
  void SetTimer(float seconds);
  void PlayerTapped(UpgradeOption& option);
  // The match is over: no pick, the player's or the computer's, lands any more.
  void StopPicks();

  bool playerPicked() const { return playerPicked_; }
  bool opponentPickPending() const { return pickPending_; }

 private:
  engine::Routine OpponentPick();
  void Slide(float y);
  bool playerPicked_ = false;
  bool pickPending_ = false;
  bool stopped_ = false;
};

}  // namespace cubedig
