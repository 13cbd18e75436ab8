#include "game/flow/FinishScreen.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/InventoryManager.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Money.h"
#include "game/flow/GameManager.h"
#include "game/flow/RunHooks.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SingletonMB.h"
#include "game/localization/Translator.h"

namespace cubedig {

void FinishScreen::Setup(int lvl, int money) {
  if (auto* gm = GameManager::Instance()) gm->windowActive = true;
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
  RunHooks::UnlockAchievement(engine(), "21");
  int n = PlatformPrefs::GetInt(TOTAL_FINISHED_LEVELS) + 1;
  PlatformPrefs::SetInt(TOTAL_FINISHED_LEVELS, n);
  for (int k = 2; k <= 5; ++k)
    if (n >= k) RunHooks::UnlockAchievement(engine(), std::to_string(20 + k));

  GameManager* gm = GameManager::Instance();
  if (gm) gm->windowActive = false;
  gameObject().SetActive(false);
  if (auto* inventory = InventoryManager::Instance()) inventory->AddPrestigePoints(5);
  int delta = gm ? gm->DeltaMoney() : 0;
  PlatformPrefs::SetFloat("Money", PlatformPrefs::GetFloat("Money") + static_cast<float>(_moneyValue + delta));
  if (auto* money = engine().FindObjectOfType<Money>()) money->gameObject().SetActive(false);
  RunHooks::HidePrestigePointsCounter(engine());
  if (gm) gm->RestartLevelAfterComplete();
}

}  // namespace cubedig
