#pragma once

#include <memory>

namespace Engine {

class Object;

namespace detail {
/// Shared between an object and every handle to it; the target is cleared when the object dies.
struct Life {
  Object* target = nullptr;
};
}  // namespace detail

/// Base of everything a handle can point at: scene objects, components and loaded assets.
class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->target = nullptr; }

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  /// Makes every handle read as null before the object is actually freed (for deferred teardown).
  void Orphan() { life_->target = nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
};

/// A weak reference that reads as null once its target is destroyed. Whatever is kept past the
/// current call is held this way; a raw pointer is only ever borrowed.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) life_ = static_cast<const Object*>(target)->life();
  }
  template <typename U>
  requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    if (!life_ || !life_->target) return nullptr;
    return static_cast<T*>(life_->target);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() { life_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
};

/// True while the object behind the pointer lives; for a handle, test the handle itself.
inline bool IsAlive(const std::weak_ptr<detail::Life>& life) {
  auto locked = life.lock();
  return locked && locked->target;
}

}  // namespace Engine
