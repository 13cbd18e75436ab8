#pragma once
// Calls from the excavator into the feature modes built on top of it
// (sound and vibration, boosters, the duel, the inventory's machines and
// skins). Each module fills its slots when its scene pieces come alive; an
// empty slot means the feature is not in this scene, and the excavator
// skips it, as it does for every missing optional component.

#include <functional>

namespace engine {
class Engine;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace cubedig {

class GameManager;

// One side's duel stages that shape its arm.
struct DuelArmStages {
  int Length = 0;
  int Size = 0;
};

namespace ExcavatorHooks {

// Sound and vibration of a cube knocked loose, through the game manager's
// players. The slots skip a player that is absent, and the sound slot
// decides whether the gameplay audio may play another dig sound.
inline std::function<void(GameManager&)> DigSound;
inline std::function<void(GameManager&)> DigHaptic;

// The drill boost of the menu is running.
inline std::function<bool(engine::Engine&)> DrillBoostActive;
// A field pickup touched by the head; collects it when the object carries one.
inline std::function<void(engine::Engine&, engine::GameObject& pickup)> CollectBooster;
// The power timer follows the current head.
inline std::function<void(engine::Engine&, engine::Transform* head)> SetPowerTimerHead;

// Inventory: how many of an item the player owns, and the event raised
// after every purchase (subscribe with an owner, unsubscribe by owner).
inline std::function<int(engine::Engine&, const char* itemId)> ItemCount;
inline std::function<void(engine::Engine&, const void* owner, std::function<void()>)> SubscribeItemPurchased;
inline std::function<void(engine::Engine&, const void* owner)> UnsubscribeItemPurchased;
// Hides the skin's single head on an arm that shows extra saws.
inline std::function<void(engine::Engine&, engine::GameObject& arm)> HideSkinHead;
// The shop's highest size stage.
inline std::function<int(engine::Engine&)> HighestSizeStage;

// The duel: both sides' stages (false outside a duel), whether the match
// has begun, the opponent's arm driver and the duel's camera view point.
inline std::function<bool(engine::Engine&, DuelArmStages& player, DuelArmStages& opponent)> DuelStages;
inline std::function<bool(engine::Engine&)> DuelStarted;
inline std::function<void(engine::Engine&, engine::Rigidbody* head)> SetOpponentHead;
inline std::function<engine::Transform*(engine::Engine&)> DuelCameraPosition;

}  // namespace ExcavatorHooks
}  // namespace cubedig
