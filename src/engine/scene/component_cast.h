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
    Entry* set = Table() + Set(type) * kWays;
    const Entry* entry = set[0].type == type ? &set[0] : set[1].type == type ? &set[1] : nullptr;
    if (!entry) {
      // The newest answer goes first; the older one of the set moves behind it.
      T* cast = dynamic_cast<T*>(component);
      set[1] = set[0];
      set[0].type = type;
      set[0].offset =
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
               : kFails;
      return cast;
    }
    if (entry->offset == kFails) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry->offset);
  }

 private:
  static constexpr std::ptrdiff_t kFails = std::numeric_limits<std::ptrdiff_t>::min();
  // Two answers per set, so that the types of one object rarely push each other out.
  static constexpr std::size_t kSets = 32;
  static constexpr std::size_t kWays = 2;

  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kFails;
  };

  static std::size_t Set(const std::type_info* type) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 59);  // top 5 bits: 0..31
  }

  static Entry* Table() {
    thread_local Entry table[kSets * kWays];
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
