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

/// What the characters, actions and works ask of the colonists, soldiers, harvest zones, barracks
/// and presentation effects, which live in other parts of the game.
/// Each of those fills its entries where it is registered; an entry left empty answers false,
/// null or 0 (or does nothing), so a scene without that part still runs.
struct UnitLinks {
  // Colonists.
  std::function<Colonist*(const Engine::SceneObject& object)> find_colonist;
  std::function<Soldier*(const Engine::SceneObject& object)> find_soldier;
  std::function<Character*(Colonist& colonist)> colonist_character;
  /// Every colonist in the order they were made, dead ones included.
  std::function<std::vector<Colonist*>()> colonists;
  /// Counts the colonists' joins and leaves.
  std::function<std::size_t()> colonist_changes;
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

  // The barracks' recruiting screen.
  std::function<bool(const Engine::SceneObject& object)> has_barrack;
  std::function<void(Engine::SceneObject& object, Character& character)> open_barrack;

  // Presentation.
  /// A floating number rising from a point (a hit's damage).
  std::function<void(const glm::vec3& pos, int value, const glm::vec4& colour)> float_number;
  /// Points a freshly made hit-point bar at the object whose hit points it shows.
  std::function<void(Engine::SceneObject& bar, Engine::SceneObject& target)> bind_hp_bar;

  static UnitLinks& Get();
};

}  // namespace Vessaro
