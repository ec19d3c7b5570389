#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"

namespace Engine {
class Object;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

class CityData;
class GroupData;
class ItemData;
class TradeBuilding;

/// What the trading screens ask of the category tabs, the world map and the army, which other
/// parts of the game provide. An entry left empty gives the plain answer noted beside it, so the
/// screens run in a scene without that part.
struct TradeLinks {
  // The category tabs of a tab group.
  /// Calls back with the tab's filter group whenever a tab of the group is clicked; nothing
  /// when empty.
  std::function<void(std::string_view tab_group, const Engine::Object* owner,
                     std::function<void(GroupData* filter_group)>)>
      subscribe_tabs;
  /// Lights the tabs of the group that stand for the filter; nothing when empty.
  std::function<void(std::string_view tab_group, const GroupData* filter)> select_tab;

  // The world map.
  /// The owner id of a city; empty: the saved owner, else the definition's.
  std::function<std::string(const CityData*)> city_owner;
  /// A city's relationship with the player; empty: the saved value.
  std::function<int(const CityData*)> city_relationship;
  /// The player's home city; empty: the city named by the loaded save.
  std::function<CityData*()> origin_city;

  // The army.
  /// The soldier goods a barracks offers whose requirements are met, in stored order.
  std::function<std::vector<ItemSet>(TradeBuilding& barrack)> barrack_items;
  std::function<int(TradeBuilding& barrack, const ItemData*)> barrack_count;
  std::function<void(TradeBuilding& barrack, const ItemData*, int quantity)> barrack_add;
  /// True while the scene has an army stock.
  std::function<bool()> has_army;
  std::function<std::vector<ItemSet>()> army_items;
  std::function<int()> army_count;
  std::function<void(const ItemData*, int quantity)> army_add;
  /// The soldier population the completed barracks buildings allow.
  std::function<int()> soldier_cap;
  /// A soldier kind shares the good's id; a recruit of a good without one is refused.
  std::function<bool(const ItemData*)> has_soldier_kind;
  std::function<void(ItemData*, const glm::vec3& pos, const glm::quat& rot)> create_soldier;
  /// The barracks' own close; empty: the game runs again and the recruiting screen hides.
  std::function<void(TradeBuilding& barrack)> close_barrack;

  static TradeLinks& Get();
  /// Fills every entry from the tabs, the world map, the army and the barracks of the game.
  static void Wire();

  std::string CityOwner(const CityData* city) const;
  int CityRelationship(const CityData* city) const;
  CityData* OriginCity() const;
};

}  // namespace Vessaro
