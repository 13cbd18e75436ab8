/*
 * Adds a row with two buttons to the cheat panel, one for a missile offer and one for the power
 * state. The missile press works directly on the booster controller, while the power press raises
 * the run's powerPickup event and leaves the effect to its listeners. Both check canMove at the
 * press, so they do nothing outside a run.
 */
#include "game/scenes/GamePlayBoosterCheats.h"

#include "engine/core/GameObject.h"
#include "engine/debug/DebugOverlay.h"
#include "game/boosters/ExcavatorBoosterController.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"

namespace cubedig {

void BoosterCheatRow::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Boosters");
  row->text = "During a run";
  // Held weakly: a click after the row's scene is gone does nothing.
  engine::Ref<BoosterCheatRow> ref(this);
  row->buttons = {{"Missile", [ref] { if (ref) ref->OfferMissile(); }},
                  {"Power", [ref] { if (ref) ref->Power(); }}};
}

void BoosterCheatRow::OfferMissile() {
  if (!RunState::Of(*this).canMove) return;
  ExcavatorBoosterController* booster = ExcavatorBoosterController::Instance();
  // The controller or its button may be absent, and the press is then ignored.
  if (!booster || !booster->BoostButton) return;
  booster->BoostButton->SetActive(true);
  booster->SetBooster(BoostButtonType::Missile);
}

void BoosterCheatRow::Power() {
  if (RunState::Of(*this).canMove) RunEvents::Of(*this).powerPickup.Invoke(kPowerSeconds);
}

engine::Prefab BoosterCheatRowPrefab() {
  return {"BoostersCheat", [](engine::GameObject& root) { root.AddComponent<BoosterCheatRow>(); }};
}

}  // namespace cubedig
