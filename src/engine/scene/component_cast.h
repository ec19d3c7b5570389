#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/component.h"

namespace Engine {

namespace detail {

/// A component cast to T, as dynamic_cast answers it, remembered per dynamic type: the cast from
/// a type to T always fails or always moves the pointer by the same amount, so each type pays the
/// full cast (and its walk over the names of the class tree) once per thread, not at every
/// sibling lookup. Each thread keeps its own small table per T.
template <typename T>
class ComponentCast {
 public:
  static T* From(Component* component) {
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    Entry& entry = Table()[Slot(type)];
    if (entry.type != type) {
      T* cast = dynamic_cast<T*>(component);
      entry.type = type;
      entry.offset =
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
               : kFails;
      return cast;
    }
    if (entry.offset == kFails) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset);
  }

 private:
  static constexpr std::ptrdiff_t kFails = std::numeric_limits<std::ptrdiff_t>::min();
  static constexpr std::size_t kSlots = 32;

  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kFails;
  };

  static std::size_t Slot(const std::type_info* type) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 59);  // top 5 bits: 0..31
  }

  static Entry* Table() {
    thread_local Entry table[kSlots];
    return table;
  }
};

}  // namespace detail

/// The component as a T, or null: the same answer as dynamic_cast, faster when asked again.
template <typename T>
T* ComponentAs(Component* component) {
  using Target = std::remove_const_t<T>;
  return detail::ComponentCast<Target>::From(component);
}

}  // namespace Engine
