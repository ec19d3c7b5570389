/*
 * Pins the seeded generator: equal seeds repeat their draws, integer ranges leave out the second
 * bound, and float ranges stay within both bounds in either order. The seeds are fixed, so the
 * tests that take thousands of draws give the same result on every run.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameDraws) {
  Engine::Random a(42), b(42), c(43);
  std::vector<std::uint32_t> draws_a, draws_b, draws_c;
  for (int i = 0; i < 16; ++i) {
    draws_a.push_back(a.Next());
    draws_b.push_back(b.Next());
    draws_c.push_back(c.Next());
  }
  EXPECT_EQ(draws_a, draws_b);
  EXPECT_NE(draws_a, draws_c);

  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// The draws of seed 1 are part of what a saved world depends on: a change of the generator
// changes every generated colony, so it must be deliberate.
TEST(Random, DrawsAreStableAcrossBuilds) {
  Engine::Random random(1);
  std::vector<int> draws;
  draws.reserve(6);
  for (int i = 0; i < 6; ++i) draws.push_back(random.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{56, 75, 88, 49, 47, 98}));

  Engine::Random again(1);
  EXPECT_EQ(again.Next(), 2442144158u);
  // Value follows Next and so uses the second draw: 0.7539 fits the 75 in the list above, as
  // 2442144158 / 2^32, about 0.569, fits the 56. Swapping the two lines would break both.
  EXPECT_FLOAT_EQ(again.Value(), 0.7539289f);
}

TEST(Random, IntegerRangeNeverGivesTheUpperBound) {
  struct Case {
    int a, b;
    int lowest, highest;  // inclusive limits of what may come out
  };
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The first bound can come out and the second cannot, whichever is larger: 0 to 10 gives 0..9,
  // and 10 to 0 gives 1..10. Equal bounds give that bound. From kMin to kMax the width is 2^32 -
  // 1, which does not fit in an int.
  const Case cases[] = {
      {5, 5, 5, 5},
      {0, 1, 0, 0},
      {0, -1, 0, 0},
      {0, 10, 0, 9},
      {10, 0, 1, 10},
      {-3, 3, -3, 2},
      {kMin, kMax, kMin, kMax - 1},
      {kMax, kMin, kMin + 1, kMax},
      {kMax - 1, kMax, kMax - 1, kMax - 1},
  };
  Engine::Random random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.a, c.b);
      ASSERT_GE(value, c.lowest);
      ASSERT_LE(value, c.highest);
    }
  }
}

TEST(Random, IntegerRangeReachesEveryValueEvenly) {
  Engine::Random random(11);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 6)];
  // Each of the six values is expected 10000 times, give or take 1000.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 6.0, kDraws / 60.0);
}

TEST(Random, FloatRangeStaysInsideInEitherOrder) {
  Engine::Random random(5);
  constexpr float kHuge = std::numeric_limits<float>::max();
  for (int i = 0; i < 5000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    // Unlike the integer range, Value is allowed to reach its upper limit.
    ASSERT_LE(v, 1.0f);
    const float up = random.Range(-1.0f, 1.0f);
    ASSERT_GE(up, -1.0f);
    ASSERT_LE(up, 1.0f);
    const float down = random.Range(1.0f, -1.0f);
    ASSERT_GE(down, -1.0f);
    ASSERT_LE(down, 1.0f);
    // The width of this range is twice the largest float and overflows to infinity, so a plain low
    // + width * t would not stay finite.
    const float wide = random.Range(-kHuge, kHuge);
    ASSERT_TRUE(std::isfinite(wide));
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
