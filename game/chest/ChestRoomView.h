#pragma once
// The room's content: the chest grid, the key row and the best reward.
// Opening a visit lays out `chestsMax` closed chests and lights `keysMax`
// keys. After each opened chest it either offers more keys (chests left,
// no key lit) or, once every chest is open, closes the room a second later.

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/chest/RewardInfo.h"

namespace cubedig {

class BestRewardArea;
class Chest;
class ChestArea;
class ChestRoomAdapter;
class KeyArea;

class ChestRoomView : public engine::Component {
 public:
  static constexpr float kCloseDelay = 1.0f;
  static constexpr float kBurstDelay = 0.35f;

  engine::Ref<Chest> currentChest;
  engine::Ref<ChestArea> chestArea;
  engine::Ref<KeyArea> keyArea;
  engine::Ref<BestRewardArea> bestRewardArea;
  engine::Ref<ChestRoomAdapter> adapter;
  engine::AudioClipPtr chestOpenSound;
  int keysMax = 3;
  int chestsMax = 9;
  bool _lastChestHasOpened = false;

  void Open(const RewardInfo& best);
  // From a chest whose lid is up: take the next reward and show it.
  void OnChestOpened(Chest& chest);
  // The reward of the current chest is credited.
  void ChestHasOpened();

 private:
  engine::Routine CloseSoon();
};

}  // namespace cubedig
