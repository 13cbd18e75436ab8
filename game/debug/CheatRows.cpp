/*
 * Builds the cheat panel's rows and connects their buttons to the manager. Installing a row adds
 * its record to the overlay and sets its buttons; the level and gems buttons then call the manager
 * and read the value back for the label. The time row works through its object instead: the switch
 * changes the active state, and the enable and disable callbacks change the time scale.
 */
#include "game/debug/CheatRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/debug/DebugOverlay.h"
#include "game/debug/CheatsManager.h"

namespace cubedig {

namespace {
// Buttons hold the row's component weakly: a click that arrives after the
// row's scene is gone does nothing.
template <class T>
std::function<void()> Call(T& self, void (T::*fn)()) {
  engine::Ref<T> ref(self);
  return [ref, fn] {
    if (T* t = ref.Get()) (t->*fn)();
  };
}
}  // namespace

// A row that was never installed has nothing to remove. The overlay may be gone already, so it is
// reached through the weak handle, and in that case only the record is dropped.
void CheatRowBase::OnDestroy() {
  if (!row_) return;
  if (auto o = overlay_.lock())
    if (engine::DebugCanvas* canvas = o->canvas()) canvas->accessButton()->parent()->Remove(row_.get());
  row_.reset();
}

// The overlay handle is copied here so that OnDestroy can remove the row without needing the
// manager. The record is also tracked by the manager, which takes out rows whose objects never
// became active.
std::shared_ptr<engine::DebugRow> CheatRowBase::AddRow(CheatsManager& manager, engine::DebugRows& rows,
                                                       std::string name) {
  overlay_ = manager.overlay();
  row_ = rows.Add(std::move(name));
  manager.Track(row_);
  return row_;
}

// Looked up on each call instead of being stored, so callers must check for null.
CheatsManager* CheatRowBase::Manager() const { return CheatsManager::Instance(); }

// ---------------------------------------------------------------- Level

void LevelCheatHandler::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Level");
  row->buttons = {{"-1", Call(*this, &LevelCheatHandler::Previous)}, {"+1", Call(*this, &LevelCheatHandler::Next)}};
  // Comes after AddRow, which sets the record that the label is written to.
  UpdateText();
}

void LevelCheatHandler::Next() {
  if (CheatsManager* m = Manager()) m->AddLevel(1);
  UpdateText();
}

// The label shows what the manager reports, not a computed value: at level 0 the change is
// clamped, and the text stays "Level 0".
void LevelCheatHandler::Previous() {
  if (CheatsManager* m = Manager()) m->AddLevel(-1);
  UpdateText();
}

void LevelCheatHandler::UpdateText() {
  CheatsManager* m = Manager();
  LevelText = "Level " + std::to_string(m ? m->GetCurrentLevel() : 0);
  // Enabling the object can update the text before Install has run, when there is no record yet;
  // the member is still set.
  if (row_) row_->text = LevelText;
}

// ---------------------------------------------------------------- Gems

void GemsCheatHandler::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Gems");
  row->buttons = {{"-1M", Call(*this, &GemsCheatHandler::Minus)}, {"+1M", Call(*this, &GemsCheatHandler::Plus)}};
  UpdateText();
}

void GemsCheatHandler::Plus() {
  if (CheatsManager* m = Manager()) m->AddGems(kStep);
  UpdateText();
}

// With 400,000 gems the sum is -600,000, which the manager clamps to 0.
void GemsCheatHandler::Minus() {
  if (CheatsManager* m = Manager()) m->AddGems(-kStep);
  UpdateText();
}

void GemsCheatHandler::UpdateText() {
  CheatsManager* m = Manager();
  CoinText = "Gems " + std::to_string(m ? m->GetCurrentGems() : 0);
  if (row_) row_->text = CoinText;
}

// ---------------------------------------------------------------- Coins

void CoinsCheatHandler::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Coins");
  row->buttons = {{"-", Call(*this, &CoinsCheatHandler::Minus)}, {"+", Call(*this, &CoinsCheatHandler::Plus)}};
  UpdateText();
}

void CoinsCheatHandler::UpdateText() {
  CheatsManager* m = Manager();
  CoinText = "Coins " + std::to_string(m ? m->GetCurrentCoins() : 0);
  if (row_) row_->text = CoinText;
}

// ---------------------------------------------------------------- Reload

void ReloadCheat::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Reload");
  row->text = "Game scene";
  row->buttons = {{"Reload", Call(*this, &ReloadCheat::Reload)}};
}

void ReloadCheat::Reload() {
  if (CheatsManager* m = Manager()) m->Reload();
}

// ---------------------------------------------------------------- Time

void TimeChanger::Install(CheatsManager& manager, engine::DebugRows& rows) {
  auto row = AddRow(manager, rows, "Time");
  row->text = "Freeze time";
  engine::Ref<engine::GameObject> go(gameObject());
  // The switch keeps no state of its own but reads the object's active flag, so the two cannot
  // disagree.
  row->switchState = [go] { return go && go->activeSelf(); };
  // Activating or deactivating the object is what triggers the freeze and the thaw. The weak
  // reference covers a switch used after the object is gone.
  row->onSwitch = [go](bool on) {
    if (go) go->SetActive(on);
  };
}

// The guard keeps a second call from saving the frozen 0 as the scale to restore. From a scale of
// 0.5, before_ holds 0.5 until the thaw.
void TimeChanger::OnEnable() {
  if (frozen_) return;
  before_ = engine().time().TimeScale();
  engine().time().SetTimeScale(0.0f);
  frozen_ = true;
}

// Without a freeze in force, before_ is not the current scale, and restoring it would overwrite
// the running one.
void TimeChanger::OnDisable() {
  if (!frozen_) return;
  engine().time().SetTimeScale(before_);
  frozen_ = false;
}

// ---------------------------------------------------------------- templates

namespace {
// The lambda runs when the template is instantiated, after this function has returned, so the flag
// is captured by value.
template <class T>
engine::Prefab RowPrefab(const char* name, bool active = true) {
  return {name, [active](engine::GameObject& root) {
            root.AddComponent<T>();
            if (!active) root.SetActive(false);
          }};
}
}  // namespace

// The time row alone starts inactive; active, it would freeze the game as soon as it was created.
std::vector<engine::Prefab> CheatRowPrefabs() {
  return {RowPrefab<LevelCheatHandler>("LevelCheat"), RowPrefab<GemsCheatHandler>("GemsCheat"),
          RowPrefab<CoinsCheatHandler>("CoinsCheat"), RowPrefab<ReloadCheat>("ReloadCheat"),
          RowPrefab<TimeChanger>("TimeCheat", false)};
}

}  // namespace cubedig
