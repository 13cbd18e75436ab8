/*
 * Creates the cheats manager and gives it its row templates, with the explosive row added after
 * the common ones.
 */
#include "game/scenes/GamePlayDebug.h"

#include "engine/core/GameObject.h"
#include "engine/debug/DebugOverlay.h"
#include "game/debug/CheatRows.h"
#include "game/debug/CheatsManager.h"
#include "game/debug/ExplosiveCheat.h"

namespace cubedig {

GamePlayDebug BuildGamePlayDebug(engine::Engine& e) {
  GamePlayDebug out;
  // Without an overlay no object is created and the returned pointer stays null.
  if (!e.GetSystem<engine::DebugOverlay>()) return out;
  auto& cheats = e.CreateGameObject("CheatsManager").AddComponent<CheatsManager>();
  cheats.CheatRowTemplates = CheatRowPrefabs();
  cheats.CheatRowTemplates.push_back(ExplosiveCheatRow());
  out.cheats = &cheats;
  return out;
}

}  // namespace cubedig
