#pragma once
// Builders of the authored selling pieces: the money counter, the coin
// flight, the selling zone with its coins, treadmills and field bonuses.

#include "engine/core/Engine.h"

namespace cubedig {
class Money;
class OldGenericRewardAnimator;
}

namespace cubedig::SellPrefabs {

// The money counter for the HUD (top centre): a coin icon and the label.
// It is also where flying coins land (CoinFxReceiver).
engine::Prefab MoneyLabel();

// The coin flight's emitter with its flying-coin template; put it anywhere
// in a scene that has receivers.
engine::Prefab CoinFx();
// The coins that fly from the tray into `money` as a run sells, and the
// "+ amount" over the tray (presentation only; see SaleFx), under `parent`,
// shown by the game's one reward burst.
void AddSaleFx(engine::Engine& e, engine::Transform& parent, Money& money, OldGenericRewardAnimator& animator);

// The selling zone: an open steel bin whose trigger sells what falls in,
// the coin spawn point in front of it and a floor the coins bounce on.
// Its six coin templates are planar bodies (bronze, silver, gold, big gold,
// bright gold and the purple gem coin with its value label).
engine::Prefab SellingZone();
// One coin of a kind (1 to 6), as the zone's pools hold them.
engine::Prefab Coin(int kind);

// A treadmill `length` long: a dark rubber belt that scrolls, steel side
// rails and rollers, a trigger over it that pushes loose cubes, and
// `extraPieces` belt extensions shown one per treadmill machine. `right`
// selects the push rule of the controller.
engine::Prefab Treadmill(bool right, float length = 4.0f, int extraPieces = 5);

// Field bonuses, granted as they appear: the selling multiplier ("x…"),
// cash ("…$"), fuel and power time.
enum class PickupKind { Multiplier, Cash, Fuel, Power };
engine::Prefab Pickup(PickupKind kind);

}  // namespace cubedig::SellPrefabs
