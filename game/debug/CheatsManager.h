#pragma once
// The cheat panel of test builds: rows in the debug overlay that move the
// level, add or take gems, reload the game scene and freeze time. The
// manager owns the operations; the rows (CheatRows.h) are templates it
// puts under the overlay's access button the first time the overlay is
// shown or hidden while it lives, and only once per overlay.
//
// Balances and the level change through saturating arithmetic and never go
// below zero: a million gems added again and again stop at the int range
// instead of wrapping to a negative balance.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"

namespace engine {
class DebugOverlay;
class DebugRows;
struct DebugRow;
}  // namespace engine

namespace cubedig {

class CheatsManager : public SingletonMB<CheatsManager> {
 public:
  // Each template builds one row object whose components implement CheatRow.
  std::vector<engine::Prefab> CheatRowTemplates;
  bool _initialized = false;

  void Awake() override;
  void Start() override;
  void OnDestroySpecific() override;

  int GetCurrentLevel() const;
  void SetLevel(long long val);
  // Also puts every upgrade back to its first stage, as a new level does.
  void AddLevel(int amount);
  // The money as the game shows it: whole.
  int GetCurrentCoins() const;
  void SetCoins(long long val);
  void AddCoins(int amount);
  int GetCurrentGems() const;
  void SetGems(long long val);
  void AddGems(int amount);
  void Reload();

  // Where the rows went; null before they are installed or once the
  // overlay is gone.
  engine::DebugRows* Rows() const;
  std::weak_ptr<engine::DebugOverlay> overlay() const { return overlay_; }
  // A row object that never became active (the Time row) never hears its
  // own destruction, so the manager takes all of its rows out when it goes.
  void Track(std::shared_ptr<engine::DebugRow> row) { rows_.push_back(std::move(row)); }

 private:
  void TryInstall();
  std::weak_ptr<engine::DebugOverlay> overlay_;
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
  std::vector<std::shared_ptr<engine::DebugRow>> rows_;
};

}  // namespace cubedig
