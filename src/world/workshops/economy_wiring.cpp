/*
 * Fills three shared tables of callbacks so that workshops, units and buildings can question each
 * other without including each other's classes. WireEconomy runs four steps: two fill
 * EconomyLinks, one fills the zone entries of UnitLinks, and one fills entries of WorldLinks. The
 * callbacks capture nothing; they look up the component or manager at the moment of the call and
 * return a neutral answer when it is absent. Some of them forward to WorldLinks entries that are
 * set elsewhere, and test those before calling.
 */
#include "world/workshops/economy_wiring.h"

#include <utility>

#include "core/definitions/item_data.h"
#include "core/save/attribute_type.h"
#include "units/characters/character.h"
#include "units/characters/unit_links.h"
#include "units/combat/destructible.h"
#include "units/equipment/character_equip.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/objects/world_links.h"
#include "world/placement/buildable.h"
#include "world/research/tech_manager.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/shops/shop_stock.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro {
namespace {

// Gives null for an object without an interaction target, so callers must test the result before
// using it.
Interactable* InteractableOf(const Engine::SceneObject& object) {
  return object.GetComponent<Interactable>();
}

// Null entries and dead colonists are skipped. Of five entries with one null and one dead, three
// are counted. Without an is_dead hook, any non-null colonist counts as living; without a
// colonists hook the population is 0.
int CountPopulation() {
  const WorldLinks& world = WorldLinks::Get();
  if (!world.colonists) return 0;
  int living = 0;
  for (Engine::SceneObject* colonist : world.colonists()) {
    if (colonist && !(world.is_dead && world.is_dead(*colonist))) ++living;
  }
  return living;
}

// These entries work on the object passed in, reading whichever sibling component they need. An
// object lacking that component is an ordinary case here, not an error.
void WireSiblings(EconomyLinks& links) {
  links.is_built = [](const Engine::SceneObject& object) {
    const auto* building = object.GetComponent<Construction>();
    // An object without Construction counts as built, which lets things that are never constructed
    // pass the IsValid checks of Factory and Workable.
    return !building || building->IsCompleted();
  };
  links.use_range = [](const Engine::SceneObject& object) {
    const Interactable* target = InteractableOf(object);
    return target ? target->use_range : 0.0f;
  };
  links.count_working_on = [](const Engine::SceneObject& object) {
    const Interactable* target = InteractableOf(object);
    // The WorldLinks entry is read when the question is asked, not while wiring, so it may be
    // filled before or after WireEconomy runs.
    const auto& count = WorldLinks::Get().count_working_on;
    return target && count ? count(*target) : 0;
  };
  links.working_on = [](const Engine::SceneObject& object) {
    const Interactable* target = InteractableOf(object);
    const auto& working = WorldLinks::Get().working_on;
    // Without a target or a hook the caller gets an empty vector, so it can loop over the result
    // without a test.
    return target && working ? working(*target) : std::vector<Engine::SceneObject*>();
  };
  links.is_interact_full = [](const Engine::SceneObject& object) {
    const Interactable* target = InteractableOf(object);
    return target && target->IsInteractFull();
  };
  links.kill = [](Engine::SceneObject& object, float delay, bool construct) {
    if (auto* selection = object.GetComponent<Selectable>()) {
      selection->Kill(delay, construct);
    } else {
      // Objects without a Selectable are destroyed directly after the same delay; the construct
      // flag has no effect on this path.
      object.Destroy(delay);
    }
  };
  links.set_selection_active = [](Engine::SceneObject& object, bool active) {
    if (auto* selection = object.GetComponent<Selectable>()) selection->selection_active = active;
  };
  links.is_selected = [](const Engine::SceneObject& object) {
    const auto* selection = object.GetComponent<Selectable>();
    return selection && selection->IsSelected();
  };
  links.select = [](Engine::SceneObject& object) {
    if (auto* selection = object.GetComponent<Selectable>()) selection->Select();
  };
  links.has_group = [](const Engine::SceneObject& object, const GroupData* group) {
    const auto* selection = object.GetComponent<Selectable>();
    // The null tag is refused before HasGroup is asked, so a null group never matches.
    return selection && group && selection->HasGroup(group);
  };
  links.set_outline = [](Engine::SceneObject& object, bool on) {
    if (auto* selection = object.GetComponent<Selectable>()) selection->SetOutline(on);
  };
  links.is_build_mode = [](const Engine::SceneObject& object) {
    const auto* ghost = object.GetComponent<Buildable>();
    return ghost && ghost->IsBuilding();
  };
  // The object itself is passed as the subscriber, next to the callback. Without a Buildable the
  // callback is dropped and will not be called.
  links.on_build = [](Engine::SceneObject& object, std::function<void()> placed) {
    if (auto* ghost = object.GetComponent<Buildable>())
      ghost->onBuild.Subscribe(&object, std::move(placed));
  };
  links.start_build = [](Engine::SceneObject& object) {
    if (auto* ghost = object.GetComponent<Buildable>()) ghost->StartBuild();
  };
  // Works like on_build but hangs on the Selectable. Zone uses it to clear its outlines when it is
  // removed.
  links.on_remove = [](Engine::SceneObject& object, std::function<void()> removed) {
    if (auto* selection = object.GetComponent<Selectable>())
      selection->onRemove.Subscribe(&object, std::move(removed));
  };
}

// Fills the entries that reach beyond one object's siblings: the stock, the population, object
// creation and the scene-wide lists.
void WireStoresAndUnits(EconomyLinks& links) {
  links.pay_craft_cost = [](const CraftData& craft, int times) {
    // With no global inventory nothing is paid and the caller is not told, so affordability has to
    // be checked beforehand, as Factory does through CanProduce.
    if (Inventory* stock = Inventory::GetGlobal()) stock->PayCraftCost(&craft, times);
  };
  links.add_to_inventory = [](Engine::SceneObject& object, const ItemData& item, int quantity) {
    if (auto* store = object.GetComponent<Inventory>()) store->AddItem(&item, quantity);
  };
  // Reaching the limit already counts as capped: 10 living colonists with room for 10 give true, 9
  // give false. Both numbers are counted anew on each call.
  links.is_population_capped = [] { return CountPopulation() >= House::CountMaxPopulation(); };
  links.create = [](VessaroData& data, const glm::vec3& pos, const glm::quat& rot) {
    return VessaroObject::Create(&data, pos, rot);
  };
  links.create_at = [](VessaroData& data, const glm::vec3& pos) {
    return VessaroObject::Create(&data, pos);
  };
  links.has_equip = [](const Engine::SceneObject& character, const GroupData* group) {
    const auto* equipment = character.GetComponent<CharacterEquip>();
    return equipment && equipment->HasEquip(group);
  };
  links.is_character = [](const Engine::SceneObject& object) {
    return object.GetComponent<Character>() != nullptr;
  };
  links.add_happiness_to_colonists = [](float happiness) {
    const WorldLinks& world = WorldLinks::Get();
    // Both hooks are needed, one to list the colonists and one to change them; if either is
    // missing nothing happens.
    if (!world.colonists || !world.add_attribute) return;
    for (Engine::SceneObject* colonist : world.colonists()) {
      if (colonist) world.add_attribute(*colonist, AttributeType::Happiness, happiness);
    }
  };
  links.count_objects_in_radius = [](const VessaroData& data, const glm::vec3& pos, float radius) {
    return static_cast<int>(VessaroObject::CountObjectsInRadius(&data, pos, radius));
  };
  // Returns plain pointers gathered at this moment. A caller that keeps them beyond the call
  // should wrap them in handles, as Zone does with its outlined objects.
  links.selectables = [] {
    std::vector<Engine::SceneObject*> objects;
    for (Selectable* selection : Selectable::GetAll().Snapshot())
      objects.push_back(&selection->object());
    return objects;
  };
  // Pairs each stack's object with its definition, so that Zone can compare the definition with
  // its priority item without knowing the Item component.
  links.item_stacks = [] {
    std::vector<std::pair<Engine::SceneObject*, const ItemData*>> stacks;
    for (Item* stack : Item::GetAll().Snapshot())
      stacks.emplace_back(&stack->object(), stack->data);
    return stacks;
  };
  links.attackable_destructibles = [] {
    std::vector<Engine::SceneObject*> targets;
    for (Destructible* target : Destructible::GetAll().Snapshot()) {
      // Allies and targets that cannot be attacked now are left out here, so Zone does not test
      // for them again.
      if (target->CanBeAttacked() && !target->IsAlly()) targets.push_back(&target->object());
    }
    return targets;
  };
}

/// The harvest work kind finds zones and their contents through these.
void WireZonesForUnits() {
  UnitLinks& units = UnitLinks::Get();
  units.has_zone = [](const Engine::SceneObject& object) {
    return object.GetComponent<Zone>() != nullptr;
  };
  units.zone_can_gather = [](const Engine::SceneObject& object, Character& character) {
    const Zone* zone = object.GetComponent<Zone>();
    // Asks on behalf of this character: gatherables count only if the character can harvest them,
    // while item stacks and destructibles count for anyone.
    return zone && zone->CanBeGathered(character.object());
  };
  units.zone_nearest_unassigned = [](const glm::vec3& pos, float range) -> Interactable* {
    Zone* zone = Zone::GetNearestUnassigned(pos, range);
    // Units walk to interaction targets, so the zone is handed over as its Interactable. The
    // result is null when no zone qualifies or the zone has no such component.
    return zone ? InteractableOf(zone->object()) : nullptr;
  };
  units.zone_nearest_item = [](Engine::SceneObject& object, const glm::vec3& pos,
                               Character&) -> Interactable* {
    const Zone* zone = object.GetComponent<Zone>();
    // The candidates come from the zone's own lists, so it is the last scan, not the range given
    // here, that keeps them inside the zone.
    Engine::SceneObject* stack = zone ? zone->GetNearestItem(pos, 999999) : nullptr;
    return stack ? InteractableOf(*stack) : nullptr;
  };
  units.zone_nearest_destructible = [](Engine::SceneObject& object, const glm::vec3& pos,
                                       Character&) -> Interactable* {
    const Zone* zone = object.GetComponent<Zone>();
    Engine::SceneObject* target = zone ? zone->GetNearestDestructible(pos, 999999) : nullptr;
    return target ? InteractableOf(*target) : nullptr;
  };
  units.zone_nearest_gatherable = [](Engine::SceneObject& object, const glm::vec3& pos,
                                     Character& who) -> Interactable* {
    const Zone* zone = object.GetComponent<Zone>();
    // Unlike the item and destructible searches, this one passes the character on, because whether
    // a node can be harvested depends on who asks.
    Gatherable* node = zone ? zone->GetNearestGatherable(who.object(), pos, 999999) : nullptr;
    return node ? InteractableOf(node->object()) : nullptr;
  };
}

/// What the buildings and stores ask of research and the workplaces.
void WireAnswersForBuildings() {
  WorldLinks& world = WorldLinks::Get();
  world.tech_bonus_int = [](BonusType type) {
    const TechManager* research = TechManager::Get();
    // Without a TechManager the bonus is 0, which leaves a sum unchanged.
    return research ? research->GetTechBonusInt(type) : 0;
  };
  world.set_worker_amount = [](Engine::SceneObject& object, int workers) {
    // SetWorkerAmount clamps the number to the workplace's own limit: asking for 9 where
    // workers_max is 5 stores 5.
    if (auto* quota = object.GetComponent<Workable>()) quota->SetWorkerAmount(workers);
  };
  WireShopStock<Inventory>();
}

}  // namespace

// The EconomyLinks table is fetched once and handed to the two steps that fill it; the other two
// steps fetch their own tables.
void WireEconomy() {
  EconomyLinks& links = EconomyLinks::Get();
  WireSiblings(links);
  WireStoresAndUnits(links);
  WireZonesForUnits();
  WireAnswersForBuildings();
}

}  // namespace Vessaro
