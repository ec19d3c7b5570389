#pragma once

#include "core/definitions/craft_data.h"

namespace Vessaro {

/// What a city offers as loot, summed over its rows: each map in the order its keys were first met.
struct CityLootData {
  OrderedMap<ItemData*, int> items;
  OrderedMap<GroupData*, int> fillers;
};

/// A city of the world map: its defenders, scenes, starting owner, defence, loot and market.
class CityData : public CraftData {
 public:
  std::vector<WarriorSet> defenceWarriors;
  std::string BattleSceneName = "Battle_Desert03";
  std::string ColonySceneName;
  std::string owner = " ";
  int maxDefence = 100;
  std::vector<ItemSet> loot_items;
  std::vector<GroupSet> loot_items_groups;
  int CityDailySpendingLimit = 3500;
  std::vector<ItemSet> AbundantResources;

  static void Describe(Engine::Schema<CityData>& schema);

  /// The scene in which the city is fought.
  std::string GetBattleScene() const { return BattleSceneName + "Mobile"; }
  /// The loot rows summed per item and per group; rows without one are skipped.
  CityLootData GetCityLoot() const;

  /// The loaded cities, in load order; it hides the craftable list of the base.
  static inline std::vector<CityData*> clist;
  static void Load(std::string_view folder);
  static CityData* Get(std::string_view id) { return FindById(clist, id); }
  static std::vector<CityData*>& GetAll() { return clist; }
};

}  // namespace Vessaro
