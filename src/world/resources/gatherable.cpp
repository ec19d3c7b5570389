/*
 * Keeps the amount left in each resource node, decides who may harvest it and finds the nearest
 * suitable one. Harvesting lowers the value through AddValue, which stores it under the node's
 * unique id and kills the node at zero. Searches share one position grid and differ only in the
 * test applied to each node. A gather building is itself a node but hands its amounts and items to
 * a plain node close to it, so workers can treat both alike through the virtual methods.
 */
#include "world/resources/gatherable.h"

#include <cstdint>
#include <optional>

#include "core/definitions/item_data.h"
#include "core/ids/unique_id.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "world/objects/position_index.h"
#include "world/workshops/economy_links.h"
#include "world/workshops/workable.h"

namespace Vessaro {
namespace {

/// The nodes' places, kept from one search to the next and taken again once a node joined or
/// left or a node (or an ancestor of one) moved.
const PositionGrid<Gatherable>& KeptPlaces() {
  // Shared by every search. Only positions are kept; whether a node is alive or harvestable is
  // tested afresh in each search.
  static std::optional<PositionGrid<Gatherable>> places;
  static std::size_t changes = 0;
  static std::uint64_t relocations = 0;
  Engine::Registry<Gatherable>& list = Gatherable::resource_list;
  // Rebuilds on the first use or when either counter differs from the one noted at the last build;
  // several searches with no change between them cost one build.
  if (!places || list.Changes() != changes || Engine::Transform::Relocations() != relocations) {
    places.emplace(list.All(), [](Gatherable& node) {
      Engine::Transform& place = node.object().transform();
      place.Follow();
      return place.position();
    });
    changes = list.Changes();
    // Noted after the build, so any relocation counted while the places were read does not force
    // another build at the next search.
    relocations = Engine::Transform::Relocations();
  }
  return *places;
}

/// The nearest node that passes the test, strictly inside the range, first found on ties.
template <typename Test>
Gatherable* Nearest(const glm::vec3& pos, float range, Test test) {
  return KeptPlaces().Nearest(pos, range, test);
}

}  // namespace

void Gatherable::Describe(Engine::Schema<Gatherable>& schema) {
  schema.Field("item", &Gatherable::item)
      .Field("value", &Gatherable::value)
      .Field("harvestable", &Gatherable::harvestable)
      .Field("harvest_speed", &Gatherable::harvest_speed)
      .Field("harvest_tool", &Gatherable::harvest_tool)
      .Field("tool_required", &Gatherable::tool_required)
      .Field("loots", &Gatherable::loots)
      .Field("harvest_anim", &Gatherable::harvest_anim)
      .Field("harvest_audio", &Gatherable::harvest_audio)
      .Field("destroy_delay", &Gatherable::destroy_delay)
      .Operation("Kill", &Gatherable::Kill);
}

void Gatherable::OnCreate() {
  workable = object().GetComponent<Workable>();
  uid = object().GetComponent<UniqueID>();
  // Taken before OnFirstFrame loads the saved amount, so the maximum stays the authored one: 1000
  // authored and 400 saved give 400 of 1000.
  initial_value = value;
}

void Gatherable::OnFirstFrame() {
  if (uid && uid->HasInt(kValueKey)) value = uid->GetInt(kValueKey);
}

// Harvesting passes a negative amount. The result is not clamped: 10 left and -30 give -20, which
// is stored and then kills the node.
void Gatherable::AddValue(int amount) {
  value += amount;
  if (uid) uid->SetInt(kValueKey, value);
  if (value <= 0) Kill();
}

void Gatherable::Kill() {
  // Set at once because the object lingers for destroy_delay, and IsAlive must already turn
  // searches away from it.
  destroyed = true;
  const auto& kill = EconomyLinks::Get().kill;
  if (kill) {
    kill(object(), destroy_delay, false);
  } else {
    object().Destroy(destroy_delay);
  }
}

bool Gatherable::IsAlive() const { return !destroyed && object().activeInHierarchy(); }

// Draws anew on each call, so two calls can name different items. Callers that need one result
// must keep it.
ItemData* Gatherable::GetHarvestItem() const {
  if (loots.empty()) return item;
  VessaroData* pick = loots[static_cast<std::size_t>(
      Engine::Random::Shared().Range(0, static_cast<int>(loots.size())))];
  // An entry may be an item or a loot table. Anything else, a null entry or a table that draws
  // nothing falls back to the plain item.
  if (auto* loot_item = dynamic_cast<ItemData*>(pick)) return loot_item;
  if (auto* table = dynamic_cast<LootData*>(pick)) {
    if (ItemData* drawn = table->GetRandomItem()) return drawn;
  }
  return item;
}

bool Gatherable::CanHarvest() const {
  const auto& built = EconomyLinks::Get().is_built;
  // Without the is_built hook the node counts as built. GetValue is virtual, so a gather building
  // answers with its target's amount and cannot be harvested without a target.
  return (!built || built(object())) && harvestable && GetValue() > 0;
}

bool Gatherable::CanHarvest(const Engine::SceneObject& character) const {
  if (tool_required) {
    const auto& has_equip = EconomyLinks::Get().has_equip;
    // When a tool is required, a missing hook means no, whereas the building check treats a
    // missing hook as yes.
    if (!has_equip || !has_equip(character, harvest_tool)) return false;
  }
  return CanHarvest();
}

Gatherable* Gatherable::GetNearestUnassigned(const glm::vec3& pos, float range) {
  // The quota first: near the colony most nodes have their workers, and it answers that soonest.
  return Nearest(pos, range, [](Gatherable& node) {
    // Nodes without a Workable are never returned, since they have no quota to ask.
    return node.workable && node.workable->CanBeAssigned() && node.CanHarvest();
  });
}

Gatherable* Gatherable::GetNearest(const glm::vec3& pos, float range, const Gatherable* ignore) {
  return Nearest(pos, range, [&](Gatherable& node) { return &node != ignore && node.IsAlive(); });
}

Gatherable* Gatherable::GetNearest(const ItemData* item, const glm::vec3& pos, float range,
                                   const Gatherable* ignore) {
  return Nearest(pos, range, [&](Gatherable& node) {
    // Compares the node's main item only; a node that could yield the item just through its loots
    // is not found.
    return &node != ignore && node.IsAlive() && node.item == item;
  });
}

Gatherable* Gatherable::GetNearest(const GroupData* group, const glm::vec3& pos, float range,
                                   const Gatherable* ignore) {
  // No group finds nothing, rather than matching every node.
  if (!group) return nullptr;
  const auto& has_group = EconomyLinks::Get().has_group;
  if (!has_group) return nullptr;
  return Nearest(pos, range, [&](Gatherable& node) {
    return &node != ignore && node.IsAlive() && has_group(node.object(), group);
  });
}

void GatherBuilding::Describe(Engine::Schema<GatherBuilding>& schema) {
  schema.Base<Gatherable>().Field("target_dist", &GatherBuilding::target_dist);
}

void GatherBuilding::OnCreate() {
  // The base goes first to fill in the workable and unique id handles and the initial value.
  Gatherable::OnCreate();
  if (const auto& on_build = EconomyLinks::Get().on_build) {
    // The hook may call back later, so a handle is captured and a building that is gone by then is
    // ignored.
    Engine::Handle<GatherBuilding> self(this);
    on_build(object(), [self] {
      if (self) self->OnBuild();
    });
  }
}

void GatherBuilding::OnFirstFrame() {
  Gatherable::OnFirstFrame();
  // Looks for the node here too, so a building still gets its target when no build callback is
  // set. OnBuild can therefore run more than once, and each run searches again.
  OnBuild();
}

// Makes the node selectable again, undoing what OnBuild switched off.
void GatherBuilding::OnDestroy() {
  if (target) {
    if (const auto& set_active = EconomyLinks::Get().set_selection_active)
      set_active(target->object(), true);
  }
}

void GatherBuilding::OnBuild() {
  target = FindTarget();
  // While still in build mode the building keeps its target but leaves the node selectable.
  if (!target || IsBuilding()) return;
  if (const auto& set_active = EconomyLinks::Get().set_selection_active)
    set_active(target->object(), false);
}

Gatherable* GatherBuilding::FindTarget() const {
  // Only plain nodes: two buildings that worked each other would pass every amount round for ever.
  return Nearest(object().transform().position(), target_dist, [&](Gatherable& node) {
    return &node != this && node.IsAlive() && !node.IsGatherBuilding();
  });
}

bool GatherBuilding::IsBuilding() const {
  const auto& build_mode = EconomyLinks::Get().is_build_mode;
  return build_mode && build_mode(object());
}

void GatherBuilding::AddValue(int amount) {
  // The node stores the new amount and dies at zero, while the building's own value field stays
  // untouched and the building remains standing.
  if (target) target->AddValue(amount);
}

// Without a target the amounts are 0 and the items null, so CanHarvest says no and callers must
// handle a null item.
int GatherBuilding::GetValue() const { return target ? target->GetValue() : 0; }
int GatherBuilding::GetMaxValue() const { return target ? target->GetMaxValue() : 0; }
ItemData* GatherBuilding::GetHarvestItem() const {
  return target ? target->GetHarvestItem() : nullptr;
}
ItemData* GatherBuilding::GetItem() const { return target ? target->GetItem() : nullptr; }

}  // namespace Vessaro
