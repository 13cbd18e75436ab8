/*
 * Null-tolerant show and hide calls, a percentage roll, a recursive tagger and a real-time wait,
 * none of them keeping state here.
 */
#include "game/foundation/UsefulExtensions.h"

#include <cmath>

namespace cubedig::UsefulExtensions {

// The comparison is strict, so a chance of 0 never succeeds.
bool Choose(float chance, engine::Random& random) { return random.Range(0.0f, 100.0f) < chance; }

float Range(float max, engine::Random& random) { return random.Range(0.0f, max); }

void SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

void SetActive(const std::vector<engine::GameObject*>& objects, bool active) {
  for (engine::GameObject* go : objects)
    if (go) go->SetActive(active);
}

void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& go : objects)
    if (go) go->SetActive(active);
}

void SetTagsRecursive(engine::GameObject& object, const std::string& tag) {
  for (engine::Transform* child : object.transform().children()) SetTagsRecursive(child->gameObject(), tag);
  object.SetTag(tag);
}

// The product is taken in double, so the float's own error survives truncation: 0.7f is stored as
// about 0.69999999 and waits 699 ms.
engine::Wait::Awaiter WaitSeconds(float seconds) {
  return engine::Wait::RealMilliseconds(static_cast<int64_t>(std::trunc(static_cast<double>(seconds) * 1000.0)));
}

}  // namespace cubedig::UsefulExtensions
