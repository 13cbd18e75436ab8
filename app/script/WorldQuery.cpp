/*
 * Resolves the object names used in a scenario to live scene objects, and words the reason when no
 * button can be pressed. Every lookup starts from FindAllNamed, which walks the engine's objects
 * afresh on each call. The button and label searches filter its list in order, so order decides
 * between objects that share a name.
 */
#include "app/script/WorldQuery.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace cubedig::script {

namespace {

// "Card/LevelText": the object LevelText whose parent is named Card.
bool PathMatches(const engine::GameObject& go, std::string_view path) {
  const engine::Transform* t = &go.transform();
  // Matches from the last name backwards, one parent per name: "Card/LevelText" tests the object,
  // then its parent against "Card". Ancestors above the first name are not checked.
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    t = t->parent();
  }
}

}  // namespace

std::vector<engine::GameObject*> FindAllNamed(engine::Engine& engine, std::string_view name) {
  std::vector<engine::GameObject*> out;
  const bool path = name.find('/') != std::string_view::npos;
  engine.VisitObjects(true, [&](engine::GameObject& go) {
    if (!go.IsDestroyPending() && (path ? PathMatches(go, name) : go.name() == name)) out.push_back(&go);
    return true;
  });
  return out;
}

engine::Button* FindPressableButton(engine::Engine& engine, std::string_view name) {
  for (engine::GameObject* go : FindAllNamed(engine, name)) {
    if (!go->activeInHierarchy()) continue;
    // Tries each button on the object, so a disabled one does not hide a usable one after it.
    for (engine::Button* b : go->GetComponents<engine::Button>())
      if (b->enabled() && b->IsInteractable()) return b;
  }
  return nullptr;
}

std::string WhyNotPressable(engine::Engine& engine, std::string_view name) {
  const auto all = FindAllNamed(engine, name);
  if (all.empty()) return "no object is named \"" + std::string(name) + "\"";
  bool anyButton = false, anyActive = false;
  for (engine::GameObject* go : all) {
    if (go->GetComponent<engine::Button>()) anyButton = true;
    if (go->GetComponent<engine::Button>() && go->activeInHierarchy()) anyActive = true;
  }
  // The flags cover all namesakes, so the message tells how far the best of them got.
  if (!anyButton) return "\"" + std::string(name) + "\" has no button";
  if (!anyActive) return "the button \"" + std::string(name) + "\" is not active";
  return "the button \"" + std::string(name) + "\" is not interactable";
}

engine::Label* FindLabel(engine::Engine& engine, std::string_view name) {
  engine::Label* inactive = nullptr;
  for (engine::GameObject* go : FindAllNamed(engine, name)) {
    engine::Label* l = go->GetComponent<engine::Label>();
    if (!l) l = go->GetComponentInChildren<engine::Label>(true);
    if (!l) continue;
    // Activity is judged on the named object, not on the child holding the label.
    if (go->activeInHierarchy()) return l;
    if (!inactive) inactive = l;
  }
  return inactive;
}

}  // namespace cubedig::script
