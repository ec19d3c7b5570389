#include "engine/math/rounding.h"

#include <cmath>
#include <limits>

namespace Engine::Math {

namespace {

// `value` is already integral here; only its range and NaN need care.
int SaturateToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());  // -2^31, exact
  if (value <= kLowest) return std::numeric_limits<int>::min();
  if (value >= -kLowest) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

float RoundHalfEven(float value) {
  if (!std::isfinite(value)) return value;
  const float below = std::floor(value);
  // Exact for every float: below and value share an exponent range where the fraction fits.
  const float fraction = value - below;
  if (fraction > 0.5f) return below + 1.0f;
  if (fraction < 0.5f) return below;
  return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int RoundToInt(float value) { return SaturateToInt(RoundHalfEven(value)); }
int TruncToInt(float value) { return SaturateToInt(std::trunc(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

}  // namespace Engine::Math
