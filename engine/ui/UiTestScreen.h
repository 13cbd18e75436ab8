#pragma once
// A screen that shows what the interface kit draws: labels in the game's
// scripts (Latin, Chinese, right-aligned Hebrew, joined Arabic, Thai with
// stacked marks, Cyrillic, Japanese, Korean), a label with an inline
// sprite, a horizontal fill bar at 0.3, a faded canvas group, a scroll
// view, a button, a slider and the joystick. Meant to be registered as a
// sandbox scene (under kUiTestSceneName) and for screenshots.

#include <string>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Builds the screen into the scene; returns its canvas object.
GameObject& BuildUiTestScreen(Scene& scene);
inline constexpr const char* kUiTestSceneName = "UiTestScreen";

}  // namespace engine
