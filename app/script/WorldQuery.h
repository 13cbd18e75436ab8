#pragma once
// Finding the scene's objects the way a scenario names them: by object
// name, over every loaded scene, inactive objects included.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace cubedig::script {

// Every object of that name, active or not, in hierarchy order. A name
// with slashes is a path of names ending at the object ("Card/LevelText":
// a LevelText whose parent is a Card), to tell objects of one name apart.
std::vector<engine::GameObject*> FindAllNamed(engine::Engine& engine, std::string_view name);

// The first button of that object name that is active in the hierarchy,
// enabled and interactable (canvas groups included); null when none is.
engine::Button* FindPressableButton(engine::Engine& engine, std::string_view name);

// Why no button of that name can be pressed, for error messages.
std::string WhyNotPressable(engine::Engine& engine, std::string_view name);

// The label of an object of that name (on the object, else its first
// label below it), preferring active objects; null when there is none.
engine::Label* FindLabel(engine::Engine& engine, std::string_view name);

}  // namespace cubedig::script
