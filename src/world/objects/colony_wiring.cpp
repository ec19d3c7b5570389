/*
 * Fills the callback tables through which the definitions, the input, the save loading and the
 * workplaces reach the colony's world objects. WireColonyWorld runs four steps, each storing small
 * functions in its own shared table, so no step needs another to have run first. The functions
 * capture nothing: they look up the stock or the selection when called, not when wired.
 */
#include "world/objects/colony_wiring.h"

#include "core/definitions/colony_queries.h"
#include "core/game/save_file_spawners.h"
#include "core/input/controls_links.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/vessaro_object.h"
#include "world/placement/buildable.h"
#include "world/selection/selectable.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

namespace {

void WireQueries() {
  ColonyQueries& queries = ColonyQueries::Get();
  queries.stock_has_item = [](const ItemData& item, int quantity) {
    // Looked up on each call, since the global stock may be absent or change after wiring. With no
    // stock the answer is false, even for a quantity of 0.
    const Inventory* stock = Inventory::GetGlobal();
    return stock && stock->HasItem(&item, quantity);
  };
  queries.stock_has_group = [](const GroupData& group, int quantity) {
    const Inventory* stock = Inventory::GetGlobal();
    return stock && stock->HasItemGroup(&group, quantity);
  };
  queries.stock_count = [](const ItemData& item) {
    const Inventory* stock = Inventory::GetGlobal();
    // No stock counts as an empty one.
    return stock ? stock->CountItem(&item) : 0;
  };
  queries.count_constructions = [](const ConstructionData& kind) {
    return Construction::CountConstructions(&kind);
  };
  queries.object_has_group = [](const Selectable& object, const GroupData* group) {
    return object.HasGroup(group);
  };
}

void WireControls() {
  ControlsLinks& links = ControlsLinks::Get();
  links.is_colonist_selected = [] { return Selectable::IsColonistSelected(); };
  links.unselect_all = [] { Selectable::UnselectAll(); };
  links.get_nearest_by_size = [](const glm::vec3& position, float range) {
    return Selectable::GetNearestBySize(position, range);
  };
  links.get_raycast = [](const Engine::Ray& ray) { return Selectable::GetRaycast(ray); };
  links.select = [](Selectable* selectable) {
    // A null selectable is ignored, which leaves the current selection as it is.
    if (selectable) selectable->Select();
  };
  links.select_all = [](const glm::vec3& start, const glm::vec3& front, const glm::vec3& side) {
    Selectable::SelectAll(start, front, side);
  };
  links.cancel_build = [](Engine::Component* buildable) {
    // The caller knows the ghost only as a component. The cast gives null for a null pointer or
    // another kind of component, and then nothing is cancelled.
    if (auto* ghost = dynamic_cast<Buildable*>(buildable)) ghost->CancelBuild();
  };
}

// Turns a typed spawn result into its scene object and keeps null as null, because object() must
// not be called on a null result.
template <typename Made>
Engine::SceneObject* ObjectOf(Made* made) {
  return made ? &made->object() : nullptr;
}

void WireSpawners() {
  // Spawners are told apart by record type, so each kind of saved record needs its own Set call.
  SaveFileSpawners::Set<SaveConstructionData>(
      [](std::string_view uid, SaveConstructionData& record) {
        return ObjectOf(Construction::Spawn(uid, record));
      });
  SaveFileSpawners::Set<SaveSpawnedData>(
      [](std::string_view uid, SaveSpawnedData& record) { return Spawnable::Spawn(uid, record); });
  SaveFileSpawners::Set<SaveItemData>([](std::string_view uid, SaveItemData& record) {
    return ObjectOf(Item::Spawn(uid, record));
  });
}

/// The workplaces' cost test on the colony stock; their own wiring answers the rest.
void WireWorkplaceCosts() {
  EconomyLinks::Get().has_craft_cost = [](const CraftData& craft, int times) {
    const Inventory* stock = Inventory::GetGlobal();
    // Without a stock no craft is affordable, not even one that costs nothing.
    return stock && stock->HasCraftCost(&craft, times);
  };
}

}  // namespace

void WireColonyWorld() {
  WireQueries();
  WireControls();
  WireSpawners();
  WireWorkplaceCosts();
}

}  // namespace Vessaro
