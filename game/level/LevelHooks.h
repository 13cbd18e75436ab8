#pragma once
// Calls from the level field into feature modes that are built on top of
// it (gems and the chest key). Those modules register themselves here when
// their scene pieces start; an empty slot means the feature is not present
// in this scene and is skipped.

#include <functional>
#include <vector>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace cubedig::LevelHooks {

// After the wall list is built or put back: place gems among the intact
// cubes, then the chest-room key.
inline std::function<void(engine::Engine&, const std::vector<engine::Transform*>&)> SpawnGems;
inline std::function<void(engine::Engine&, const std::vector<engine::Transform*>&)> SpawnKey;

}  // namespace cubedig::LevelHooks
