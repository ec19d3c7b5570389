#pragma once

#include <cstdint>

namespace Vessaro {

/// The needs of colonists and soldiers; the keys of the need values kept in the save.
enum class AttributeType : std::int32_t {
  None = 0,
  Health = 2,
  Energy = 3,
  Happiness = 4,
  Hunger = 6,
  Thirst = 8,
  Heat = 10,
};

}  // namespace Vessaro
