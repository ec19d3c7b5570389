/*
 * Checks four float-to-int conversions against one shared table, so that a value's four results
 * stand side by side, then the half-even rounding that stays in float. Out-of-range input is
 * expected to clamp to the int limits and NaN to give 0.
 */
#include "engine/math/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const float kNaN = std::nanf("");

struct Case {
  float value;
  int round, trunc, floor, ceil;
};

TEST(Rounding, EachRuleOverTheSameValues) {
  // Ties go to the even neighbour: 1.5 and 2.5 both round to 2. 8388609 is 2^23 + 1, where adding
  // 0.5 before truncating would itself round up to 8388610.
  const Case cases[] = {
      {0.5f, 0, 0, 0, 1},
      {1.5f, 2, 1, 1, 2},
      {2.5f, 2, 2, 2, 3},
      {3.5f, 4, 3, 3, 4},
      {-0.5f, 0, 0, -1, 0},
      {-1.5f, -2, -1, -2, -1},
      {-2.5f, -2, -2, -3, -2},
      {2.4999f, 2, 2, 2, 3},
      {2.5001f, 3, 2, 2, 3},
      {-2.9f, -3, -2, -3, -2},
      {7.0f, 7, 7, 7, 7},
      {8388609.0f, 8388609, 8388609, 8388609, 8388609},
      {3e9f, kMax, kMax, kMax, kMax},
      {-3e9f, kMin, kMin, kMin, kMin},
      {-2147483648.0f, kMin, kMin, kMin, kMin},
      {2147483648.0f, kMax, kMax, kMax, kMax},
      {kNaN, 0, 0, 0, 0},
      {std::numeric_limits<float>::infinity(), kMax, kMax, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Engine::Math::RoundToInt(c.value), c.round);
    EXPECT_EQ(Engine::Math::TruncToInt(c.value), c.trunc);
    EXPECT_EQ(Engine::Math::FloorToInt(c.value), c.floor);
    EXPECT_EQ(Engine::Math::CeilToInt(c.value), c.ceil);
  }
}

TEST(Rounding, HalfEvenKeptAsFloat) {
  EXPECT_EQ(Engine::Math::RoundHalfEven(12.5f), 12.0f);
  EXPECT_EQ(Engine::Math::RoundHalfEven(-13.5f), -14.0f);
  // Far beyond int, so a detour through int would clamp it.
  EXPECT_EQ(Engine::Math::RoundHalfEven(1e20f), 1e20f);
  EXPECT_TRUE(std::isnan(Engine::Math::RoundHalfEven(kNaN)));
}

}  // namespace
