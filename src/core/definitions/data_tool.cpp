/*
 * Selects items by tag, maps soldier kinds to items and back, draws random inventories and works
 * out which items can pay a tag cost. Both random inventory methods run through FillDistinct and
 * differ only in how a candidate is drawn. The payment methods walk a tag's items by ascending
 * priority and read the stock through ColonyQueries. They only propose items and amounts; the
 * stock is not changed here, so the caller has to act on the result.
 */
#include "core/definitions/data_tool.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/definitions/colony_queries.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "engine/math/random.h"

namespace Vessaro {
namespace {

std::string Lower(std::string_view text) {
  std::string lowered(text);
  // std::tolower needs a value in the unsigned char range; passing a negative char would be
  // undefined behavior.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

/// A number from the smallest to the largest value of the range, the larger excluded.
int DrawFromRange(const std::vector<int>& range) {
  // Dereferencing minmax_element's result on an empty range would be invalid, so no values means
  // 0.
  if (range.empty()) return 0;
  auto [low, high] = std::minmax_element(range.begin(), range.end());
  // The values may stand in any order, and only the extremes matter: {5, 2, 3} draws from 2 to 4.
  return Engine::Random::Shared().Range(*low, *high);
}

/// Fills up to a drawn number of slots with distinct items, drawing each with `draw_item`, and
/// stops once every distinct candidate has a slot.
template <typename DrawItem>
std::vector<ItemSet> FillDistinct(std::size_t distinct, const std::vector<int>& count_range,
                                  const std::vector<int>& quantity_range, DrawItem draw_item) {
  int wanted = DrawFromRange(count_range);
  // Duplicates are rejected below, so without this cap a request for 5 slots from 3 distinct ids
  // could never be filled. A drawn count of zero or less gives no slots.
  std::size_t slots = wanted > 0 ? std::min<std::size_t>(wanted, distinct) : 0;
  std::vector<ItemSet> result;
  std::set<std::string> taken;
  while (result.size() < slots) {
    ItemData* item = draw_item();
    int quantity = DrawFromRange(quantity_range);
    // A null or repeated item costs a redraw, not a slot. Its quantity has already been drawn by
    // then, so rejected attempts also advance the shared random generator.
    if (!item || !taken.insert(item->id).second) continue;
    result.push_back({item, quantity});
  }
  return result;
}

std::size_t DistinctIds(const std::vector<ItemData*>& items) {
  // Counts ids rather than pointers, to match the test by id in FillDistinct; two objects with one
  // id count once.
  std::set<std::string> ids;
  for (const ItemData* item : items) {
    if (item) ids.insert(item->id);
  }
  return ids.size();
}

int StockCount(const ItemData& item) {
  const auto& count = ColonyQueries::Get().stock_count;
  return count ? count(item) : 0;
}

std::vector<ItemData*> ByAscendingPriority(const GroupData* group) {
  auto items = DataTool::GetGroupItemData(ItemData::GetAll(), group);
  // std::sort is not stable, so items of equal priority come in no guaranteed order.
  std::sort(items.begin(), items.end(),
            [](const ItemData* a, const ItemData* b) { return a->priority < b->priority; });
  return items;
}

}  // namespace

std::vector<ItemData*> DataTool::GetGroupItemData(const std::vector<ItemData*>& item_datas,
                                                  std::string_view group_id) {
  std::vector<ItemData*> found;
  for (ItemData* item : item_datas) {
    if (!item) continue;
    // Only the tag's id is lowered, so `group_id` has to be passed in lower case already;
    // "Soldier" would match nothing.
    bool tagged = std::any_of(item->groups.begin(), item->groups.end(),
                              [&](const GroupData* g) { return g && Lower(g->id) == group_id; });
    if (tagged) found.push_back(item);
  }
  return found;
}

std::vector<ItemData*> DataTool::GetGroupItemData(const std::vector<ItemData*>& item_datas,
                                                  const GroupData* group) {
  std::vector<ItemData*> found;
  for (ItemData* item : item_datas) {
    // Here the tag is matched by address, and a null tag lets every non-null item through.
    if (item && item->HasGroup(group)) found.push_back(item);
  }
  return found;
}

std::vector<ItemData*> DataTool::GetGroupItemDataNoSoldier(const std::vector<ItemData*>& item_datas,
                                                           std::string_view group_id) {
  std::vector<ItemData*> found;
  for (ItemData* item : item_datas) {
    // Items without a first tag are left out entirely, not treated as lacking the unwanted tag.
    if (!item || item->groups.empty() || !item->groups.front()) continue;
    // Looks at the first tag only: an item that carries `group_id` in second place is kept.
    if (Lower(item->groups.front()->id) != group_id) found.push_back(item);
  }
  return found;
}

SoldierData* DataTool::ItemDataReflectSoldierDataById(
    const ItemData* item, const std::vector<SoldierData*>& soldier_datas) {
  if (!item) return nullptr;
  return FindById(soldier_datas, item->id);
}

ItemData* DataTool::SoldierDataReflectItemDataById(const SoldierData* soldier_data,
                                                   const std::vector<ItemData*>& item_datas) {
  if (!soldier_data) return nullptr;
  // Narrows to items tagged "soldier" first, so another item with the same id cannot be returned.
  return FindById(GetGroupItemData(item_datas, "soldier"), soldier_data->id);
}

ItemData* DataTool::SoldierDataReflectItemDataByGroup(
    const SoldierData* soldier_kind, const std::vector<ItemData*>& soldier_item_datas) {
  // The match rests on the second tag by position, so the order of tags in a definition matters;
  // with fewer than two there is nothing to match.
  if (!soldier_kind || soldier_kind->groups.size() < 2 || !soldier_kind->groups[1]) return nullptr;
  std::string wanted = Lower(soldier_kind->groups[1]->id);
  for (ItemData* item : soldier_item_datas) {
    if (item && item->groups.size() >= 2 && item->groups[1] && Lower(item->groups[1]->id) == wanted)
      return item;
  }
  return nullptr;
}

std::vector<ItemSet> DataTool::GetRandomInventoryItem(
    const std::vector<ItemData*>& item_datas, const std::vector<int>& random_items_count,
    const std::vector<int>& random_item_quantity) {
  return FillDistinct(DistinctIds(item_datas), random_items_count, random_item_quantity, [&] {
    // Null entries may be drawn, and FillDistinct then draws again. An empty list gives zero
    // slots, so this index is never computed for it.
    return item_datas[Engine::Random::Shared().Range(0, static_cast<int>(item_datas.size()))];
  });
}

std::vector<ItemSet> DataTool::GetRandomInventoryItemByPossibility(
    const std::vector<ItemSet>& item_sets, const std::vector<int>& random_items_count,
    const std::vector<int>& random_item_quantity) {
  long long total = 0;
  std::vector<ItemData*> weighted;
  for (const ItemSet& set : item_sets) {
    // Only rows with an item and a positive weight are candidates; a row's quantity is its weight
    // here, not the amount handed out.
    if (set.quantity > 0 && set.item) {
      total += set.quantity;
      weighted.push_back(set.item);
    }
  }
  // Sums in long long and then caps, so that `ceiling + 1` below still fits in an int.
  int ceiling = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max() - 1));
  return FillDistinct(DistinctIds(weighted), random_items_count, random_item_quantity,
                      [&]() -> ItemData* {
                        int roll = Engine::Random::Shared().Range(1, ceiling + 1);
                        long long running = 0;
                        for (const ItemSet& set : item_sets) {
                          if (set.quantity <= 0) continue;
                          running += set.quantity;
                          // Picks the row in which the running sum reaches the roll: with weights
                          // 3 and 1, rolls 1 to 3 take the first item and roll 4 the second.
                          if (running >= roll) return set.item;
                        }
                        return nullptr;
                      });
}

ItemSet DataTool::GetSpecialItemDataByGroup(const GroupData* group, int quantity) {
  if (!group || quantity <= 0) return {};
  auto items = ByAscendingPriority(group);
  for (ItemData* item : items) {
    int held = StockCount(*item);
    // A single item has to cover the whole amount; stocks are not combined. For 5 wanted with 3
    // and 8 held, the second item is returned with 8, the amount held rather than the amount asked
    // for.
    if (held >= quantity) return {item, held};
  }
  if (items.empty()) return {};
  // No item suffices, so the first by priority is returned with 0, which tells the caller what is
  // lacking even if some of it is in stock.
  return {items.front(), 0};
}

std::vector<ItemSet> DataTool::GetPayItemGroup(const GroupData* group, int quantity) {
  std::vector<ItemSet> payment;
  if (!group || quantity <= 0) return payment;
  for (ItemData* item : ByAscendingPriority(group)) {
    if (quantity <= 0) break;
    // Takes what each item can give before moving on: 5 wanted with stocks of 3 and 4 yields 3 and
    // 2.
    int taken = std::min(StockCount(*item), quantity);
    if (taken > 0) {
      payment.push_back({item, taken});
      quantity -= taken;
    }
  }
  // When the stock runs short, the amounts add up to less than was asked, so a caller needing full
  // payment must compare the sum.
  return payment;
}

}  // namespace Vessaro
