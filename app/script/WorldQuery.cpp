#include "app/script/WorldQuery.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace cubedig::script {

std::vector<engine::GameObject*> FindAllNamed(engine::Engine& engine, std::string_view name) {
  std::vector<engine::GameObject*> out;
  engine.VisitObjects(true, [&](engine::GameObject& go) {
    if (go.name() == name && !go.IsDestroyPending()) out.push_back(&go);
    return true;
  });
  return out;
}

engine::Button* FindPressableButton(engine::Engine& engine, std::string_view name) {
  for (engine::GameObject* go : FindAllNamed(engine, name)) {
    if (!go->activeInHierarchy()) continue;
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
    if (go->activeInHierarchy()) return l;
    if (!inactive) inactive = l;
  }
  return inactive;
}

}  // namespace cubedig::script
