#pragma once

#include <string>
#include <vector>

#include "core/definitions/craft_data.h"

namespace Vessaro {

struct InventoryData;

/// The stock rules of a shop's store: where its goods come from, how many kinds and how much of
/// each are drawn every day, and the fixed quantities of herbs, shop goods, books and timber. A
/// store that belongs to a shop or trading post carries these settings and calls the restock.
/// Every change a restock makes to the settings stays for the rest of the scene.
class ShopStock {
 public:
  static inline std::string shop_group_id = "shop";

  std::vector<ItemSet> starting_items;
  bool commno_resources = true;
  std::vector<int> special_gap{0, 0};
  GroupData* common_group = nullptr;
  GroupData* special_group = nullptr;
  std::vector<ItemSet> common_item_sets;
  std::vector<int> refresh_items_count{0, 0};
  std::vector<int> refresh_item_quantity{0, 0};
  std::vector<ItemData*> shop_datas;
  std::vector<ItemData*> common_item_datas;
  std::vector<ItemData*> special_item_datas;
  int day = 1;

  /// The candidate lists, from the loaded item definitions; run on the store's first frame.
  void BuildShopCandidates();
  /// Draws today's stock, keeps it as `starting_items` and writes it into the record, which is
  /// emptied first.
  void RestockInto(InventoryData& record);
  /// Rewrites the quantities of a drawn stock by the fixed rules.
  static void FixShopItemsQuantity(std::vector<ItemSet>& stock);

 private:
  void DriftCommonSettings();
  std::vector<ItemSet> WeightedPool() const;
  bool IsSpecialDay();
  std::vector<ItemSet> DrawSpecialDay();
};

}  // namespace Vessaro
