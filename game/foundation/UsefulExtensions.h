#pragma once
// Small helpers shared by many components: chances, scene-object
// visibility, tags, waiting, component search below an object, key
// cycling and clearing notifications.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace cubedig::UsefulExtensions {

// True when a uniform number in [0, 100] is below `chance` (a percentage).
bool Choose(float chance, engine::Random& random);
// A uniform float between 0 and max, whichever sign max has.
float Range(float max, engine::Random& random);

// A UI group: hidden is see-through, not interactive and lets the pointer
// through; shown is the opposite.
inline void Hide(engine::CanvasGroup& group) {
  group.interactable = false;
  group.blocksRaycasts = false;
  group.SetAlpha(0.0f);
}
inline void Show(engine::CanvasGroup& group) {
  group.interactable = true;
  group.blocksRaycasts = true;
  group.SetAlpha(1.0f);
}

// Shows or hides the component's object; nothing when it is missing.
void SetActive(engine::Component* component, bool active);
void SetActive(const std::vector<engine::GameObject*>& objects, bool active);
void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

// The tag on the object and all its descendants, children first.
void SetTagsRecursive(engine::GameObject& object, const std::string& tag);

// Completes after trunc(seconds * 1000) milliseconds of real time.
engine::Wait::Awaiter WaitSeconds(float seconds);

// Breadth first from `parent` itself (then its children in order, then
// theirs), inactive objects included: the T of every visited object that
// has one and carries `tag`.
template <class T>
std::vector<T*> FindDeepChild(engine::GameObject& parent, const std::string& tag);
template <class T>
std::vector<T*> FindDeepChildNoTag(engine::GameObject& parent);

// The key after `key` in the dictionary's key order, wrapping to the first;
// the first key when `key` is absent. The dictionary must not be empty.
template <class Dict, class K>
K GetNextKey(const Dict& dictionary, const K& key);
// The key before `key`, wrapping to the last; the last when absent.
template <class Dict, class K>
K GetPreviousKey(const Dict& dictionary, const K& key);

// Removes every subscriber.
template <class... Args>
void ClearDelegates(engine::Event<Args...>& notification) {
  notification.Clear();
}

// ---- templates

namespace detail {
template <class T, class Pred>
std::vector<T*> BreadthFirst(engine::GameObject& parent, Pred accept) {
  std::vector<T*> out;
  std::deque<engine::GameObject*> queue{&parent};
  while (!queue.empty()) {
    engine::GameObject* go = queue.front();
    queue.pop_front();
    if (accept(*go))
      if (T* c = go->GetComponent<T>()) out.push_back(c);
    for (engine::Transform* child : go->transform().children()) queue.push_back(&child->gameObject());
  }
  return out;
}
}  // namespace detail

template <class T>
std::vector<T*> FindDeepChild(engine::GameObject& parent, const std::string& tag) {
  return detail::BreadthFirst<T>(parent, [&](engine::GameObject& go) { return go.CompareTag(tag); });
}

template <class T>
std::vector<T*> FindDeepChildNoTag(engine::GameObject& parent) {
  return detail::BreadthFirst<T>(parent, [](engine::GameObject&) { return true; });
}

template <class Dict, class K>
K GetNextKey(const Dict& dictionary, const K& key) {
  auto first = dictionary.begin();
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
    if (it->first == key) {
      ++it;
      return it == dictionary.end() ? first->first : it->first;
    }
  return first->first;
}

template <class Dict, class K>
K GetPreviousKey(const Dict& dictionary, const K& key) {
  const K* previous = nullptr;
  const K* last = nullptr;
  bool found = false;
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
    if (!found && it->first == key) {
      found = true;
      if (previous) return *previous;
    }
    previous = &it->first;
    last = &it->first;
  }
  return *last;
}

}  // namespace cubedig::UsefulExtensions
