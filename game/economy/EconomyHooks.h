#pragma once
// Calls from the shop and the machine list into parts of the game that sit
// on top of the economy (the duel, the skin missions and skin list, the
// platform's achievements). Each module fills its slots when its scene
// pieces come alive; an empty slot means the feature is not in this scene
// and is skipped, as the game does for every missing optional component.

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace cubedig::EconomyHooks {

// A duel is being played in this scene (the shop then leaves its buttons alone).
inline std::function<bool(engine::Engine&)> DuelActive;
// Platform achievements by number; nothing to unlock on this desktop build.
inline std::function<void(engine::Engine&, const std::string& id)> UnlockAchievement;
// Skin missions: progress of a mission kind (SkinMissionType as int).
inline std::function<void(engine::Engine&, int missionType, int amount)> ProgressMission;
// The skin list of the shop row: hide it (its tab was closed or the other
// tab opened).
inline std::function<void(engine::Engine&)> HideSkinList;

}  // namespace cubedig::EconomyHooks
