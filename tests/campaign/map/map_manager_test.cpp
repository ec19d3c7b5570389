/*
 * Checks the rules that MapManager keeps on the saved state of cities: relationship, attack,
 * defence, owner, alliances and wars. A city's CityData supplies the starting values, and changes
 * go to its record in the current save, which a test may also write directly to set up a case.
 * Alliances and wars are held as lists of ids on both cities, so most cases look at a pair from
 * both ends. The last test needs no save and covers the loot summed by CityData itself.
 */
#include "campaign/map/map_manager.h"

#include <gtest/gtest.h>

#include "campaign/city_fixture.h"
#include "core/definitions/item_data.h"
#include "core/save/save_records.h"

namespace Vessaro {
namespace {

using Ids = std::vector<std::string>;

class MapManagerTest : public CityTest {};

TEST_F(MapManagerTest, UntouchedCityStartsFromItsDefinitionAndStoresTheOwner) {
  // The owner is just an id, so cairo need not exist as a city here.
  CityData* acre = City("acre", 70, "cairo");
  EXPECT_EQ(MapManager::GetCityRelationship(acre), 0);
  EXPECT_EQ(MapManager::GetCityDefence(acre), 70);
  EXPECT_EQ(MapManager::GetCityAttack(acre), 70);
  EXPECT_TRUE(MapManager::GetAlly(acre).empty());
  EXPECT_TRUE(MapManager::GetWaring(acre).empty());
  EXPECT_FALSE(SaveData::Get()->GetCity("acre").owner) << "nothing stored before it is asked";
  EXPECT_EQ(MapManager::GetCityOwner(acre), "cairo");
  EXPECT_EQ(SaveData::Get()->GetCity("acre").owner, std::optional<std::string>("cairo"));
}

TEST_F(MapManagerTest, RelationshipAndAttackStayInRange) {
  CityData* acre = City("acre");
  struct Case {
    int start, add, expected;
  };
  // Sums past either end stop at 100 or -100: 90 + 30 gives 120 and is held to 100. The lowest int
  // is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  for (Case c : {Case{90, 30, 100}, Case{0, -250, -100}, Case{-100, 2147483647, 100},
                 Case{100, -2147483647 - 1, -100}, Case{10, -5, 5}}) {
    // The start value is written straight into the record, so a case does not depend on the one
    // before it.
    MapManager::Record(acre).relationshipWithPlayer = c.start;
    MapManager::AddCityRelationship(acre, c.add);
    EXPECT_EQ(MapManager::GetCityRelationship(acre), c.expected) << c.start << " + " << c.add;
  }
  MapManager::AddCityAttack(acre, -500);
  EXPECT_EQ(MapManager::GetCityAttack(acre), 0);
}

TEST_F(MapManagerTest, DefenceBelowZeroHandsTheCityToTheSourcesOwnerOnlyWithASource) {
  CityData* acre = City("acre");
  CityData* cairo = City("cairo", 100, "bagdad");
  MapManager::Record(acre).defence = 20;
  // 20 - 30 would be -10. It is stored as 0, and without a source there is nobody to hand the city
  // to.
  MapManager::AddCityDefence(acre, -30);
  EXPECT_EQ(MapManager::GetCityDefence(acre), 0);
  EXPECT_EQ(MapManager::GetCityOwner(acre), "acre");

  MapManager::Record(acre).defence = 20;
  MapManager::AddCityDefence(acre, -20, cairo);
  EXPECT_EQ(MapManager::GetCityOwner(acre), "acre") << "exactly 0 does not take the city";
  MapManager::AddCityDefence(acre, -1, cairo);
  EXPECT_EQ(MapManager::GetCityDefence(acre), 0);
  EXPECT_EQ(MapManager::GetCityOwner(acre), "bagdad") << "the owner of the source, not the source";
}

TEST_F(MapManagerTest, AlliancesAreWrittenOnBothSidesOnce) {
  CityData* a = City("a");
  CityData* b = City("b");
  MapManager::AddAlly(a, b);
  // The same alliance declared from the other side must not add a second entry to either list.
  MapManager::AddAlly(b, a);
  EXPECT_EQ(MapManager::GetAlly(a), Ids{"b"});
  EXPECT_EQ(MapManager::GetAlly(b), Ids{"a"});
  MapManager::BreakAlly(b, a);
  EXPECT_TRUE(MapManager::GetAlly(a).empty());
  EXPECT_TRUE(MapManager::GetAlly(b).empty());
}

TEST_F(MapManagerTest, WarEndsTheAllianceAndDrawsInAlliesOneLevelDeep) {
  CityData* a = City("a");
  CityData* b = City("b");
  CityData* c = City("c");  // a's ally, also allied with b: stays out
  CityData* d = City("d");  // a's ally: joins against b
  CityData* e = City("e");  // b's ally: joins against a
  CityData* f = City("f");  // d's ally: too far to be drawn in
  // The alliances have to stand before the war is declared, since AddWar looks at them at that
  // moment to decide who joins.
  MapManager::AddAlly(a, b);
  MapManager::AddAlly(a, c);
  MapManager::AddAlly(c, b);
  MapManager::AddAlly(a, d);
  MapManager::AddAlly(b, e);
  MapManager::AddAlly(d, f);

  MapManager::AddWar(a, b);
  EXPECT_FALSE(MapManager::IsAlly(a, b));
  // The declared enemy comes first in the list, followed by the ally drawn in on its side.
  EXPECT_EQ(MapManager::GetWaring(a), (Ids{"b", "e"}));
  EXPECT_EQ(MapManager::GetWaring(b), (Ids{"a", "d"}));
  EXPECT_FALSE(MapManager::IsWaring(c, b));
  EXPECT_TRUE(MapManager::IsWaring(d, b));
  EXPECT_TRUE(MapManager::IsWaring(e, a));
  EXPECT_TRUE(MapManager::GetWaring(f).empty());

  // Peace works with the cities named in the other order, and ends this one war only.
  MapManager::StopWar(b, a);
  EXPECT_FALSE(MapManager::IsWaring(a, b));
  EXPECT_TRUE(MapManager::IsWaring(d, b)) << "allies drawn in stay at war";
  EXPECT_TRUE(MapManager::IsWaring(e, a));
}

TEST_F(MapManagerTest, WarWearsTheStrongerSidesOnceAndNeverTheHomeCitys) {
  CityData* a = City("a");
  CityData* b = City("b");
  MapManager::Record(a).defence = 90;
  MapManager::Record(b).defence = 80;
  MapManager::AddWar(a, b);
  // 90 is above four fifths of the full 100, so the declaration costs 2 points and leaves 88.
  EXPECT_EQ(MapManager::GetCityDefence(a), 88);
  EXPECT_EQ(MapManager::GetCityDefence(b), 80) << "80 is not above four fifths of 100";
  MapManager::AddWar(a, b);
  MapManager::AddWar(b, a);
  EXPECT_EQ(MapManager::GetCityDefence(a), 88) << "a second declaration changes nothing";
  EXPECT_EQ(MapManager::GetWaring(a), Ids{"b"});

  CityData* home = City("home");
  CityData* c = City("c");
  // Until now there was no home city. Both cities below start at 100, well above the limit of 80,
  // so a loss would show if the rule applied to them.
  ArmyManager::SetOriginCity(home);
  MapManager::AddWar(home, c);
  EXPECT_EQ(MapManager::GetCityDefence(home), 100);
  EXPECT_EQ(MapManager::GetCityDefence(c), 100) << "no side loses when the home city declares";
}

TEST(CityDataTest, BattleSceneAndSummedLoot) {
  CityData city;
  EXPECT_EQ(city.GetBattleScene(), "Battle_Desert03Mobile");
  ItemData wheat, iron;
  GroupData food;
  // Rows of the same item are added up, 3 + 4 = 7 for wheat, and rows without an item are dropped.
  // Wheat keeps the place of its first row, ahead of iron.
  city.loot_items = {{&wheat, 3}, {nullptr, 9}, {&iron, 1}, {&wheat, 4}};
  city.loot_items_groups = {{&food, 2}, {nullptr, 5}};
  CityLootData loot = city.GetCityLoot();
  ASSERT_EQ(loot.items.size(), 2u);
  EXPECT_EQ(loot.items.begin()->first, &wheat);
  EXPECT_EQ(loot.items.begin()->second, 7);
  EXPECT_EQ(*loot.items.Find(&iron), 1);
  ASSERT_EQ(loot.fillers.size(), 1u);
  EXPECT_EQ(*loot.fillers.Find(&food), 2);
}

}  // namespace
}  // namespace Vessaro
