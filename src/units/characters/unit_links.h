#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class Character;
class Colonist;
class CraftData;
class GroupData;
class Interactable;
class Inventory;
class ItemData;
class Soldier;
class WorkBasic;

/// What the characters, actions and works ask of the colonists and soldiers and of the colony's
/// workplaces, resource nodes, zones and trading buildings, which live in other parts of the game.
/// Each of those fills its entries where it is registered; an entry left empty answers false,
/// null or 0 (or does nothing), so a scene without that part still runs.
struct UnitLinks {
  // Colonists.
  std::function<Colonist*(const Engine::SceneObject& object)> find_colonist;
  std::function<Soldier*(const Engine::SceneObject& object)> find_soldier;
  std::function<Character*(Colonist& colonist)> colonist_character;
  /// Every colonist in the order they were made, dead ones included.
  std::function<std::vector<Colonist*>()> colonists;
  /// Research, class and level bonuses of a colonist.
  std::function<float(Colonist& colonist, BonusType type, Interactable* target, CraftData* item)>
      colonist_bonus;
  std::function<void(Colonist& colonist, BonusType type, float amount, Interactable* target)>
      colonist_add_xp;
  std::function<bool(Colonist& colonist)> colonist_is_auto;
  /// Whether the colonist has needs at all; the need operations below assume it.
  std::function<bool(Colonist& colonist)> colonist_has_attributes;
  std::function<float(Colonist& colonist, AttributeType type)> colonist_attribute;
  std::function<float(Colonist& colonist, AttributeType type)> colonist_attribute_max;
  std::function<void(Colonist& colonist, AttributeType type, float value)> colonist_set_attribute;
  std::function<void(Colonist& colonist, AttributeType type, float value)> colonist_add_attribute;
  std::function<bool(Colonist& colonist)> colonist_any_depleted;
  std::function<void(Colonist& colonist, Inventory& stock, GroupData* group, AttributeType need)>
      colonist_use_item;
  std::function<WorkBasic*(Colonist& colonist)> colonist_work;
  std::function<Interactable*(Colonist& colonist)> colonist_work_target;
  std::function<void(Colonist& colonist, WorkBasic* work, Interactable* target)>
      colonist_start_work;
  std::function<void(Colonist& colonist)> colonist_stop_work;
  std::function<bool(Colonist& colonist, WorkBasic* work, Interactable* target)>
      colonist_can_do_work;
  /// Connects the manager's handlers to a colonist's work events; the returned call disconnects.
  std::function<std::function<void()>(Colonist& colonist,
                                      std::function<void(Colonist&, WorkBasic*)> on_start,
                                      std::function<void(Colonist&)> on_stop)>
      subscribe_work;

  // Soldiers.
  std::function<Character*(Soldier& soldier)> soldier_character;
  std::function<bool(Soldier& soldier)> soldier_has_attributes;
  std::function<float(Soldier& soldier, AttributeType type)> soldier_attribute;
  std::function<float(Soldier& soldier, AttributeType type)> soldier_attribute_max;
  std::function<void(Soldier& soldier, AttributeType type, float value)> soldier_set_attribute;
  std::function<Interactable*(Soldier& soldier)> soldier_work_target;

  // Workshops.
  std::function<bool(const Engine::SceneObject& object)> has_factory;
  std::function<bool(const Engine::SceneObject& object)> factory_can_produce;
  /// The workshop's selected product, or null.
  std::function<CraftData*(const Engine::SceneObject& object)> factory_product;
  std::function<bool(const Engine::SceneObject& object)> factory_has_requirements;
  /// Adds worker progress; answers the production speed that results.
  std::function<float(Engine::SceneObject& object, float amount)> factory_add_progress;
  std::function<Interactable*(const glm::vec3& pos, float range)> factory_nearest_unassigned;

  // Resource nodes.
  std::function<bool(const Engine::SceneObject& object)> has_gatherable;
  std::function<bool(const Engine::SceneObject& object, Character& character)> can_harvest;
  std::function<ItemData*(const Engine::SceneObject& object)> gatherable_item;
  /// One harvest draw of the node (its item or one from its loot list).
  std::function<ItemData*(Engine::SceneObject& object)> gatherable_harvest_item;
  std::function<float(const Engine::SceneObject& object)> gatherable_value;
  std::function<void(Engine::SceneObject& object, float delta)> gatherable_add_value;
  std::function<float(const Engine::SceneObject& object)> gatherable_speed;
  std::function<std::string(const Engine::SceneObject& object)> gatherable_anim;
  std::function<GroupData*(const Engine::SceneObject& object)> gatherable_tool;
  std::function<void(Engine::SceneObject& object)> gatherable_play_audio;
  std::function<Interactable*(const ItemData* item, const glm::vec3& pos, float range,
                              const Engine::SceneObject* skip)>
      gatherable_nearest_item;
  std::function<Interactable*(const GroupData* group, const glm::vec3& pos, float range)>
      gatherable_nearest_group;
  std::function<Interactable*(const glm::vec3& pos, float range)> gatherable_nearest_unassigned;
  std::function<bool(const Engine::SceneObject& object)> has_gather_building;

  // Harvest zones.
  std::function<bool(const Engine::SceneObject& object)> has_zone;
  std::function<bool(const Engine::SceneObject& object, Character& character)> zone_can_gather;
  std::function<Interactable*(const glm::vec3& pos, float range)> zone_nearest_unassigned;
  std::function<Interactable*(Engine::SceneObject& zone, const glm::vec3& pos, Character& who)>
      zone_nearest_item;
  std::function<Interactable*(Engine::SceneObject& zone, const glm::vec3& pos, Character& who)>
      zone_nearest_destructible;
  std::function<Interactable*(Engine::SceneObject& zone, const glm::vec3& pos, Character& who)>
      zone_nearest_gatherable;

  // Worker quotas.
  std::function<bool(const Engine::SceneObject& object)> has_workable;
  std::function<bool(const Engine::SceneObject& object)> workable_can_be_assigned;
  std::function<bool(const Engine::SceneObject& object)> workable_over_assigned;

  // Trading screens, by the component the target carries.
  std::function<bool(const Engine::SceneObject& object)> has_trader;
  std::function<bool(const Engine::SceneObject& object)> has_exchange;
  std::function<bool(const Engine::SceneObject& object)> has_tech;
  std::function<bool(const Engine::SceneObject& object)> has_barrack;
  std::function<void(Engine::SceneObject& object, Character& character)> open_trader;
  std::function<void(Engine::SceneObject& object, Character& character)> open_exchange;
  std::function<void(Engine::SceneObject& object, Character& character)> open_tech;
  std::function<void(Engine::SceneObject& object, Character& character)> open_barrack;

  // Presentation.
  /// A floating number rising from a point (a hit's damage).
  std::function<void(const glm::vec3& pos, int value, const glm::vec4& colour)> float_number;
  /// The attachment effect with that id on the unit or one of its children, inactive included.
  std::function<Engine::SceneObject*(Engine::SceneObject& unit, const std::string& id)>
      find_attach_fx;
  /// Points a freshly made hit-point bar at the object whose hit points it shows.
  std::function<void(Engine::SceneObject& bar, Engine::SceneObject& target)> bind_hp_bar;

  // Research.
  std::function<float(BonusType type, Engine::SceneObject& building)> tech_bonus;

  static UnitLinks& Get();
};

}  // namespace Vessaro
