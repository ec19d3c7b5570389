#pragma once

#include <string_view>
#include <vector>

#include "core/definitions/craft_data.h"

namespace Vessaro {

class Soldier;
class SoldierData;

/// Helpers over lists of item definitions: tag filters, soldier kind and item mapping, random shop
/// stocks and paying a tag from the colony stock.
class DataTool {
 public:
  /// The items with a tag whose id, lower-cased, equals `group_id` (which callers pass in lower
  /// case).
  static std::vector<ItemData*> GetGroupItemData(const std::vector<ItemData*>& item_datas,
                                                 std::string_view group_id);
  /// The items that carry the tag; every item for no tag.
  static std::vector<ItemData*> GetGroupItemData(const std::vector<ItemData*>& item_datas,
                                                 const GroupData* group);
  /// The tagged items whose first tag's id, lower-cased, differs from `group_id`.
  static std::vector<ItemData*> GetGroupItemDataNoSoldier(const std::vector<ItemData*>& item_datas,
                                                          std::string_view group_id);

  static SoldierData* ItemDataReflectSoldierDataById(
      const ItemData* item, const std::vector<SoldierData*>& soldier_datas);
  static ItemData* SoldierDataReflectItemDataById(const SoldierData* soldier_data,
                                                  const std::vector<ItemData*>& item_datas);
  /// Pairs by the second tag; the soldier's kind is passed in for the soldier.
  static ItemData* SoldierDataReflectItemDataByGroup(
      const SoldierData* soldier_kind, const std::vector<ItemData*>& soldier_item_datas);

  /// Distinct items drawn uniformly, each with a drawn quantity. The count is drawn from the
  /// smallest to the largest value of `random_items_count` and stops at the distinct candidates.
  static std::vector<ItemSet> GetRandomInventoryItem(const std::vector<ItemData*>& item_datas,
                                                     const std::vector<int>& random_items_count,
                                                     const std::vector<int>& random_item_quantity);
  /// As above, drawing each item by the weight in its set's quantity.
  static std::vector<ItemSet> GetRandomInventoryItemByPossibility(
      const std::vector<ItemSet>& item_sets, const std::vector<int>& random_items_count,
      const std::vector<int>& random_item_quantity);

  /// The first item of the tag, by ascending priority, of which the colony holds `quantity`.
  static ItemSet GetSpecialItemDataByGroup(const GroupData* group, int quantity);
  /// How to pay `quantity` items of the tag from the colony stock, lowest priority first; empty
  /// for a null tag or a quantity of 0 or less.
  static std::vector<ItemSet> GetPayItemGroup(const GroupData* group, int quantity);
};

}  // namespace Vessaro
