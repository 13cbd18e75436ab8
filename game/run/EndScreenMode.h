#pragma once
// Which result the end screen shows. The values never change.
namespace cubedig {
enum class EndScreenMode { NoOIl = 0, LevelCompelete = 1, LevelFailed = 2 };
}  // namespace cubedig
