#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class CraftData;
class GroupData;
class ItemData;
class VessaroData;
struct TechSet;

/// What workshops, resource nodes, zones, trade buildings, research and spawners ask of the
/// objects beside them: selection, interaction, construction, placement, the colony stock, the
/// units and the trading screens. Each of those parts fills its entries where it is registered;
/// an entry left empty gives the neutral answer (nothing done, nothing found, no such sibling).
struct EconomyLinks {
  // Sibling behaviours of a world object.
  /// True when the object has no building behaviour or its building is finished.
  std::function<bool(const Engine::SceneObject&)> is_built;
  /// The use range of the object's interaction target; 0 without one.
  std::function<float(const Engine::SceneObject&)> use_range;
  /// How many colonists work on the object's interaction target.
  std::function<int(const Engine::SceneObject&)> count_working_on;
  /// The colonists working on the object's interaction target.
  std::function<std::vector<Engine::SceneObject*>(const Engine::SceneObject&)> working_on;
  /// The interaction target of the object takes no more users.
  std::function<bool(const Engine::SceneObject&)> is_interact_full;
  /// Removes a world object through its selection (dies through its hit points when it has them).
  std::function<void(Engine::SceneObject&, float delay, bool construct)> kill;
  /// Lets the object be selected on its own, or not.
  std::function<void(Engine::SceneObject&, bool)> set_selection_active;
  /// The object is selected.
  std::function<bool(const Engine::SceneObject&)> is_selected;
  /// Selects the object.
  std::function<void(Engine::SceneObject&)> select;
  /// The object carries a character (a colonist, soldier, enemy or other figure).
  std::function<bool(const Engine::SceneObject&)> is_character;
  /// The object's selection carries the tag (false without a selection or for no tag).
  std::function<bool(const Engine::SceneObject&, const GroupData*)> has_group;
  /// Shows or hides the object's outline.
  std::function<void(Engine::SceneObject&, bool)> set_outline;
  /// The object is a placement ghost still following the pointer.
  std::function<bool(const Engine::SceneObject&)> is_build_mode;
  /// Calls back when the object's placement ghost is put down; nothing when it has no ghost.
  std::function<void(Engine::SceneObject&, std::function<void()>)> on_build;
  /// Starts placing the object as a ghost.
  std::function<void(Engine::SceneObject&)> start_build;
  /// Calls back when the object's selection removes it.
  std::function<void(Engine::SceneObject&, std::function<void()>)> on_remove;

  // The colony stock and other stores.
  /// The colony stock holds the definition's cost `times` over.
  std::function<bool(const CraftData&, int times)> has_craft_cost;
  /// The colony stock pays the definition's cost `times` over.
  std::function<void(const CraftData&, int times)> pay_craft_cost;
  /// Adds items to the object's own store (the colony stock when it is global).
  std::function<void(Engine::SceneObject&, const ItemData&, int quantity)> add_to_inventory;

  // The population and the units.
  /// The colony's population has reached its housing capacity.
  std::function<bool()> is_population_capped;
  /// Creates a world object, a colonist, a soldier or another character of the definition.
  std::function<Engine::SceneObject*(VessaroData&, const glm::vec3&, const glm::quat&)> create;
  /// The same in the rotation its template has.
  std::function<Engine::SceneObject*(VessaroData&, const glm::vec3&)> create_at;
  /// The character object has an item of the tag equipped.
  std::function<bool(const Engine::SceneObject&, const GroupData*)> has_equip;
  /// Adds an amount to one colony attribute of every colonist (happiness here).
  std::function<void(float happiness)> add_happiness_to_colonists;
  /// World objects made from the definition within the radius of the point.
  std::function<int(const VessaroData&, const glm::vec3&, float radius)> count_objects_in_radius;

  // Scene-wide lists that other parts keep.
  /// The live objects that can be selected.
  std::function<std::vector<Engine::SceneObject*>()> selectables;
  /// The live world item stacks, with their definitions.
  std::function<std::vector<std::pair<Engine::SceneObject*, const ItemData*>>()> item_stacks;
  /// The live damageable objects that can be attacked and are no allies.
  std::function<std::vector<Engine::SceneObject*>()> attackable_destructibles;

  // The trading screens.
  std::function<void(Engine::SceneObject& building, Engine::SceneObject* character)> show_shop;
  std::function<void()> hide_shop;
  std::function<void(Engine::SceneObject& building, Engine::SceneObject* character)> show_exchange;
  std::function<void()> hide_exchange;
  std::function<void(Engine::SceneObject& building, Engine::SceneObject* character)> show_buy_tech;
  std::function<void()> hide_buy_tech;
  /// The research screen's current random offers (its own list, shared); null without a screen.
  std::function<std::vector<TechSet>*()> random_techs;

  static EconomyLinks& Get();
};

}  // namespace Vessaro
