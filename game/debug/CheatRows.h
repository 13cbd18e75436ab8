#pragma once
// The rows of the cheat panel. Each is a component on its own row object,
// made from a template of CheatsManager::CheatRowTemplates; the manager
// hands it the overlay's rows once it is built, and the row leaves the
// panel with its object (a reload replaces them with the new scene's).
//
// The Time row's object starts inactive: its switch activates it, and
// time is frozen exactly while it is active.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {
class DebugOverlay;
class DebugRows;
struct DebugRow;
}  // namespace engine

namespace cubedig {

class CheatsManager;

// What the manager calls on every component of a new row object that has it.
class CheatRow {
 public:
  virtual ~CheatRow() = default;
  virtual void Install(CheatsManager& manager, engine::DebugRows& rows) = 0;
};

// Keeps the row's record and takes it out of the panel when its object goes.
class CheatRowBase : public engine::Component, public CheatRow {
 public:
  void OnDestroy() override;

 protected:
  std::shared_ptr<engine::DebugRow> AddRow(CheatsManager& manager, engine::DebugRows& rows, std::string name);
  CheatsManager* Manager() const;
  std::shared_ptr<engine::DebugRow> row_;

 private:
  std::weak_ptr<engine::DebugOverlay> overlay_;
};

class LevelCheatHandler final : public CheatRowBase {
 public:
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void OnEnable() override { UpdateText(); }
  void Next();
  void Previous();
  void UpdateText();
  // The row's label ("Level 3").
  std::string LevelText;
};

class GemsCheatHandler final : public CheatRowBase {
 public:
  static constexpr int kStep = 1000000;
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void OnEnable() override { UpdateText(); }
  void Plus();
  void Minus();
  void UpdateText();
  std::string CoinText;
};

// Shows the money; its buttons only refresh the label (the money itself
// changes through the manager's AddCoins, which no button calls).
class CoinsCheatHandler final : public CheatRowBase {
 public:
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void OnEnable() override { UpdateText(); }
  void Plus() { UpdateText(); }
  void Minus() { UpdateText(); }
  void UpdateText();
  std::string CoinText;
};

class ReloadCheat final : public CheatRowBase {
 public:
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void Reload();
};

// Freezes game time while its object is active and gives back, when it
// stops, the time scale that was in force before (not simply 1: freezing a
// paused game and thawing it must leave it paused).
class TimeChanger final : public CheatRowBase {
 public:
  void Install(CheatsManager& manager, engine::DebugRows& rows) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float before_ = 1.0f;
  bool frozen_ = false;
};

// The five templates, in the panel's order: Level, Gems, Coins, Reload, Time.
std::vector<engine::Prefab> CheatRowPrefabs();

}  // namespace cubedig
