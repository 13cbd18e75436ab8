#pragma once
// The cheat row that sets off an explosive charge on the wall where the
// digging head is, and shows how many cubes the last charge freed.

#include "engine/core/Engine.h"
#include "game/debug/CheatRows.h"

namespace cubedig {

class Tnt;

class ExplosiveCheat final : public CheatRowBase {
 public:
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void Update() override;
  void Drop();
  // The row's label ("Freed 96").
  std::string FreedText;

 private:
  engine::Ref<Tnt> last_;
  int freed_ = 0;
};

engine::Prefab ExplosiveCheatRow();

}  // namespace cubedig
