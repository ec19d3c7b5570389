/*
 * Implements the base definitions: their schema bindings, tag lookup, cost totals, requirement
 * checks and sort order. GetCraftCost folds the raw rows into totals, and both HasCraftCost and
 * HasRequirements work from that result, so repeated rows count together. Facts about the running
 * colony come through the hooks of the single ColonyQueries object, and soldier unlocks come from
 * the save. A hook that is unset never satisfies a cost or requirement that needs it.
 */
#include "core/definitions/craft_data.h"

#include <algorithm>

#include "core/definitions/colony_queries.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/platform/language.h"
#include "engine/text/collation.h"

namespace Vessaro {

// The object is built on the first call and shared by all callers, so a hook assigned through this
// reference is seen by every later query.
ColonyQueries& ColonyQueries::Get() {
  static ColonyQueries queries;
  return queries;
}

// The root contributes no fields of its own, yet derived kinds still name it as their schema base.
void VessaroData::Describe(Engine::Schema<VessaroData>&) {}

void ItemSet::Describe(Engine::Schema<ItemSet>& schema) {
  schema.Field("item", &ItemSet::item).Field("quantity", &ItemSet::quantity);
}

void GroupSet::Describe(Engine::Schema<GroupSet>& schema) {
  schema.Field("group", &GroupSet::group).Field("quantity", &GroupSet::quantity);
}

void TechSet::Describe(Engine::Schema<TechSet>& schema) {
  schema.Field("tech", &TechSet::tech).Field("quantity", &TechSet::quantity);
}

void WarriorSet::Describe(Engine::Schema<WarriorSet>& schema) {
  schema.Field("warrior", &WarriorSet::warrior)
      .Field("warriors", &WarriorSet::warriors)
      .Field("quantity", &WarriorSet::quantity);
}

// ---------------------------------------------------------------------------------------------
// GroupData

void GroupData::Describe(Engine::Schema<GroupData>& schema) {
  schema.Base<VessaroData>()
      .Field("id", &GroupData::id)
      .Field("title", &GroupData::title)
      .Field("optionTitle", &GroupData::optionTitle)
      .Field("icon", &GroupData::icon);
}

void GroupData::Load(std::string_view folder) { glist = ReadDefinitionsOf<GroupData>(folder); }

GroupData* GroupData::GetGroupData(std::string_view group_data_id) {
  if (GroupData* found = FindById(glist, group_data_id)) return found;
  // A fresh empty tag per failed lookup, kept for the process so that pointers to it stay valid.
  static std::vector<std::unique_ptr<GroupData>> strays;
  // The vector holds owning pointers rather than the tags themselves, so its growth moves the
  // pointers and leaves earlier returned addresses valid. Each failed lookup adds one more entry.
  strays.push_back(std::make_unique<GroupData>());
  return strays.back().get();
}

// ---------------------------------------------------------------------------------------------
// CraftData

void CraftData::Describe(Engine::Schema<CraftData>& schema) {
  schema.Base<VessaroData>()
      .Field("id", &CraftData::id)
      .Field("title", &CraftData::title)
      .Field("optionTitle", &CraftData::optionTitle)
      .Field("icon", &CraftData::icon)
      .Field("sort_order", &CraftData::sort_order)
      .Field("desc", &CraftData::desc)
      .Field("optionDesc", &CraftData::optionDesc)
      .Field("template", &CraftData::template_)
      .Field("craftable", &CraftData::craftable)
      .Field("craft_items", &CraftData::craft_items)
      .Field("craft_items_groups", &CraftData::craft_items_groups)
      .Field("craft_requirements", &CraftData::craft_requirements)
      .Field("craft_duration", &CraftData::craft_duration)
      .Field("groups", &CraftData::groups);
}

bool CraftData::HasGroup(const GroupData* group) const {
  // A null tag acts as "no filter" and matches every definition, even one without tags.
  if (!group) return true;
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool CraftData::HasGroup(std::string_view group_id) const {
  // Compares ids exactly, including case, and skips null entries in the list.
  return std::any_of(groups.begin(), groups.end(),
                     [&](const GroupData* group) { return group && group->id == group_id; });
}

CraftCostData CraftData::GetCraftCost() const {
  CraftCostData cost;
  for (const ItemSet& set : craft_items) {
    // Rows without an item are dropped here, so readers of the totals can dereference each key.
    // Rows of 3 and 2 for one item become a single cost of 5.
    if (set.item) cost.items[set.item] += set.quantity;
  }
  for (const GroupSet& set : craft_items_groups) {
    if (set.group) cost.fillers[set.group] += set.quantity;
  }
  for (CraftData* requirement : craft_requirements) {
    // Requirements have no quantity of their own; the count is how often one is listed, so a
    // building listed twice needs two completed ones.
    if (requirement) cost.requirements[requirement] += 1;
  }
  return cost;
}

bool CraftData::HasCraftCost() const {
  const ColonyQueries& colony = ColonyQueries::Get();
  CraftCostData cost = GetCraftCost();
  // Starts true, so a definition with no item or tag cost is affordable even when no hook is set.
  bool has = true;
  for (const auto& [item, quantity] : cost.items) {
    // The hook is tested before it is called, since an empty std::function throws. Each line is
    // checked on its own against the stock, so nothing is reserved for one line while the next is
    // tested.
    has = has && colony.stock_has_item && colony.stock_has_item(*item, quantity);
  }
  for (const auto& [group, quantity] : cost.fillers) {
    has = has && colony.stock_has_group && colony.stock_has_group(*group, quantity);
  }
  return has;
}

namespace {

int CountConstructions(const ConstructionData& kind) {
  const ColonyQueries& colony = ColonyQueries::Get();
  return colony.count_constructions ? colony.count_constructions(kind) : 0;
}

/// Whether one listed requirement, listed `count` times, is met.
bool RequirementMet(const CraftData& requirement, int count) {
  // A technology is either completed or not, so `count` plays no part here.
  if (const auto* tech = dynamic_cast<const TechData*>(&requirement)) {
    const ColonyQueries& colony = ColonyQueries::Get();
    return colony.tech_completed && colony.tech_completed(*tech);
  }
  if (const auto* building = dynamic_cast<const ConstructionData*>(&requirement))
    return CountConstructions(*building) >= count;
  if (const auto* soldier = dynamic_cast<const SoldierItemData*>(&requirement)) {
    const SaveData* save = SaveData::Get();
    // A soldier item is unlocked by a nonzero custom integer stored under its id; without a save
    // it counts as not met.
    return save && save->GetCustomInt(soldier->id) != 0;
  }
  // Other kinds of definition do not block crafting.
  return true;
}

}  // namespace

bool CraftData::HasRequirements() const {
  bool met = true;
  // The temporary cost outlives the loop because the range refers directly to one of its members.
  // Storing a reference obtained through a function call instead would not extend its life.
  for (const auto& [requirement, count] : GetCraftCost().requirements)
    met = met && RequirementMet(*requirement, count);
  // The limit concerns the definition itself, not its requirements. The comparison is strict: with
  // a limit of 2, one completed building still allows another and two do not.
  if (const auto* building = dynamic_cast<const ConstructionData*>(this);
      building && building->build_limit != 0)
    // A negative limit allows none at all, while 0 means no limit.
    return met && CountConstructions(*building) < std::max(building->build_limit, 0);
  return met;
}

void CraftData::Load(std::string_view folder) {
  clist = ReadDefinitionsOf<CraftData>(folder);
  SortDefinitions(clist);
}

bool TitleSortsBefore(const std::string& a, const std::string& b) {
  // The language is read at each comparison, but a list that is already sorted keeps its order
  // until it is sorted again.
  return Engine::Collator::ForLanguage(Engine::CurrentLanguage()).Less(a, b);
}

bool CraftData::SortsBefore(const CraftData& a, const CraftData& b) {
  if (a.sort_order != b.sort_order) return a.sort_order < b.sort_order;
  // Uses the stored title, not the text that GetTitle selects, so a title from optionTitle has no
  // effect on the order.
  return TitleSortsBefore(a.title, b.title);
}

}  // namespace Vessaro
