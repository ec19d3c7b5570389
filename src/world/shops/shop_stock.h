#pragma once

#include <string>
#include <vector>

#include "core/definitions/craft_data.h"
#include "core/save/save_data.h"

namespace Vessaro {

struct InventoryData;

/// The stock rules of a shop's store: where its goods come from, how many kinds and how much of
/// each are drawn every day, and the fixed quantities of herbs, shop goods, books and timber. It
/// works on the shop settings of a store, which it reaches through references, so that every
/// change a restock makes to them stays in the store for the rest of the scene.
class ShopStock {
 public:
  static constexpr const char* kShopGroup = "shop";

  std::vector<ItemSet>& starting_items;
  bool& commno_resources;
  std::vector<int>& special_gap;
  GroupData*& common_group;
  GroupData*& special_group;
  std::vector<ItemSet>& common_item_sets;
  std::vector<int>& refresh_items_count;
  std::vector<int>& refresh_item_quantity;
  std::vector<ItemData*>& shop_datas;
  std::vector<ItemData*>& common_item_datas;
  std::vector<ItemData*>& special_item_datas;
  int& day;

  /// The shop settings of a store that names them as the shop fields of an inventory.
  template <typename Store>
  static ShopStock Of(Store& store) {
    return ShopStock{store.starting_items,      store.commno_resources,      store.special_gap,
                     store.common_group,        store.special_group,         store.common_item_sets,
                     store.refresh_items_count, store.refresh_item_quantity, store.shop_datas,
                     store.common_item_datas,   store.special_item_datas,    store.day};
  }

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
  bool IsSpecialDay() const;
  std::vector<ItemSet> DrawSpecialDay();
};

/// Lets every shop store of the given inventory type build its candidates and restock by these
/// rules; the store's own record is the one under its id.
template <typename Store>
void WireShopStock() {
  Store::prepare_shop = [](Store& store) { ShopStock::Of(store).BuildShopCandidates(); };
  Store::restock_shop = [](Store& store) {
    if (SaveData* save = SaveData::Get()) {
      ShopStock::Of(store).RestockInto(save->GetInventory(store.UID()));
    }
  };
}

}  // namespace Vessaro
