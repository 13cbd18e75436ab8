#pragma once
// Base of every engine object (game objects and components) and the weak
// handle through which objects refer to each other. A handle to a destroyed
// object reads as null; it never dangles.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and every handle to it; the object clears it
// when it dies, so handles see null from then on.
struct LifeBlock {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // True from the moment Destroy is requested until the object is gone.
  bool IsDestroyPending() const { return destroyPending_; }

  const std::shared_ptr<LifeBlock>& Life() const { return life_; }

 protected:
  // Called by the engine just before deletion, so that handles already read
  // null while the object's own OnDestroy runs in derived destructors.
  void MarkDead() { life_->object = nullptr; }

 private:
  friend class Engine;
  std::shared_ptr<LifeBlock> life_;
  uint64_t id_;
  bool destroyPending_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as a pointer does
  Ref(T* p) : life_(p ? static_cast<const Object*>(p)->Life() : nullptr) {}  // NOLINT
  Ref(T& r) : Ref(&r) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const {
    return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() { life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
