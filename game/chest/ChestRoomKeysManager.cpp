/*
 * Keeps the key count in the platform preferences rather than in a field, so each read and write
 * goes to the stored value.
 */
#include "game/chest/ChestRoomKeysManager.h"

#include <limits>

#include "game/chest/ChestRoomAdapter.h"
#include "game/chest/SaveKeys.h"
#include "game/foundation/PlatformPrefs.h"

namespace cubedig {

int ChestRoomKeysManager::KeysCount() { return PlatformPrefs::GetInt(ChestKeys::TotalCollectedKey, 0); }

void ChestRoomKeysManager::SetKeysCount(int n) { PlatformPrefs::SetInt(ChestKeys::TotalCollectedKey, n); }

void ChestRoomKeysManager::AwakeSpecific() {
  if (!ChestRoomAdapter::Kept() && _chestRoomPanel.build) engine().Instantiate(_chestRoomPanel);
}

void ChestRoomKeysManager::ComputeKeyCollected(int /*level*/) {
  const int n = KeysCount();
  // At the largest int the count stays put instead of overflowing, and listeners are still told.
  SetKeysCount(n < std::numeric_limits<int>::max() ? n + 1 : n);
  onKeyCollected.Invoke();
}

void ChestRoomKeysManager::TryOpenChestRoom(std::function<void()> onClose) {
  ChestRoomAdapter* room = ChestRoomAdapter::Kept();
  if (KeysCount() < keysNeededToOpen || !room) {
    if (onClose) onClose();
    return;
  }
  // The count is cleared, not reduced: 5 keys with 3 needed leave 0.
  SetKeysCount(0);
  room->Show(std::move(onClose));
}

}  // namespace cubedig
