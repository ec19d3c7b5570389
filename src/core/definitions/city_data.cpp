/*
 * Binds the city fields to their schema names, sums the loot rows into totals per item and per
 * group, and fills the list that lookups of cities by id search.
 */
#include "core/definitions/city_data.h"

namespace Vessaro {

void CityData::Describe(Engine::Schema<CityData>& schema) {
  schema.Base<CraftData>()
      .Field("defenceWarriors", &CityData::defenceWarriors)
      .Field("BattleSceneName", &CityData::BattleSceneName)
      .Field("ColonySceneName", &CityData::ColonySceneName)
      .Field("owner", &CityData::owner)
      .Field("maxDefence", &CityData::maxDefence)
      .Field("loot_items", &CityData::loot_items)
      .Field("loot_items_groups", &CityData::loot_items_groups)
      .Field("CityDailySpendingLimit", &CityData::CityDailySpendingLimit)
      .Field("AbundantResources", &CityData::AbundantResources);
}

CityLootData CityData::GetCityLoot() const {
  CityLootData loot;
  for (const ItemSet& row : loot_items) {
    // Two rows of the same item with quantities 2 and 3 become one entry of 5.
    if (row.item) loot.items[row.item] += row.quantity;
  }
  for (const GroupSet& row : loot_items_groups) {
    if (row.group) loot.fillers[row.group] += row.quantity;
  }
  return loot;
}

// Fills CityData's own list; the clist of CraftData is a separate variable and stays untouched.
void CityData::Load(std::string_view folder) { clist = ReadDefinitionsOf<CityData>(folder); }

}  // namespace Vessaro
