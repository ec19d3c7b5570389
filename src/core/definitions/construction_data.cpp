/*
 * Answers questions about buildings, technologies and random pools, and loads their lists. A
 * technology's checks take two routes: a world object is tested through the hook in ColonyQueries,
 * while a definition is tested against its own tags. Both kinds of pool draw through the same two
 * templates and the shared random generator. Items, pool entries and a definition's tags are
 * compared by address, so callers must pass the loaded objects themselves, not copies.
 */
#include "core/definitions/construction_data.h"

#include "core/definitions/colony_queries.h"
#include "engine/math/random.h"

namespace Vessaro {
namespace {

template <typename T>
T* PickFrom(const std::vector<T*>& pool) {
  // An empty pool has no valid index, so it must leave before the draw. Range excludes its upper
  // bound: a pool of 3 yields index 0, 1 or 2.
  if (pool.empty()) return nullptr;
  return pool[Engine::Random::Shared().Range(0, static_cast<int>(pool.size()))];
}

template <typename T>
T* PickUnique(const std::vector<T*>& values, const std::vector<T*>& existing) {
  std::vector<T*> left;
  for (T* value : values) {
    // An entry listed twice in `values` takes two places in `left`, which raises its chance; once
    // it is in `existing`, both places go.
    if (std::find(existing.begin(), existing.end(), value) == existing.end()) left.push_back(value);
  }
  return PickFrom(left);
}

/// The object-side tag test, answered by the selection component.
bool ObjectHasGroup(const Selectable& object, const GroupData* group) {
  const auto& query = ColonyQueries::Get().object_has_group;
  // With the hook unset the answer is false; calling an empty std::function would throw.
  return query && query(object, group);
}

}  // namespace

void ConstructionData::Describe(Engine::Schema<ConstructionData>& schema) {
  schema.Base<CraftData>()
      .Field("build_limit", &ConstructionData::build_limit)
      .Field("equivalents", &ConstructionData::equivalents)
      .Field("upgrades", &ConstructionData::upgrades);
}

void ConstructionData::Load(std::string_view folder) {
  const_list = ReadDefinitionsOf<ConstructionData>(folder);
  // The list is sorted once here, so entries added to it later are not put in order.
  SortDefinitions(const_list);
}

int ConstructionData::GetItemCost(const ItemData* item) const {
  for (const ItemSet& set : craft_items) {
    // Stops at the first match: with rows of 2 and 3 for one item this gives 2, while GetCraftCost
    // sums them to 5.
    if (set.item == item) return set.quantity;
  }
  return 0;
}

void TechData::Describe(Engine::Schema<TechData>& schema) {
  schema.Base<CraftData>()
      .Field("effect", &TechData::effect)
      .Field("value", &TechData::value)
      .Field("tech_receiver", &TechData::tech_receiver)
      .Field("tech_target", &TechData::tech_target);
}

void TechData::Load(std::string_view folder) { tlist = ReadDefinitionsOf<TechData>(folder); }

bool TechData::CanReceive(const Selectable* receiver) const {
  if (!receiver || tech_receiver.empty()) return true;
  // One matching tag is enough; the receiver need not carry them all.
  return std::any_of(tech_receiver.begin(), tech_receiver.end(),
                     [&](const GroupData* group) { return ObjectHasGroup(*receiver, group); });
}

bool TechData::CanTarget(const Selectable* target) const {
  if (!target) return false;
  // The null test has to come first, or a technology without target tags would accept a null
  // object.
  if (tech_target.empty()) return true;
  return std::any_of(tech_target.begin(), tech_target.end(),
                     [&](const GroupData* group) { return ObjectHasGroup(*target, group); });
}

bool TechData::CanTarget(const CraftData* item) const {
  if (!item) return false;
  if (tech_target.empty()) return true;
  return std::any_of(tech_target.begin(), tech_target.end(),
                     [&](const GroupData* group) { return item->HasGroup(group); });
}

void CraftGroupData::Describe(Engine::Schema<CraftGroupData>& schema) {
  schema.Base<CraftData>().Field("values", &CraftGroupData::values);
}

void CraftGroupData::Load(std::string_view folder) {
  glist = ReadDefinitionsOf<CraftGroupData>(folder);
}

CraftData* CraftGroupData::GetRandomData() const { return PickFrom(values); }

CraftData* CraftGroupData::GetRandomUniqueData(const std::vector<CraftData*>& existing) const {
  return PickUnique(values, existing);
}

void SpawnData::Describe(Engine::Schema<SpawnData>& schema) {
  schema.Base<VessaroData>()
      .Field("id", &SpawnData::id)
      .Field("title", &SpawnData::title)
      .Field("template", &SpawnData::template_)
      .Field("is_colonist_loot", &SpawnData::is_colonist_loot);
}

void SpawnData::Load(std::string_view folder) { list = ReadDefinitionsOf<SpawnData>(folder); }

void SpawnGroupData::Describe(Engine::Schema<SpawnGroupData>& schema) {
  schema.Base<SpawnData>().Field("values", &SpawnGroupData::values);
}

SpawnData* SpawnGroupData::GetRandomData() const { return PickFrom(values); }

SpawnData* SpawnGroupData::GetRandomUniqueData(const std::vector<SpawnData*>& existing) const {
  return PickUnique(values, existing);
}

}  // namespace Vessaro
