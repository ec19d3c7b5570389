#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace Engine {

class Object;

namespace detail {

/// One entry of the table every handle reads: the object that holds the slot now, and how many
/// objects held it before. A handle keeps the slot and the count it was made with, so it reads as
/// null once its object is gone, even when another object holds the slot by then.
///
/// Both share one word, so that the table of a crowd of thousands stays small enough to be kept
/// near the processor: an object's address is a multiple of 8 below 2^47, which leaves its lowest
/// 20 bits to the count. A slot whose count is used up is never handed out again.
class Slot {
 public:
  static constexpr int kGenerationBits = 20;
  static constexpr std::uint32_t kLastGeneration = (std::uint32_t{1} << kGenerationBits) - 1;

  Object* target() const {
    return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(word_ >> kGenerationBits) << 3);
  }
  std::uint32_t generation() const { return static_cast<std::uint32_t>(word_ & kLastGeneration); }

  /// The target, if the slot's count is still `generation`.
  Object* TargetIf(std::uint32_t generation) const {
    return this->generation() == generation ? target() : nullptr;
  }

  void Set(Object* target, std::uint32_t generation) {
    const auto address = reinterpret_cast<std::uintptr_t>(target);
    word_ = (static_cast<std::uint64_t>(address >> 3) << kGenerationBits) | generation;
  }

  /// Whether an object at this address can be held by a slot.
  static bool Fits(const void* target) {
    const auto address = reinterpret_cast<std::uintptr_t>(target);
    return (address & 7) == 0 && (static_cast<std::uint64_t>(address) >> 47) == 0;
  }

 private:
  std::uint64_t word_ = 0;
};

/// The table itself; slot 0 is never handed out and stands for "no object". Objects are made and
/// destroyed on the main thread only.
inline Slot* slots = nullptr;

std::uint32_t TakeSlot(Object* target);
void FreeSlot(std::uint32_t slot);

}  // namespace detail

/// Base of everything a handle can point at: scene objects, components and loaded assets.
///
/// Objects come from pools of their own, one for each size: a frame walks the components of one
/// kind after another, and those of a kind, made one after another, then lie side by side.
class Object {
 public:
  Object() : slot_(detail::TakeSlot(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { detail::FreeSlot(slot_); }

  // The pair of this one is the sized delete below: a block's size says which pool it goes to.
  static void* operator new(std::size_t size);  // NOLINT(misc-new-delete-overloads)
  static void operator delete(void* memory, std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* memory, std::align_val_t align) {
    ::operator delete(memory, align);
  }

 protected:
  /// Makes every handle read as null before the object is actually freed (for deferred teardown).
  void Orphan() {
    detail::FreeSlot(slot_);
    slot_ = 0;
  }

 private:
  template <typename T>
  friend class Handle;

  std::uint32_t slot_;
};

/// A weak reference that reads as null once its target is destroyed. Whatever is kept past the
/// current call is held this way; a raw pointer is only ever borrowed.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (!target) return;
    slot_ = static_cast<const Object*>(target)->slot_;
    generation_ = detail::slots[slot_].generation();
  }
  template <typename U>
  requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    if (slot_ == 0) return nullptr;
    return static_cast<T*>(detail::slots[slot_].TargetIf(generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    slot_ = 0;
    generation_ = 0;
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
