#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"

namespace Vessaro {

/// The queries of an item store, read from its save record: what the colony's inventories and
/// the army's soldier stores have in common. Ids without a loaded definition are skipped
/// wherever a definition is needed. `Record` is an `InventoryData` or a `BarrackInventoryData`.
template <typename Record>
class ItemCounts {
 public:
  explicit ItemCounts(const Record& record) : record(record) {}

  /// The held entries that have a definition, in the record's order.
  std::vector<ItemSet> Held() const {
    std::vector<ItemSet> held;
    for (const auto& [id, quantity] : record.items) {
      if (ItemData* item = ItemData::Get(id)) held.push_back(ItemSet{item, quantity});
    }
    return held;
  }

  std::int32_t CountItem(const ItemData* item) const {
    return item ? record.GetQuantity(item->id) : 0;
  }

  std::int32_t CountItemGroup(const GroupData* group) const {
    std::int32_t total = 0;
    for (const ItemSet& set : Held()) {
      if (set.item->HasGroup(group)) total += set.quantity;
    }
    return total;
  }

  std::optional<ItemSet> GetItem(const ItemData* item) const {
    const std::int32_t held = CountItem(item);
    if (held <= 0) return std::nullopt;
    return ItemSet{const_cast<ItemData*>(item), held};
  }

  /// The held item of the type in the group with the highest priority; the first on ties.
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group) const {
    return Best([&](const ItemData& item) { return item.Type() == type && item.HasGroup(group); });
  }

  /// The held consumable that restores the need most; then the higher priority; then the first.
  std::optional<ItemSet> GetItem(ItemType type, const GroupData* group, AttributeType attr) const {
    if (attr == AttributeType::None) return GetItem(type, group);
    std::optional<ItemSet> best;
    int best_value = 0;
    for (const ItemSet& set : Held()) {
      auto* use = dynamic_cast<ItemUseData*>(set.item);
      if (!use || use->Type() != type || !use->HasGroup(group)) continue;
      const int value = use->GetUseValue(attr);
      const bool better = !best || value > best_value ||
                          (value == best_value && use->priority > best->item->priority);
      if (!better) continue;
      best = ItemSet{use, set.quantity};
      best_value = value;
    }
    return best;
  }

  std::optional<ItemSet> GetItem(const GroupData* group) const {
    return Best([&](const ItemData& item) { return item.HasGroup(group); });
  }

  std::vector<ItemSet> GetItems(const GroupData* group) const {
    std::vector<ItemSet> sets;
    for (const ItemSet& set : Held()) {
      if (set.item->HasGroup(group)) sets.push_back(set);
    }
    return sets;
  }

  bool HasCraftCost(const CraftData* craftable, std::int32_t multiply) const {
    if (!craftable) return false;
    const CraftCostData cost = craftable->GetCraftCost();
    for (const auto& [item, count] : cost.items) {
      if (CountItem(item) < multiply * count) return false;
    }
    for (const auto& [group, count] : cost.fillers) {
      if (CountItemGroup(group) < multiply * count) return false;
    }
    return true;
  }

  /// How a tag cost is taken: every item definition by ascending priority, each held item of the
  /// tag as far as it goes, until the quantity is met or the tag runs out.
  std::vector<ItemSet> PlanGroupPayment(const GroupData* group, std::int32_t quantity) const {
    std::vector<ItemSet> taken;
    if (quantity <= 0 || !group) return taken;
    std::vector<ItemData*> by_priority = ItemData::GetAll();
    std::stable_sort(
        by_priority.begin(), by_priority.end(),
        [](const ItemData* a, const ItemData* b) { return a->priority < b->priority; });
    std::int32_t remainder = quantity;
    for (ItemData* item : by_priority) {
      if (remainder <= 0) break;
      if (!item || !item->HasGroup(group)) continue;
      const std::int32_t n = std::min(CountItem(item), remainder);
      if (n < 1) continue;
      taken.push_back(ItemSet{item, n});
      remainder -= n;
    }
    return taken;
  }

 private:
  template <typename Accept>
  std::optional<ItemSet> Best(Accept accept) const {
    std::optional<ItemSet> best;
    for (const ItemSet& set : Held()) {
      if (!accept(*set.item)) continue;
      if (!best || set.item->priority > best->item->priority) best = set;
    }
    return best;
  }

  const Record& record;
};

/// The writes every item store makes alike, through its own `AddItem` and `PayItemGroup`.
namespace ItemStorePayments {

template <typename Store>
void PayCraftCost(Store& store, const CraftData* craftable, std::int32_t multiply) {
  if (!craftable) return;
  const CraftCostData cost = craftable->GetCraftCost();
  for (const auto& [item, count] : cost.items) store.AddItem(item, -multiply * count);
  for (const auto& [group, count] : cost.fillers) store.PayItemGroup(group, multiply * count);
}

/// Gives back the item part of a cost; tag costs are not given back.
template <typename Store>
void RefundCraftCost(Store& store, const CraftData* craftable, std::int32_t multiply) {
  if (!craftable) return;
  for (const auto& [item, count] : craftable->GetCraftCost().items)
    store.AddItem(item, multiply * count);
}

}  // namespace ItemStorePayments

}  // namespace Vessaro
