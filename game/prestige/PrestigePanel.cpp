/*
 * Runs a two-stage window that trades money for prestige points. Setup computes the offer and
 * wires the buttons, Prestige announces the points through RunEvents and swaps the panels, and
 * Close gives the menu back. Buttons and controller input end in the same methods, with
 * mainPanelOpened telling which stage is showing. Setup must run before each showing, since it
 * resets that state.
 */
#include "game/prestige/PrestigePanel.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/excavator/InputController.h"
#include "game/economy/UIManager.h"
#include "game/inventory/Balances.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

// Integer division drops the remainder: 2999 gives 2, 1001 gives 1, while 1000 or less, negatives
// included, gives 0. Results beyond the int range are capped before the cast.
int PrestigePanel::PointsFor(int64_t moneyOwnedAndSpent) {
  if (moneyOwnedAndSpent <= 1000) return 0;
  const int64_t p = moneyOwnedAndSpent / 1000;
  return p > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(p);
}

void PrestigePanel::Setup() {
  RunState& run = RunState::Of(*this);
  run.windowActive = true;
  if (UIManager* ui = UIManager::Instance()) {
    ui->HideLeftBtns();
    ui->HideRightBtns();
  }

  mainPanelOpened = true;
  openedFrame_ = time().FrameCount();
  closeToMachinesPending_ = false;
  gameObject().SetActive(true);
  SetShown(mainPanel.Get(), true);
  SetShown(congratulationsPanel.Get(), false);

  // Setup runs on every opening, so old listeners are removed first; otherwise one click would act
  // several times. The shop and continue buttons stay unwired until the offer is taken.
  for (engine::Button* b : {prestigeBtn.Get(), closeBtn.Get(), shopBtn.Get(), continueBtn.Get()})
    if (b) b->onClick.RemoveAllListeners();
  engine::Ref<PrestigePanel> self(this);
  if (prestigeBtn)
    prestigeBtn->onClick.AddListener([self] {
      if (self) self->Prestige();
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });

  // Both balances are whole amounts; their sum is taken wide so that two
  // huge balances cannot overflow into a negative offer.
  const int64_t m = static_cast<int64_t>(Balances::WholeMoney()) + static_cast<int64_t>(run.moneySpent);
  // For example, 1500 owned and 2700 spent make 4200, which offers 4 points.
  points = PointsFor(m);

  if (prestigeBtn) prestigeBtn->SetInteractable(points > 0);
  if (prestigePointsTxt) prestigePointsTxt->SetText(std::to_string(points));
  SetShown(powerUps.Get(), false);
}

void PrestigePanel::Prestige() {
  engine::Log::Error("Prestige");
  // Once taken, the offer is gone: the same points are never granted twice
  // for one reset.
  if (points <= 0 || !mainPanelOpened) return;
  // Cleared before the event, so a listener that calls back into Prestige is turned away. From
  // here on X leads to the machine list.
  mainPanelOpened = false;
  RunEvents::Of(*this).prestigeTaken.Invoke(points);

  SetShown(mainPanel.Get(), false);
  SetShown(congratulationsPanel.Get(), true);

  engine::Ref<PrestigePanel> self(this);
  if (shopBtn)
    shopBtn->onClick.AddListener([self] {
      if (self) self->CloseAndOpenMachines();
    });
  if (continueBtn)
    continueBtn->onClick.AddListener([self] {
      if (self) self->Close();
    });
}

void PrestigePanel::Close() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowLeftBtns();
    ui->ShowRightBtns();
  }
  RunState::Of(*this).windowActive = false;
  closeToMachinesPending_ = false;
  gameObject().SetActive(false);
  SetShown(powerUps.Get(), true);
}

// Close comes first, so the upgrades button is tested and pressed with windowActive already false
// and the side buttons shown again.
void PrestigePanel::CloseAndOpenMachines() {
  Close();
  UIManager* ui = UIManager::Instance();
  engine::Button* upgrades = ui ? ui->upgradesBtn.Get() : nullptr;
  if (upgrades && upgrades->gameObject().activeInHierarchy() && upgrades->IsInteractable()) upgrades->Press();
}

void PrestigePanel::Update() {
  if (openedFrame_ == time().FrameCount() || closeToMachinesPending_) return;
  InputController* input = InputController::Instance();
  if (!input) return;
  if (input->X()) {
    if (mainPanelOpened)
      Prestige();
    else
      closeToMachinesPending_ = true;
    // X wins when Back is pressed in the same frame.
    return;
  }
  if (input->Back()) {
    // Nothing else reads Back while the menu is under the panel, so closing
    // at once is safe.
    Close();
  }
}

void PrestigePanel::LateUpdate() {
  if (!closeToMachinesPending_) return;
  closeToMachinesPending_ = false;
  CloseAndOpenMachines();
}

}  // namespace cubedig
