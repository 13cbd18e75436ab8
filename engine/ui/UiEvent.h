#pragma once
// Listener lists of widgets (a button's click, a slider's value change).
// An invocation calls the listeners registered when it began, each once,
// in order: a listener that adds, removes or clears listeners changes the
// list from the next invocation on. (That is what the game's buttons that
// rebind themselves inside their own click handler rely on.)

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId AddListener(Fn fn, const void* owner = nullptr) {
    list_.push_back({++last_, owner, std::make_shared<Fn>(std::move(fn))});
    return last_;
  }
  bool RemoveListener(ListenerId id) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
      if (it->id == id) {
        list_.erase(it);
        return true;
      }
    return false;
  }
  // Every listener added with this owner.
  void RemoveListeners(const void* owner) {
    std::erase_if(list_, [owner](const Entry& e) { return owner && e.owner == owner; });
  }
  void RemoveAllListeners() { list_.clear(); }
  size_t listenerCount() const { return list_.size(); }

  void Invoke(Args... args) {
    std::vector<std::shared_ptr<Fn>> snapshot;
    snapshot.reserve(list_.size());
    for (const auto& e : list_) snapshot.push_back(e.fn);
    for (const auto& fn : snapshot) (*fn)(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    const void* owner;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Entry> list_;
  ListenerId last_ = 0;
};

}  // namespace engine
