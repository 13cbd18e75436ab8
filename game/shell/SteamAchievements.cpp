/*
 * Ignores the achievement id, so calling it has no effect.
 */
#include "game/shell/SteamAchievements.h"

namespace cubedig {

void SteamAchievements::UnlockAchievement(const std::string& /*achievementId*/) {}

}  // namespace cubedig
