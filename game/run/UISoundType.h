#pragma once
// The interface sounds other parts of the game ask for. The values never
// change.

namespace cubedig {

enum class UISoundType { Button = 0, Upgrade = 1, LostFuel = 2, Win = 3, CoinAppear = 4, BuildingUpgrade = 5, Milestone = 6 };

}  // namespace cubedig
