#pragma once
// Notifications with any number of arguments. Subscribing returns a token;
// a subscriber may also be keyed by an owner pointer and removed with it.
// Changing the list during a dispatch is safe: subscribers added during a
// dispatch are first called by the next one, and a subscriber removed
// during a dispatch is not called afterwards, even in the same dispatch.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler, const void* owner = nullptr) {
    auto e = std::make_shared<Entry>();
    e->id = ++lastId_;
    e->owner = owner;
    e->fn = std::move(handler);
    entries_.push_back(std::move(e));
    return lastId_;
  }

  void Unsubscribe(EventToken token) {
    for (auto& e : entries_)
      if (e->id == token) e->removed = true;
    Compact();
  }

  // Removes every subscriber registered with this owner.
  void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : entries_)
      if (e->owner == owner) e->removed = true;
    Compact();
  }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      std::shared_ptr<Entry> e = entries_[i];  // keeps the handler alive while it runs
      if (!e->removed) e->fn(args...);
    }
    --depth_;
    Compact();
  }

  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken id = 0;
    const void* owner = nullptr;
    Handler fn;
    bool removed = false;
  };

  void Compact() {
    if (depth_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->removed; }),
                   entries_.end());
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  EventToken lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
