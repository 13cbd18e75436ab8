#pragma once
// Gives every skin of a catalogue what its look describes: the head model
// template, the three arm materials, the drone template and the two
// pictures. Fields already set (a scene that authored its own) are kept.
// Run it once on the catalogue before the scene's pieces read the items.

#include <vector>

#include "game/inventory/Item.h"

namespace cubedig {

void DressSkins(const std::vector<ItemRef>& items);

}  // namespace cubedig
