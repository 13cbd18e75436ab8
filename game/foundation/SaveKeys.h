#pragma once
// The saved keys of the settings and the display: their names are part of the save files and
// never change.
namespace cubedig::FoundationKeys {
inline constexpr const char* Sound = "Sound";  // music on (1) or off (0)
inline constexpr const char* Sfx = "Sfx";  // sound effects on or off
inline constexpr const char* Haptic = "Haptic";  // vibration on or off
inline constexpr const char* Resolution = "RESOLTION_KEY";  // the window size, "WxH"
inline constexpr const char* Fullscreen = "Fullscreen";  // fullscreen (1) or windowed
}  // namespace cubedig::FoundationKeys
