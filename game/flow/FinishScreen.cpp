#include "game/flow/FinishScreen.h"

#include <limits>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Money.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/AfterLevel.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/foundation/SingletonMB.h"
#include "game/localization/Translator.h"

namespace cubedig {

void FinishScreen::Setup(int lvl, int money) {
  RunState::Of(*this).windowActive = true;
  gameObject().SetActive(true);
  if (continueBtn) {
    continueBtn->onClick.RemoveAllListeners();
    engine::Ref<FinishScreen> self(this);
    continueBtn->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  }
  // The level in the player's language (and again if they switch it).
  if (levelTxt) Translator::Show(*levelTxt, "Generic_Level", {std::to_string(lvl)});
  if (moneyTxt) moneyTxt->SetText("+" + std::to_string(money));
  _moneyValue = money;
}

void FinishScreen::Update() {
  if (InputController* input = InputController::Instance(); input && input->Action()) Continue();
}

void FinishScreen::Continue() {
  RunEvents& run = RunEvents::Of(*this);
  run.achievementReached.Invoke("21");
  int n = PlatformPrefs::GetCount(TOTAL_FINISHED_LEVELS, std::numeric_limits<int>::max() - 1) + 1;
  PlatformPrefs::SetInt(TOTAL_FINISHED_LEVELS, n);
  for (int k = 2; k <= 5; ++k)
    if (n >= k) run.achievementReached.Invoke(std::to_string(20 + k));

  GameManager* gm = GameManager::Instance();
  RunState::Of(*this).windowActive = false;
  gameObject().SetActive(false);
  Balances::AddPrestigePoints(scene(), 5.0f);
  int delta = gm ? gm->DeltaMoney() : 0;
  Balances::AddMoney(scene(), static_cast<float>(_moneyValue + delta));
  if (auto* money = engine().FindObjectOfType<Money>()) money->gameObject().SetActive(false);
  if (gm && gm->prestigePointsCounter) gm->prestigePointsCounter->SetActive(false);
  // The reward is taken: the finished level is saved as one step now,
  // whatever stop comes on the way.
  if (gm) gm->CommitLevelStep();
  // A stop on the way (the chest room) may hold the next level back.
  engine::Ref<GameManager> manager(gm);
  AfterLevel::Of(*this).RunHolds([manager] {
    if (manager) manager->RestartLevelAfterComplete();
  });
}

}  // namespace cubedig
