#pragma once
// Counters that show the inventory's balances and live with features built
// on top of it (the prestige counter, the gem counter). Each fills its slot
// when it comes alive; an empty slot means the counter is not in the scene.

#include <functional>

namespace engine {
class Engine;
}

namespace cubedig::InventoryHooks {

inline std::function<void(engine::Engine&)> RefreshPrestigeCounter;
inline std::function<void(engine::Engine&)> RefreshGemCounter;

}  // namespace cubedig::InventoryHooks
