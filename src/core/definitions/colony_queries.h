#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class ConstructionData;
class Selectable;
class SoldierData;
class GroupData;
class ItemData;
class TechData;

/// What the definitions ask of the running colony: its stock, its research and its buildings.
/// The colony's own components fill these in when they start; unset, each answers "nothing".
struct ColonyQueries {
  /// The colony stock holds at least this many of the item.
  std::function<bool(const ItemData&, int)> stock_has_item;
  /// The colony stock holds at least this many items of the tag.
  std::function<bool(const GroupData&, int)> stock_has_group;
  /// How many of the item the colony stock's record holds.
  std::function<int(const ItemData&)> stock_count;
  std::function<bool(const TechData&)> tech_completed;
  /// Completed buildings of the kind, or of kinds that name it among their equivalents.
  std::function<int(const ConstructionData&)> count_constructions;
  /// The Chinese and English names of every living colonist.
  std::function<std::vector<std::pair<std::string, std::string>>()> living_colonist_names;
  /// The names of every living soldier.
  std::function<std::vector<std::string>()> living_soldier_names;
  /// The selection component's tag test of a world object (true also for a null tag).
  std::function<bool(const Selectable&, const GroupData*)> object_has_group;
  /// Gives a new soldier's object its kind's hit points, armor and tags.
  std::function<void(Engine::SceneObject&, const SoldierData&)> prepare_soldier;

  static ColonyQueries& Get();
};

}  // namespace Vessaro
