/*
 * Waits until the debug overlay has a canvas, then instantiates the row templates once and lets
 * each install itself. Awake takes the overlay's handle and subscribes to its toggle, Start covers
 * a canvas that already exists, and destruction undoes the subscription and removes the rows. The
 * other methods are the operations behind the rows: they add in 64 bits, clamp the result and
 * store it.
 */
#include "game/debug/CheatsManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/debug/DebugOverlay.h"
#include "game/debug/CheatRows.h"
#include "game/economy/Shop.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/Balances.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

namespace {
// Clamping comes before narrowing: INT_MAX plus 1,000,000 stays INT_MAX, and -5 becomes 0.
int ClampToCount(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }
}  // namespace

void CheatsManager::Awake() {
  auto* overlay = engine().GetSystem<engine::DebugOverlay>();
  // Without an overlay nothing is subscribed and no rows are installed.
  if (!overlay) return;
  overlay_ = overlay->handle();
  token_ = overlay->shownOrHidden.Subscribe([this](bool) { TryInstall(); });
  subscribed_ = true;
}

void CheatsManager::Start() {
  // An overlay already built (shown in an earlier scene, before a reload)
  // gets this scene's rows at once instead of after the next toggle.
  if (auto o = overlay_.lock(); o && o->canvas()) TryInstall();
}

void CheatsManager::OnDestroySpecific() {
  auto o = overlay_.lock();
  // A completed install has already unsubscribed, so the flag prevents a second attempt with the
  // same token.
  if (o && subscribed_) o->shownOrHidden.Unsubscribe(token_);
  subscribed_ = false;
  if (o && o->canvas())
    for (const auto& row : rows_) o->canvas()->accessButton()->parent()->Remove(row.get());
  // Cleared last, because these pointers keep the records alive while they are being removed by
  // raw pointer.
  rows_.clear();
}

// Can be called repeatedly. An early return for a missing canvas leaves _initialized false, so a
// later toggle tries again.
void CheatsManager::TryInstall() {
  if (_initialized) return;
  auto overlay = overlay_.lock();
  if (!overlay) return;
  engine::DebugCanvas* canvas = overlay->canvas();
  if (!canvas || !canvas->accessButton()) return;
  engine::DebugRows& rows = *canvas->accessButton()->parent();
  for (const engine::Prefab& t : CheatRowTemplates) {
    // The row objects are children of the manager's object and so belong to its scene.
    engine::GameObject& go = engine().Instantiate(t, &transform());
    for (CheatRow* row : go.GetComponents<CheatRow>()) row->Install(*this, rows);
  }
  _initialized = true;
  // Unsubscribing from inside the notification is safe: the event defers it.
  overlay->shownOrHidden.Unsubscribe(token_);
  subscribed_ = false;
}

engine::DebugRows* CheatsManager::Rows() const {
  if (!_initialized) return nullptr;
  auto overlay = overlay_.lock();
  if (!overlay || !overlay->canvas()) return nullptr;
  return overlay->canvas()->accessButton()->parent();
}

int CheatsManager::GetCurrentLevel() const { return PlatformPrefs::GetInt(LevelKeys::Level, 0); }

void CheatsManager::SetLevel(long long val) { PlatformPrefs::SetInt(LevelKeys::Level, ClampToCount(val)); }

void CheatsManager::AddLevel(int amount) {
  // Widened before adding, since INT_MAX + 1 would overflow an int.
  SetLevel(static_cast<long long>(GetCurrentLevel()) + amount);
  if (Shop* shop = Shop::Instance()) shop->ResetAllSells();
}

int CheatsManager::GetCurrentCoins() const { return Balances::WholeMoney(); }

void CheatsManager::SetCoins(long long val) {
  // The limit is applied to the integer, before the conversion to float.
  Balances::SetMoney(scene(), static_cast<float>(std::clamp<long long>(val, 0, static_cast<long long>(Balances::kLimit))));
}

void CheatsManager::AddCoins(int amount) { SetCoins(static_cast<long long>(GetCurrentCoins()) + amount); }

int CheatsManager::GetCurrentGems() const { return Balances::Gems(); }

void CheatsManager::SetGems(long long val) {
  const int target = ClampToCount(val);
  // Gems are changed by a difference: going from 800 to 500 adds -300. The subtraction is done in
  // 64 bits.
  Balances::AddGems(scene(), static_cast<long long>(target) - Balances::Gems());
}

void CheatsManager::AddGems(int amount) { SetGems(static_cast<long long>(GetCurrentGems()) + amount); }

void CheatsManager::Reload() { engine().LoadScene(SceneNames::GamePlay); }

}  // namespace cubedig
