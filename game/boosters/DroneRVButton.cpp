/*
 * Each enable records whether the offer may appear and how much fuel the gauge holds, and each
 * frame weighs the live fuel against that record to show or hide Root. A click spends the offer
 * until the next enable and passes control to DroneManager. Conditions such as onboarding are read
 * at enable, so a later change in them has no effect until then.
 */
#include "game/boosters/DroneRVButton.h"

#include "engine/ui/Label.h"
#include "game/boosters/DroneManager.h"
#include "game/economy/OnboardingManager.h"
#include "game/excavator/Oil.h"
#include "game/flow/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/localization/Localization.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"

namespace cubedig {

void DroneRVButton::Awake() {
  if (!Preloader::ShopConfig.DrillingDrone) gameObject().SetActive(false);
}

// Without a gauge the fuel counts as 0, which is below kMinFuel, so the offer stays hidden.
float DroneRVButton::Fuel() const {
  const Oil* oil = RunState::Of(*this).currentOilUI.Get();
  return oil ? oil->CurrentOilValue : 0.0f;
}

void DroneRVButton::OnEnable() {
  if (!Preloader::ShopConfig.DrillingDrone || RunState::Of(*this).IsDuelMode || RunModes::Of(*this).duel) {
    gameObject().SetActive(false);
    return;
  }
  const OnboardingManager* onboarding = engine().FindObjectOfType<OnboardingManager>();
  _available = !(onboarding && onboarding->IsOnboardingActive()) && PlatformPrefs::GetInt(FlowKeys::ReturnFromGame) > 1;
  _used = false;
  _startOil = Fuel();
  InventoryManager* inventory = InventoryManager::Instance();
  const bool owned = inventory && DroneItem && inventory->GetInventoryCount(*DroneItem) > 0;
  if (Text) Text->SetText(Localization::GetTranslation(owned ? "Drone_Refill" : "Drone_Free"));
  if (Root) Root->SetActive(false);
}

void DroneRVButton::Update() {
  DroneManager* drones = manager ? manager.Get() : engine().FindObjectOfType<DroneManager>(true);
  const bool drilling = drones && drones->IsDrilling();
  // With 100 units at the start, the button shows below 95 and above 30; at exactly 95 or 30 it
  // stays hidden.
  const bool show = Shown(_available, _used, drilling, Fuel(), _startOil);
  if (Root && Root->activeSelf() != show) Root->SetActive(show);
}

void DroneRVButton::OnClick() {
  if (_used || !Root || !Root->activeInHierarchy()) return;
  _used = true;
  Root->SetActive(false);
  DroneManager* drones = manager ? manager.Get() : engine().FindObjectOfType<DroneManager>(true);
  if (drones) drones->OnRVTaken();
}

}  // namespace cubedig
