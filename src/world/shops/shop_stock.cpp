/*
 * Decides what a shop offers after a restock and in what amounts. The candidate lists are built
 * first, and a restock then draws from the special goods, a common group or a weighted pool,
 * depending on the store's settings and the day. The drawn stock gets its fixed quantities and is
 * written both to the store and to its record. The settings are references into the store, so the
 * weights, bounds and gap changed by one restock are the starting point of the next.
 */
#include "world/shops/shop_stock.h"

#include <algorithm>
#include <set>

#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_records.h"
#include "engine/math/random.h"

namespace Vessaro {
namespace {

constexpr int kDefenceWeightBonus = 20;
constexpr int kFoodWeightBonus = 6;
constexpr int kFoodWeightDay = 5;
constexpr int kQuantityRiseDay = 10;
constexpr int kLateQuantityDay = 20;
constexpr int kQuantityRise = 40;
constexpr int kLateQuantityRise = 50;
constexpr int kGatedShopItemWeight = 150;
constexpr int kTimberCeiling = 1500;

/// Inclusive bounds, in the engine's range that leaves out its upper end.
int Between(int low, int high) { return Engine::Random::Shared().Range(low, high + 1); }

bool IsTowerDefence() {
  const PatternManager* patterns = PatternManager::Get();
  return patterns && patterns->GamePattern == GamePattern::TowerDefensePattern;
}

// Counts by id, so an item listed twice counts once, and null entries are skipped.
int CountDistinct(const std::vector<ItemData*>& items) {
  std::set<std::string> ids;
  for (const ItemData* item : items) {
    if (item) ids.insert(item->id);
  }
  return static_cast<int>(ids.size());
}

// The bounds may stand in either order, and an empty list reads as 0.
int Low(const std::vector<int>& bounds) {
  return bounds.empty() ? 0 : *std::min_element(bounds.begin(), bounds.end());
}
int High(const std::vector<int>& bounds) {
  return bounds.empty() ? 0 : *std::max_element(bounds.begin(), bounds.end());
}

}  // namespace

// Must run before a restock, which draws from these lists. The common list is filled only when the
// shop uses common goods and names a group for them.
void ShopStock::BuildShopCandidates() {
  const std::vector<ItemData*>& items = ItemData::GetAll();
  shop_datas = DataTool::GetGroupItemData(items, kShopGroup);
  if (commno_resources && common_group) {
    common_item_datas = DataTool::GetGroupItemData(items, common_group);
  }
  special_item_datas = DataTool::GetGroupItemData(items, special_group);
}

void ShopStock::RestockInto(InventoryData& record) {
  std::vector<ItemSet> stock;
  // A shop without common goods draws from the special list on any day; the gap and the weights
  // play no part.
  if (!commno_resources) {
    stock = DataTool::GetRandomInventoryItem(special_item_datas, refresh_items_count,
                                             refresh_item_quantity);
  } else {
    // Has to come before the pool is built, because WeightedPool copies the common sets with their
    // weights. It also runs on a special day, when the pool goes unused.
    if (!common_group) DriftCommonSettings();
    const std::vector<ItemSet> pool = WeightedPool();
    if (IsSpecialDay()) {
      stock = DrawSpecialDay();
    } else if (common_group) {
      stock = DataTool::GetRandomInventoryItem(common_item_datas, refresh_items_count,
                                               refresh_item_quantity);
    } else {
      stock = DataTool::GetRandomInventoryItemByPossibility(pool, refresh_items_count,
                                                            refresh_item_quantity);
    }
  }
  // The kept stock is the one the record holds, fixed quantities included.
  record.items.clear();
  FixShopItemsQuantity(stock);
  starting_items = stock;
  record.AddItem(stock);
}

// In these sets `quantity` is a draw weight, not an amount. The increases add up over restocks: in
// tower defence, wood with weight 10 has 30 after the first and 50 after the second. An item that
// meets both conditions gets both bonuses, 26 in one restock.
void ShopStock::DriftCommonSettings() {
  const bool defence = IsTowerDefence();
  for (ItemSet& set : common_item_sets) {
    if (!set.item) continue;
    if (defence && (set.item->id == "wood" || set.item->id == "food_herb")) {
      set.quantity += kDefenceWeightBonus;
    }
    if (day >= kFoodWeightDay && set.item->HasGroup(std::string_view("food"))) {
      set.quantity += kFoodWeightBonus;
    }
  }
  if (day >= kQuantityRiseDay && refresh_item_quantity.size() >= 2) {
    // The old upper bound becomes the new lower one, so the amounts climb with each restock. From
    // day 10, {10, 50} turns into {50, 90} and then {90, 130}; from day 20 the step is 50.
    const int old_high = refresh_item_quantity[1];
    const int rise = day < kLateQuantityDay ? kQuantityRise : kLateQuantityRise;
    refresh_item_quantity = {old_high, old_high + rise};
  }
}

// Shop goods join with weight 150 once they have craft requirements and HasRequirements holds.
// They are added to a copy, so they don't pile up in the store's own sets.
std::vector<ItemSet> ShopStock::WeightedPool() const {
  std::vector<ItemSet> pool = common_item_sets;
  for (ItemData* item : shop_datas) {
    if (item && !item->craft_requirements.empty() && item->HasRequirements()) {
      pool.push_back(ItemSet{item, kGatedShopItemWeight});
    }
  }
  return pool;
}

// The random range leaves out its upper end, so a gap of {3, 6} rolls 3, 4 or 5. Equal bounds skip
// the roll and name that one day.
bool ShopStock::IsSpecialDay() const {
  const int low = Low(special_gap);
  const int high = High(special_gap);
  const int roll = low == high ? low : Engine::Random::Shared().Range(low, high);
  return roll == day;
}

std::vector<ItemSet> ShopStock::DrawSpecialDay() {
  // Never ask for more kinds than there are distinct candidates, and never for fewer than none.
  if (refresh_items_count.size() < 2) refresh_items_count.resize(2, 0);
  const int most = std::min(refresh_items_count[1], CountDistinct(special_item_datas));
  refresh_items_count[1] = most;
  // Keeps the lower count below the upper one. With 3 distinct candidates, {3, 5} becomes {2, 3};
  // with none, both end at 0. The narrowed counts stay in the store's settings.
  if (refresh_items_count[0] >= most) refresh_items_count[0] = std::max(most - 1, 0);
  std::vector<ItemSet> stock = DataTool::GetRandomInventoryItem(
      special_item_datas, refresh_items_count, refresh_item_quantity);
  // Moves the window past today: a special day on day 4 turns {3, 6} into {7, 10}, so the next one
  // can fall on days 7 to 9.
  for (int& bound : special_gap) bound += day;
  return stock;
}

// The first matching rule wins, so the herb is settled by its id before its groups are looked at.
// Items that match no rule keep the drawn amount.
void ShopStock::FixShopItemsQuantity(std::vector<ItemSet>& stock) {
  for (ItemSet& set : stock) {
    if (!set.item) continue;
    if (set.item->id == "food_herb") {
      set.quantity = Between(5, 9);
    } else if (set.item->HasGroup(std::string_view("shop_item"))) {
      set.quantity = Between(20, 29);
    } else if (set.item->HasGroup(std::string_view("shop_book"))) {
      // Timber is cut back only above the ceiling: 1500 stays as drawn, while 1501 is replaced by
      // 1300 to 1499.
      set.quantity = Between(5, 8);
    } else if (set.item->HasGroup(std::string_view("wood")) && set.quantity > kTimberCeiling) {
      set.quantity = Between(1300, 1499);
    }
  }
}

}  // namespace Vessaro
