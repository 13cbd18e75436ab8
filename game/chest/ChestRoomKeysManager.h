#pragma once
// Counts the chest-room keys the player holds ("Quillo_Total_Collected_Key")
// and is the only way into the room. The first manager stays; a later copy
// removes itself. Waking up, it creates the room from its template unless
// an earlier scene already did (the room survives scene loads).
//
//   keys->TryOpenChestRoom([&] { LoadNextLevel(); });  // at once without 3 keys

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/foundation/Singlet.h"

namespace cubedig {

class ChestRoomKeysManager : public Singlet<ChestRoomKeysManager> {
 public:
  engine::Prefab _chestRoomPanel;
  int keysNeededToOpen = 3;
  engine::Event<> onKeyCollected;

  static int KeysCount();
  static void SetKeysCount(int n);

  void AwakeSpecific() override;

  // Adds a key and tells the key bar.
  void ComputeKeyCollected(int level);
  // With enough keys and a room to show: the keys are spent and the room
  // opens; `onClose` runs once when it closes. Otherwise `onClose` runs at
  // once and the keys stay.
  void TryOpenChestRoom(std::function<void()> onClose);
};

}  // namespace cubedig
