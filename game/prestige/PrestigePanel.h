#pragma once
// The prestige offer: money, the money spent on this level, the level and
// the four upgrade levels are given up for one prestige point per full 1000
// of money owned or spent. The main panel shows the offer; once it is
// taken, a congratulations panel leads to the machine list (where the
// points are spent) or back to the menu.

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/run/FeatureSlots.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace cubedig {

class PrestigePanel : public engine::Component, public PrestigeOffer {
 public:
  engine::Ref<engine::GameObject> powerUps;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> congratulationsPanel;
  engine::Ref<engine::Label> prestigePointsTxt;
  engine::Ref<engine::Button> prestigeBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> shopBtn;
  engine::Ref<engine::Button> continueBtn;
  bool mainPanelOpened = false;
  int points = 0;

  // Opens the panel on the offer computed from the current balances.
  void Setup() override;
  // Takes the offer (nothing when there is none, or once it is taken).
  void Prestige();
  void Close();

  // The points offered for this much money owned plus spent.
  static int PointsFor(int64_t moneyOwnedAndSpent);

  // Controller: X takes the offer, then leads to the machine list; Back closes.
  void Update() override;
  void LateUpdate() override;

 private:
  void CloseAndOpenMachines();
  // The press that opened the panel must not also act in it.
  int64_t openedFrame_ = -1;
  // A controller press that closes the panel is carried out after every
  // Update of its frame: a shortcut of the menu updating after the panel
  // would otherwise read the same press with the window already closed (X
  // would also press play).
  bool closeToMachinesPending_ = false;
};

}  // namespace cubedig
