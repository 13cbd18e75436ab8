/*
 * A button on the debug row places a charge at the player's head, and a per-frame update copies
 * that charge's count into the row's label. Drop and Update meet in last_ and freed_. Once the
 * charge is gone, freed_ keeps its final count, so the label stands until the next Drop sets it to
 * 0.
 */
#include "game/debug/ExplosiveCheat.h"

#include "engine/core/GameObject.h"
#include "engine/debug/DebugOverlay.h"
#include "game/excavator/Head.h"
#include "game/excavator/Upgrade.h"
#include "game/level/tnt/Tnt.h"
#include "game/level/tnt/TntPrefab.h"

namespace cubedig {

void ExplosiveCheat::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Explosive");
  engine::Ref<ExplosiveCheat> self(*this);
  row->buttons = {{"Drop", [self] {
                     if (ExplosiveCheat* c = self.Get()) c->Drop();
                   }}};
  FreedText = "Freed 0";
  row->text = FreedText;
}

void ExplosiveCheat::Update() {
  // The charge counts for two seconds; the row follows it until it is gone.
  if (Tnt* t = last_.Get()) freed_ = t->Freed();
  const std::string text = "Freed " + std::to_string(freed_);
  // The row's text is written just when the number changes, not every frame.
  if (text == FreedText) return;
  FreedText = text;
  if (row_) row_->text = FreedText;
}

void ExplosiveCheat::Drop() {
  Head* head = nullptr;
  if (Upgrade* u = engine().FindObjectOfType<Upgrade>()) head = u->PlayerHead();
  if (!head) return;
  const engine::Vec3 at = head->transform().position();
  engine::GameObject& charge =
      engine().Instantiate(TntPrefab::Charge(), {at.x, at.y, -TntPrefab::kStandOff}, engine::Rotation::Identity());
  last_ = charge.GetComponent<Tnt>();
  freed_ = 0;
}

engine::Prefab ExplosiveCheatRow() {
  return {"ExplosiveCheat", [](engine::GameObject& root) { root.AddComponent<ExplosiveCheat>(); }};
}

}  // namespace cubedig
