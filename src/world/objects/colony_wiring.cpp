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
    const Inventory* stock = Inventory::GetGlobal();
    return stock && stock->HasItem(&item, quantity);
  };
  queries.stock_has_group = [](const GroupData& group, int quantity) {
    const Inventory* stock = Inventory::GetGlobal();
    return stock && stock->HasItemGroup(&group, quantity);
  };
  queries.stock_count = [](const ItemData& item) {
    const Inventory* stock = Inventory::GetGlobal();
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
    if (selectable) selectable->Select();
  };
  links.select_all = [](const glm::vec3& start, const glm::vec3& front, const glm::vec3& side) {
    Selectable::SelectAll(start, front, side);
  };
  links.cancel_build = [](Engine::Component* buildable) {
    if (auto* ghost = dynamic_cast<Buildable*>(buildable)) ghost->CancelBuild();
  };
}

template <typename Made>
Engine::SceneObject* ObjectOf(Made* made) {
  return made ? &made->object() : nullptr;
}

void WireSpawners() {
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

/// What the workplaces, resource nodes, zones, trade buildings and research ask of the objects
/// beside them.
void WireWorkplaces() {
  EconomyLinks& links = EconomyLinks::Get();
  links.is_built = [](const Engine::SceneObject& object) {
    const auto* building = object.GetComponent<Construction>();
    return !building || building->IsCompleted();
  };
  links.use_range = [](const Engine::SceneObject& object) {
    const auto* target = object.GetComponent<Interactable>();
    return target ? target->use_range : 0.0f;
  };
  links.is_interact_full = [](const Engine::SceneObject& object) {
    const auto* target = object.GetComponent<Interactable>();
    return target && target->IsInteractFull();
  };
  links.kill = [](Engine::SceneObject& object, float delay, bool construct) {
    if (auto* selectable = object.GetComponent<Selectable>()) {
      selectable->Kill(delay, construct);
    } else {
      object.Destroy(delay);
    }
  };
  links.set_selection_active = [](Engine::SceneObject& object, bool active) {
    if (auto* selectable = object.GetComponent<Selectable>()) selectable->selection_active = active;
  };
  links.select = [](Engine::SceneObject& object) {
    if (auto* selectable = object.GetComponent<Selectable>()) selectable->Select();
  };
  links.has_group = [](const Engine::SceneObject& object, const GroupData* group) {
    const auto* selectable = object.GetComponent<Selectable>();
    return selectable && group && selectable->HasGroup(group);
  };
  links.set_outline = [](Engine::SceneObject& object, bool on) {
    if (auto* selectable = object.GetComponent<Selectable>()) selectable->SetOutline(on);
  };
  links.is_build_mode = [](const Engine::SceneObject& object) {
    const auto* ghost = object.GetComponent<Buildable>();
    return ghost && ghost->IsBuilding();
  };
  links.on_build = [](Engine::SceneObject& object, std::function<void()> placed) {
    if (auto* ghost = object.GetComponent<Buildable>())
      ghost->onBuild.Subscribe(ghost, std::move(placed));
  };
  links.start_build = [](Engine::SceneObject& object) {
    if (auto* ghost = object.GetComponent<Buildable>()) ghost->StartBuild();
  };
  links.on_remove = [](Engine::SceneObject& object, std::function<void()> removed) {
    if (auto* selectable = object.GetComponent<Selectable>())
      selectable->onRemove.Subscribe(selectable, std::move(removed));
  };
  links.has_craft_cost = [](const CraftData& craft, int times) {
    const Inventory* stock = Inventory::GetGlobal();
    return stock && stock->HasCraftCost(&craft, times);
  };
  links.pay_craft_cost = [](const CraftData& craft, int times) {
    if (Inventory* stock = Inventory::GetGlobal()) stock->PayCraftCost(&craft, times);
  };
  links.add_to_inventory = [](Engine::SceneObject& object, const ItemData& item, int quantity) {
    Inventory* store = object.GetComponent<Inventory>();
    if (!store) store = Inventory::GetGlobal();
    if (store) store->AddItem(&item, quantity);
  };
  links.create = [](VessaroData& data, const glm::vec3& pos, const glm::quat& rot) {
    return VessaroObject::Create(&data, pos, rot);
  };
  links.count_objects_in_radius = [](const VessaroData& data, const glm::vec3& pos, float radius) {
    return VessaroObject::CountObjectsInRadius(&data, pos, radius);
  };
  links.selectables = [] {
    std::vector<Engine::SceneObject*> objects;
    for (Selectable* selectable : Selectable::GetAll().All())
      objects.push_back(&selectable->object());
    return objects;
  };
  links.item_stacks = [] {
    std::vector<std::pair<Engine::SceneObject*, const ItemData*>> stacks;
    for (Item* stack : Item::GetAll().All()) stacks.emplace_back(&stack->object(), stack->data);
    return stacks;
  };
}

}  // namespace

void WireColonyWorld() {
  WireQueries();
  WireControls();
  WireSpawners();
  WireWorkplaces();
}

}  // namespace Vessaro
