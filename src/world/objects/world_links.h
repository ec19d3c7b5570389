#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include "core/definitions/types.h"
#include "core/save/attribute_type.h"

namespace Engine {
class SceneObject;
}

namespace Vessaro {

class Construction;
class Interactable;
class ConstructionData;
class ColonistData;
class SoldierData;
class NPCData;

/// What the colony's buildings, stores and selection ask of the units, the research and the
/// interface, which live in other parts of the game. Each of those fills its entries where it
/// starts or is registered; an entry left empty does nothing (or finds nothing), so a scene
/// without that part still runs.
struct WorldLinks {
  // Hit points and death of any damageable object.
  /// Whether the object carries hit points.
  std::function<bool(Engine::SceneObject& object)> has_destructible;
  /// Runs the object's death sequence (loot, refund of half a building's items when
  /// `construct`), which ends in the selection component's removal.
  std::function<void(Engine::SceneObject& object, bool construct)> kill_destructible;
  /// Switches the hit-point component on or off while the object is a placement ghost.
  std::function<void(Engine::SceneObject& object, bool enabled)> enable_destructible;
  /// Raised by the hit-point component when the object dies; the building forgets its record.
  std::function<void(Engine::SceneObject& object, std::function<void()> on_death)> subscribe_death;

  // The units.
  std::function<bool(Engine::SceneObject& object)> is_colonist;
  std::function<bool(Engine::SceneObject& object)> is_enemy;
  /// Shows or hides the attack range of a tower on the object, when it is one.
  std::function<void(Engine::SceneObject& object, bool show)> show_attack_range;
  /// The standing-slot numbers held by the characters that target the object, leaving out
  /// `except` (the character asking).
  std::function<std::vector<int>(const Interactable& target, const Engine::SceneObject* except)>
      taken_slots;
  /// How many characters target the object now.
  std::function<int(const Interactable& target)> count_targeting;
  /// How many colonists work on the object now.
  std::function<int(const Interactable& target)> count_working_on;
  /// The colonists working on the object now.
  std::function<std::vector<Engine::SceneObject*>(const Interactable& target)> working_on;
  /// Every colonist of the colony, in the order they were made, dead ones included.
  std::function<std::vector<Engine::SceneObject*>()> colonists;
  std::function<bool(Engine::SceneObject& colonist)> is_dead;
  std::function<bool(Engine::SceneObject& colonist)> is_idle;
  /// Moves one need of a colonist, within its bounds.
  std::function<void(Engine::SceneObject& colonist, AttributeType type, float value)> add_attribute;
  /// A timed bonus on a character, lasting some game hours.
  std::function<void(Engine::SceneObject& colonist, BonusType type, float value, float hours)>
      set_temp_bonus;
  /// A manual order to walk to a free standing slot of the target.
  std::function<void(Engine::SceneObject& character, Interactable& target)> move_to_target;
  /// The factories of the units, for definitions of units.
  std::function<Engine::SceneObject*(ColonistData& data, const glm::vec3& pos)> create_colonist;
  std::function<Engine::SceneObject*(SoldierData& data, const glm::vec3& pos)> create_soldier;
  std::function<Engine::SceneObject*(NPCData& data, const glm::vec3& pos)> create_npc;

  // The workplaces and research.
  /// Sets how many workers a workplace on the object wants, when it has one.
  std::function<void(Engine::SceneObject& object, int workers)> set_worker_amount;
  /// The research bonus of a kind as a whole number, halves to even; 0 without research.
  std::function<int(BonusType type)> tech_bonus_int;

  // The interface.
  /// Posts a text to the notification feed.
  std::function<void(std::string_view text, int message_type)> post_message;
  std::function<void(Construction& building)> show_upgrade_panel;
  /// Hides the upgrade panel and the upgrade information panel when they are visible.
  std::function<void()> hide_upgrade_panels;

  static WorldLinks& Get();
};

}  // namespace Vessaro
