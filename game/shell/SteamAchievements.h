#pragma once
// Store achievements. This desktop build has no store overlay to report
// to; callers pass achievement numbers as decimal text and the call is
// kept so the finish screens and purchases read as they do on every build.

#include <string>

namespace cubedig {

class SteamAchievements {
 public:
  static void UnlockAchievement(const std::string& achievementId);
};

}  // namespace cubedig
