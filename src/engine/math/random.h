#pragma once

#include <cstdint>

namespace Engine {

/// A seedable source of random numbers whose draws depend only on the seed, on every platform.
///
/// The game shares one source (`Shared()`); the world generator reseeds it, and every other draw
/// continues from the last reseeding.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) { Seed(seed); }

  /// The process-wide source.
  static Random& Shared();

  void Seed(std::uint32_t seed);

  /// An integer from `a` towards `b`, never `b` itself: [a, b) when a < b, (b, a] when a > b, and
  /// `a` when both are equal. The whole int range is allowed.
  int Range(int a, int b);
  /// A float between `a` and `b`, both included, in either order.
  float Range(float a, float b);
  /// A float in [0, 1], both included.
  float Value();

  /// The next raw 32 bits.
  std::uint32_t Next();

 private:
  /// An unbiased integer in [0, bound), bound > 0.
  std::uint32_t Below(std::uint32_t bound);

  std::uint32_t state_[4];
};

}  // namespace Engine
