#pragma once
// Random picks from lists, through the engine's one seedable generator.

#include <cassert>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace cubedig::ExtensionMethodsList {

// A uniformly chosen element; the list must not be empty.
template <class T>
const T& GetRandom(const std::vector<T>& list, engine::Random& random) {
  assert(!list.empty() && "GetRandom on an empty list");
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}
template <class T>
T& GetRandom(std::vector<T>& list, engine::Random& random) {
  assert(!list.empty() && "GetRandom on an empty list");
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// Up to `count` distinct elements drawn one by one without replacement, in
// draw order; all of them, shuffled, when the list is shorter.
template <class T>
std::vector<T> GetRandomRange(const std::vector<T>& list, int count, engine::Random& random) {
  std::vector<T> pool = list;
  std::vector<T> out;
  while (static_cast<int>(out.size()) < count && !pool.empty()) {
    const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
    out.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<long>(i));
  }
  return out;
}

// For each index from first to last, swaps that element with one at a
// uniformly chosen index of the whole list. (Not an unbiased shuffle; the
// game's sequences depend on this exact walk.)
template <class T>
void Shuffle(std::vector<T>* list, engine::Random& random) {
  if (list == nullptr) {
    engine::Log::Warning("Can't shuffle, the list is null");
    return;
  }
  const int n = static_cast<int>(list->size());
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(0, n);
    std::swap((*list)[static_cast<size_t>(i)], (*list)[static_cast<size_t>(j)]);
  }
}
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
  Shuffle(&list, random);
}

// Removes null entries (pointers or handles that read null), keeping order.
template <class T>
void RemoveEmpty(std::vector<T>& list) {
  std::erase_if(list, [](const T& item) { return item == nullptr; });
}

}  // namespace cubedig::ExtensionMethodsList
