#include "core/save/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A map grows past the size its flat index serves, and shrinks again: every lookup, the order
// and the references held before must come through both indexes and the change between them.
TEST(OrderedMap, KeepsOrderLookupsAndReferencesAcrossBothIndexes) {
  using Map = Vessaro::OrderedMap<std::string, int>;
  Map map;
  const int count = static_cast<int>(Map::kFlatLimit) * 3;
  map.Set("first", -1);
  int& first = *map.Find("first");
  for (int i = 0; i < count; ++i) {
    map.Set("k" + std::to_string(i), i);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(i + 2));
    for (int j = 0; j <= i; ++j) ASSERT_EQ(*map.Find("k" + std::to_string(j)), j) << i;
    EXPECT_EQ(map.Find("k" + std::to_string(i + 1)), nullptr);
  }
  EXPECT_EQ(&first, map.Find("first"));
  map.Set("first", 7);
  EXPECT_EQ(first, 7);

  for (int i = 0; i < count; i += 2) EXPECT_TRUE(map.Erase("k" + std::to_string(i)));
  EXPECT_FALSE(map.Erase("k0"));
  std::vector<std::string> order;
  for (const auto& [key, value] : map) order.push_back(key);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count / 2 + 1));
  EXPECT_EQ(order.front(), "first");
  for (int i = 1; i < count; i += 2) {
    EXPECT_EQ(order[static_cast<std::size_t>(i / 2 + 1)], "k" + std::to_string(i));
    EXPECT_TRUE(map.Contains("k" + std::to_string(i)));
    EXPECT_FALSE(map.Contains("k" + std::to_string(i - 1)));
  }

  Map small;
  small.Set("a", 1);
  small.Set("b", 2);
  EXPECT_TRUE(small.Erase("a"));
  EXPECT_EQ(small.Find("a"), nullptr);
  EXPECT_EQ(*small.Find("b"), 2);
  Map moved = std::move(small);
  EXPECT_EQ(*moved.Find("b"), 2);
  EXPECT_TRUE(small.empty());
  EXPECT_EQ(small.Find("b"), nullptr);
  small = moved;
  EXPECT_EQ(*small.Find("b"), 2);
  EXPECT_NE(small.Find("b"), moved.Find("b"));
}

// One remembered lookup asked in turn for keys short and long, keys that differ only in their
// last character and keys that begin another: each answer must be the plain search's, and a
// key the map lacks must not read as the one remembered before.
TEST(OrderedMap, RememberedLookupAnswersAsThePlainSearch) {
  using Map = Vessaro::OrderedMap<std::string, int>;
  const std::string longer(40, 'x');
  // Neighbours of one length, a short key after a long one and the same short key again.
  const std::vector<std::string> keys = {"u1",
                                         "u2",
                                         std::string(31, 'a'),
                                         std::string(30, 'a') + "b",
                                         std::string(32, 'a'),
                                         longer,
                                         "u1",
                                         longer + "y",
                                         longer + "z",
                                         std::string(31, 'a') + "b",
                                         "u",
                                         "u12",
                                         ""};
  Map map;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i % 3 != 2) map.Set(keys[i], static_cast<int>(i));
  }
  Vessaro::RecordCache<int> cache;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& key : keys) {
      EXPECT_EQ(map.Find(cache, key), map.Find(key)) << '"' << key << '"';
      // Asked again at once, from what it remembers.
      EXPECT_EQ(map.Find(cache, key), map.Find(key)) << '"' << key << '"';
    }
  }
  // A copy remembers what its original did.
  map.Find(cache, longer + "y");
  Vessaro::RecordCache<int> copy = cache;
  EXPECT_EQ(map.Find(copy, longer + "y"), map.Find(longer + "y"));
  EXPECT_EQ(map.Find(copy, longer + "z"), map.Find(longer + "z"));
  map.Set(longer, 5);
  map.Find(cache, longer);
  ASSERT_TRUE(map.Erase(longer));
  EXPECT_EQ(map.Find(cache, longer), nullptr);
  EXPECT_EQ(map.GetOrAdd(cache, longer, [] { return 99; }), 99);
  EXPECT_EQ(map.Find(cache, longer), map.Find(longer));
}

}  // namespace
