/*
 * Holds PositionIndex, a grid over the positions of a list, to the answers of a plain walk over
 * that list. The walks written here settle what is right, including ties, the edge of the range
 * and the order of results. A table of named cases and a random field compare the two, and a last
 * test checks when an index may be found through Current.
 */
#include "world/objects/position_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Vessaro {
namespace {

struct Spot {
  std::string name;
  glm::vec3 at;
  // Open by default, so the cases spell it out for closed spots alone.
  bool open = true;
};

glm::vec3 At(const Spot& spot) { return spot.at; }
bool Open(const Spot& spot) { return spot.open; }

// The pointers lead into the caller's vector, which must outlive them and must not grow meanwhile.
// Their order is the list order that settles ties.
std::vector<Spot*> Members(std::vector<Spot>& spots) {
  std::vector<Spot*> members;
  members.reserve(spots.size());
  for (Spot& spot : spots) members.push_back(&spot);
  return members;
}

// The walks that the index stands in for: the whole list, in order, nearest strictly within
// range, a later member winning only when strictly nearer.
Spot* PlainNearest(const std::vector<Spot*>& members, const glm::vec3& pos, float range) {
  Spot* best = nullptr;
  for (Spot* spot : members) {
    const float distance = glm::distance(pos, spot->at);
    // A distance equal to the range fails this test. As the range shrinks to the best distance so
    // far, a later spot at the same distance fails too, and the earlier one is kept.
    if (!(distance < range) || !Open(*spot)) continue;
    range = distance;
    best = spot;
  }
  return best;
}

// Keeps closed spots as well and returns them in list order, so Within has to match in order and
// not just in content.
std::vector<Spot*> PlainWithin(const std::vector<Spot*>& members, const glm::vec3& pos,
                               float range) {
  std::vector<Spot*> found;
  for (Spot* spot : members) {
    if (glm::distance(pos, spot->at) < range) found.push_back(spot);
  }
  return found;
}

// Gives a missing result a name, so that it can be compared with the table and printed.
std::string NameOf(const Spot* spot) { return spot ? spot->name : "none"; }

struct Case {
  const char* what;
  std::vector<Spot> spots;
  glm::vec3 from;
  float range;
  const char* nearest;
};

TEST(PositionIndex, ChoosesAsTheWalkOverTheWholeListDoes) {
  // Height example: "above" is 3 away on the ground, but 50 up makes it about 50.1, so "beside" at
  // 20 wins.
  const std::vector<Case> cases = {
      {"the nearest open one", {{"far", {30, 0, 0}}, {"near", {5, 0, 0}}}, {0, 0, 0}, 100, "near"},
      {"a nearer closed one is passed over",
       {{"closed", {1, 0, 0}, false}, {"open", {9, 0, 0}}},
       {0, 0, 0},
       100,
       "open"},
      {"ties go to the earlier listed, whatever its cell",
       {{"east", {40, 0, 0}}, {"west", {-40, 0, 0}}, {"north", {0, 0, 40}}},
       {0, 0, 0},
       100,
       "east"},
      {"a tie behind a closed one goes to the next listed",
       {{"closed", {0, 0, -7}, false}, {"second", {7, 0, 0}}, {"third", {-7, 0, 0}}},
       {0, 0, 0},
       100,
       "second"},
      {"exactly at the range is out", {{"edge", {100, 0, 0}}}, {0, 0, 0}, 100, "none"},
      {"height counts in the distance",
       {{"above", {3, 50, 0}}, {"beside", {20, 0, 0}}},
       {0, 0, 0},
       100,
       "beside"},
      {"across a cell border",
       {{"other cell", {16.5f, 0, 0}}, {"same cell", {1, 0, 18}}},
       {15.5f, 0, 1},
       100,
       "other cell"},
      {"a far outlier coarsens the grid",
       {{"outlier", {90000, 0, 90000}}, {"a", {2, 0, 2}}, {"b", {1, 0, 1}}},
       {0, 0, 0},
       100,
       "b"},
      {"searched from outside the grid", {{"only", {0, 0, 0}}}, {-60, 0, -60}, 100, "only"},
      {"nothing open", {{"shut", {1, 0, 1}, false}}, {0, 0, 0}, 100, "none"},
      {"nothing at all", {}, {0, 0, 0}, 100, "none"},
  };
  // A copy, because Members needs spots it can point to without const. The members and the index
  // refer to this copy and end with it.
  for (Case test : cases) {
    const std::vector<Spot*> members = Members(test.spots);
    const PositionIndex<Spot> index(members, At);
    EXPECT_EQ(NameOf(index.Nearest(test.from, test.range, Open)), test.nearest) << test.what;
    // Compares with the walk too, so a wrong entry in the table cannot hide a difference between
    // the two searches.
    EXPECT_EQ(index.Nearest(test.from, test.range, Open),
              PlainNearest(members, test.from, test.range))
        << test.what;
    EXPECT_EQ(index.Within(test.from, test.range), PlainWithin(members, test.from, test.range))
        << test.what;
  }
}

TEST(PositionIndex, ManySearchesOverAGridOfTiesAgreeWithTheWalk) {
  // Whole-unit positions on a small field make equal distances common.
  std::mt19937 random(12);
  // The generator has a fixed seed, so a failure comes back on the next run of the same build.
  std::uniform_int_distribution<int> coordinate(-150, 150);
  std::uniform_int_distribution<int> height(0, 3);
  std::vector<Spot> spots;
  spots.reserve(600);
  for (int i = 0; i < 600; ++i) {
    // The remainder test closes about one spot in three.
    spots.push_back({std::to_string(i),
                     glm::vec3(coordinate(random), height(random), coordinate(random)),
                     random() % 3 != 0});
  }
  const std::vector<Spot*> members = Members(spots);
  const PositionIndex<Spot> index(members, At);
  std::uniform_real_distribution<float> range(0, 120);
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 from(coordinate(random), 0, coordinate(random));
    // Every fourth reach is cut to a whole number, to hit distances exactly. A spot 3 and 4 units
    // off at equal height is exactly 5 away and must be left out at reach 5.
    const float reach =
        i % 4 == 0 ? static_cast<float>(static_cast<int>(range(random))) : range(random);
    ASSERT_EQ(NameOf(index.Nearest(from, reach, Open)), NameOf(PlainNearest(members, from, reach)))
        << "from " << from.x << ", " << from.z << " within " << reach;
    ASSERT_EQ(index.Within(from, reach), PlainWithin(members, from, reach));
  }
}

TEST(PositionIndex, IsAskedOnlyWhileOpenAndWhileItsListIsUnchanged) {
  std::vector<Spot> spots = {{"a", {1, 0, 0}}};
  const std::vector<Spot*> members = Members(spots);
  std::size_t changes = 0;
  EXPECT_EQ(PositionIndex<Spot>::Current(), nullptr);
  {
    // The third argument reports how often the list has changed. Once that count moves on, the
    // index no longer stands for the list and Current stops offering it.
    const PositionIndex<Spot> outer(members, At, [&] { return changes; });
    EXPECT_EQ(PositionIndex<Spot>::Current(), &outer);
    {
      // The innermost index is the current one, and the outer one takes over again when this scope
      // ends.
      const PositionIndex<Spot> inner(members, At);
      EXPECT_EQ(PositionIndex<Spot>::Current(), &inner);
    }
    EXPECT_EQ(PositionIndex<Spot>::Current(), &outer);
    ++changes;
    EXPECT_EQ(PositionIndex<Spot>::Current(), nullptr) << "a member joined or left since";
  }
  EXPECT_EQ(PositionIndex<Spot>::Current(), nullptr);
}

}  // namespace
}  // namespace Vessaro
