#include "engine/math/random.h"

namespace Engine {

namespace {

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Spreads one 32-bit seed over the generator's 128 bits of state, so that nearby seeds start far
// apart and no seed gives the all-zero state.
std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::Seed(std::uint32_t seed) {
  for (std::uint32_t& word : state_) word = SplitMix32(seed);
}

// xoshiro128**: small, fast and with no weak low bits.
std::uint32_t Random::Next() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

// Multiply-and-shift with rejection of the few values that would favour the low results.
std::uint32_t Random::Below(std::uint32_t bound) {
  std::uint64_t product = std::uint64_t{Next()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{Next()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // The span is computed in 64 bits: b - a overflows int for wide ranges.
  const std::int64_t span = std::int64_t{b} - std::int64_t{a};
  const auto step =
      static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span > 0 ? span : -span)));
  return static_cast<int>(span > 0 ? a + step : a - step);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
  const float t = Value();
  // Weighted sum rather than a + (b - a) * t: b - a overflows for the widest ranges.
  return a * (1.0f - t) + b * t;
}

}  // namespace Engine
