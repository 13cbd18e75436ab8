#pragma once
// The look of a skin's drilling drone: a small quad-rotor in the skin's
// drone colours with a drill bit underneath and a glowing eye. Only the
// body: the drone's behaviour is added by whoever flies it.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

// Builds the drone's parts into `drone` (a fresh, empty object; the drone
// is about 1.2 wide, centred on it, rotors up, eye toward -z). The rotors
// spin through an animator on `drone`.
void BuildSkinDrone(engine::GameObject& drone, const Item& skin);

engine::Prefab SkinDronePrefab(ItemRef skin);

}  // namespace cubedig
