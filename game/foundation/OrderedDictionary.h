#pragma once
// A dictionary that remembers insertion order, for the few places where
// the order of keys is part of the behaviour (cycling display resolutions).

#include <utility>
#include <vector>

namespace cubedig {

template <class K, class V>
class OrderedDictionary {
 public:
  using value_type = std::pair<K, V>;

  // Adds or replaces; a replaced key keeps its place.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    items_.emplace_back(key, std::move(value));
  }
  // Adds only when the key is new; false otherwise.
  bool TryAdd(const K& key, V value) {
    if (Find(key)) return false;
    items_.emplace_back(key, std::move(value));
    return true;
  }
  V* Find(const K& key) {
    for (auto& [k, v] : items_)
      if (k == key) return &v;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const auto& [k, v] : items_)
      if (k == key) return &v;
    return nullptr;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<value_type> items_;
};

}  // namespace cubedig
