/*
 * Defines the automatic job kinds: building, workshop work, harvesting, and fighting for colonists
 * and soldiers. They share one shape: FindBestTarget proposes a spot near a place, CanDoWork
 * judges a unit against a target, and StartWork turns the job into an order for the unit's
 * character. StartWork is not given the target but reads it from the unit through UnitLinks, so
 * the unit must hold its target before the call. The kinds keep no state of their own between
 * calls beyond their authored fields.
 */
#include "units/works/works.h"

#include "core/definitions/craft_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/resources/gatherable.h"
#include "world/workshops/factory.h"

namespace Vessaro {

namespace {

// The fight kinds look for enemies anywhere near the colony, whatever their range.
constexpr float kFightSearch = 999;

// A null target and a target without the component both give null, so callers need a single test.
template <typename T>
T* On(Interactable* target) {
  return target ? target->object().GetComponent<T>() : nullptr;
}

// The type of found depends on T, so the template keyword is needed for the compiler to read
// GetComponent's angle brackets as template arguments.
template <typename T>
Interactable* SpotOf(T* found) {
  return found ? found->object().template GetComponent<Interactable>() : nullptr;
}

Character* CharacterOf(Colonist& colonist) {
  UnitLinks& links = UnitLinks::Get();
  return links.colonist_character ? links.colonist_character(colonist) : nullptr;
}

Interactable* WorkTarget(Colonist& colonist) {
  UnitLinks& links = UnitLinks::Get();
  return links.colonist_work_target ? links.colonist_work_target(colonist) : nullptr;
}

bool CanFight(Interactable* target) {
  const Destructible* enemy = On<Destructible>(target);
  return enemy && enemy->CanBeAttacked();
}

// Searches by kFightSearch, not by the kind's range, but range still limits which colonist is
// chosen. With a range of 100, an enemy 300 from the flag is found, yet only colonists less than
// 100 from that enemy can be sent.
Interactable* NearestEnemy(const glm::vec3& position) {
  Destructible* enemy = Destructible::GetNearest(AttackTeam::Enemy, position, kFightSearch);
  return enemy ? enemy->GetInteractable() : nullptr;
}

}  // namespace

// Build.

void WorkBuild::Describe(Engine::Schema<WorkBuild>& schema) {
  schema.Base<WorkBasic>().Field("action_build", &WorkBuild::action_build);
}

// With no free site in range this passes null along, and OfferWorks then skips the kind for that
// place.
Interactable* WorkBuild::FindBestTarget(const glm::vec3& position) {
  return SpotOf(Construction::GetNearestUnassigned(position, range));
}

// The null tests on action_build and character come before the call that dereferences both. A site
// that is no longer under construction fails even if the action would accept it.
bool WorkBuild::CanDoWork(Colonist& colonist, Interactable* target) {
  const Construction* site = On<Construction>(target);
  Character* character = CharacterOf(colonist);
  return site && site->IsConstructing() && action_build && character &&
         action_build->CanDoAction(*character, target);
}

void WorkBuild::StartWork(Colonist& colonist) {
  Interactable* target = WorkTarget(colonist);
  Character* character = CharacterOf(colonist);
  if (character && On<Construction>(target)) character->Order(action_build, target, true);
}

// Workshop.

void WorkFactory::Describe(Engine::Schema<WorkFactory>& schema) { schema.Base<WorkBasic>(); }

Interactable* WorkFactory::FindBestTarget(const glm::vec3& position) {
  return SpotOf(Factory::GetNearestUnassigned(position, range));
}

// Depends on the workshop alone, not on the colonist: it needs a selected product whose
// requirements are met.
bool WorkFactory::CanDoWork(Colonist&, Interactable* target) {
  const Factory* workshop = On<Factory>(target);
  const CraftData* product = workshop ? workshop->GetSelected() : nullptr;
  return product && product->HasRequirements();
}

void WorkFactory::StartWork(Colonist& colonist) {
  Interactable* target = WorkTarget(colonist);
  Character* character = CharacterOf(colonist);
  if (!character || !target) return;
  // This kind has no authored action; the character picks the one it ranks first for the target.
  character->Order(character->GetPriorityAction(target), target, true);
}

// Fight.

void WorkFight::Describe(Engine::Schema<WorkFight>& schema) {
  schema.Base<WorkBasic>().Field("action_attack", &WorkFight::action_attack);
}

Interactable* WorkFight::FindBestTarget(const glm::vec3& position) {
  return NearestEnemy(position);
}

bool WorkFight::CanDoWork(Colonist&, Interactable* target) { return CanFight(target); }

void WorkFight::StartWork(Colonist& colonist) {
  if (Character* character = CharacterOf(colonist)) character->AttackTarget(WorkTarget(colonist));
}

void SoldierWorkFight::Describe(Engine::Schema<SoldierWorkFight>& schema) {
  schema.Base<SoldierWorkBasic>().Field("action_attack", &SoldierWorkFight::action_attack);
}

Interactable* SoldierWorkFight::FindBestTarget(const glm::vec3& position) {
  return NearestEnemy(position);
}

bool SoldierWorkFight::CanDoWork(Soldier&, Interactable* target) { return CanFight(target); }

void SoldierWorkFight::StartWork(Soldier& soldier) {
  UnitLinks& links = UnitLinks::Get();
  Character* character = links.soldier_character ? links.soldier_character(soldier) : nullptr;
  Interactable* target = links.soldier_work_target ? links.soldier_work_target(soldier) : nullptr;
  if (character) character->AttackTarget(target);
}

// Harvest.

void WorkHarvest::Describe(Engine::Schema<WorkHarvest>& schema) {
  schema.Base<WorkBasic>()
      .Field("action_gather", &WorkHarvest::action_gather)
      .Field("action_attack", &WorkHarvest::action_attack)
      .Field("action_take", &WorkHarvest::action_take);
}

// A zone goes ahead of any single node, whatever their distances: if the link returns a zone 80
// away, a node 5 away is not considered. Nodes are searched when there is no zone link or it finds
// nothing.
Interactable* WorkHarvest::FindBestTarget(const glm::vec3& position) {
  UnitLinks& links = UnitLinks::Get();
  if (links.zone_nearest_unassigned) {
    if (Interactable* zone = links.zone_nearest_unassigned(position, range)) return zone;
  }
  return SpotOf(Gatherable::GetNearestUnassigned(position, range));
}

// Either route is enough: a zone this character can gather in, or a node it can harvest. Without
// both zone links only the node route remains.
bool WorkHarvest::CanDoWork(Colonist& colonist, Interactable* target) {
  Character* character = CharacterOf(colonist);
  if (!target || !character) return false;
  UnitLinks& links = UnitLinks::Get();
  const bool zone = links.has_zone && links.has_zone(target->object()) && links.zone_can_gather &&
                    links.zone_can_gather(target->object(), *character);
  const Gatherable* node = On<Gatherable>(target);
  return zone || (node && node->CanHarvest(character->object()));
}

void WorkHarvest::StartWork(Colonist& colonist) {
  Interactable* target = WorkTarget(colonist);
  Character* character = CharacterOf(colonist);
  if (!target || !character) return;
  UnitLinks& links = UnitLinks::Get();
  Interactable* item = nullptr;
  Interactable* prey = nullptr;
  Interactable* node = nullptr;
  // For a zone the target is only the area, so the actual object is chosen now, and nearness is
  // measured from the character rather than from the flag where the zone was found.
  if (links.has_zone && links.has_zone(target->object())) {
    const glm::vec3 from = character->object().transform().position();
    Engine::SceneObject& zone = target->object();
    if (links.zone_nearest_item) item = links.zone_nearest_item(zone, from, *character);
    if (links.zone_nearest_destructible) {
      prey = links.zone_nearest_destructible(zone, from, *character);
    }
    if (links.zone_nearest_gatherable) node = links.zone_nearest_gatherable(zone, from, *character);
  } else if (On<Gatherable>(target)) {
    // A lone node is itself the thing to gather, so item and prey stay null.
    node = target;
  }
  // One order is given per start, by fixed precedence: a zone holding a loose item, prey and a
  // tree yields only the order to take the item. If all three are null no order is given, and a
  // character left idle loses the job at the next release pass.
  if (item) {
    character->Order(action_take, item, true);
  } else if (prey) {
    character->Order(action_attack, prey, true);
  } else if (node) {
    character->Order(action_gather, node, true);
  }
}

}  // namespace Vessaro
