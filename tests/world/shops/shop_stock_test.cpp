/*
 * Checks how ShopStock picks and sizes a shop's goods, using a plain struct in place of a real
 * store. ShopStock::Of wraps the store for one call, and what must last between restocks, such as
 * bounds, weights and the special gap, is written back into the store's fields.
 * BuildShopCandidates fills the pools and RestockInto then draws from them into the inventory
 * record. Quantities are random, so tests check ranges, repeat the draw or leave a single possible
 * result.
 */
#include <gtest/gtest.h>

#include "world/shops/shop_stock.h"
#include "world/workshops/economy_fixture.h"

namespace Vessaro {
namespace {

/// The shop settings as a store carries them.
struct Store {
  std::vector<ItemSet> starting_items;
  // ShopStock::Of accepts this local type, so it can know the fields by their names alone; they
  // have to match, this spelling included.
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
};

class ShopStocks : public EconomyTest {
 protected:
  GroupData* Tag(const std::string& id) {
    // Items keep bare pointers to their groups. Holding each group by unique_ptr keeps its address
    // fixed while the vector grows, and the fixture keeps it alive through the test.
    tags_.push_back(std::make_unique<GroupData>());
    tags_.back()->id = id;
    return tags_.back().get();
  }
  std::vector<std::unique_ptr<GroupData>> tags_;
};

TEST_F(ShopStocks, FixedQuantitiesForHerbsWaresBooksAndTimber) {
  ItemData& herb = Define<ItemData>("food_herb");
  ItemData& ware = Define<ItemData>("pottery");
  ware.groups = {Tag("shop_item")};
  ItemData& book = Define<ItemData>("book");
  book.groups = {Tag("shop_book")};
  ItemData& wood = Define<ItemData>("wood");
  wood.groups = {Tag("wood")};
  ItemData& salt = Define<ItemData>("salt");
  // Repeated because the amounts are drawn at random, and one draw could fall inside a range by
  // luck.
  for (int round = 0; round < 50; ++round) {
    std::vector<ItemSet> stock = {{&herb, 100},  {&ware, 1},    {&book, 1},
                                  {&wood, 1800}, {&wood, 1500}, {&salt, 3}};
    ShopStock::FixShopItemsQuantity(stock);
    EXPECT_GE(stock[0].quantity, 5);
    EXPECT_LE(stock[0].quantity, 9);
    EXPECT_GE(stock[1].quantity, 20);
    EXPECT_LE(stock[1].quantity, 29);
    EXPECT_GE(stock[2].quantity, 5);
    EXPECT_LE(stock[2].quantity, 8);
    EXPECT_GE(stock[3].quantity, 1300);
    EXPECT_LE(stock[3].quantity, 1499);
    // Timber is redrawn when it is above 1500: 1800 drops to between 1300 and 1499, while 1500
    // itself stays. Salt has none of the groups and keeps its 3.
    EXPECT_EQ(stock[4].quantity, 1500);
    EXPECT_EQ(stock[5].quantity, 3);
  }
}

TEST_F(ShopStocks, QuantityBoundsAndFoodWeightsDriftWithEachRestock) {
  GroupData* food = Tag("food");
  ItemData& dates = Define<ItemData>("dates");
  dates.groups = {food};
  Store store;
  // The pool is filled by hand with one item, so BuildShopCandidates is not needed and each
  // restock can offer nothing but dates.
  store.common_item_sets = {{&dates, 10}};
  store.refresh_items_count = {1, 2};
  store.refresh_item_quantity = {5, 20};
  // Puts the special day far beyond days 10 and 11, so both restocks are common ones.
  store.special_gap = {1000, 1000};
  InventoryData record;

  store.day = 10;
  ShopStock::Of(store).RestockInto(record);
  // The lower bound takes over the old upper one and the upper bound grows by 40: 5 and 20 become
  // 20 and 60, then 60 and 100. The weight of the food rises by 6 each time, from 10 to 16 to 22.
  EXPECT_EQ(store.refresh_item_quantity, (std::vector<int>{20, 60}));
  EXPECT_EQ(store.common_item_sets[0].quantity, 16);
  store.day = 11;
  ShopStock::Of(store).RestockInto(record);
  EXPECT_EQ(store.refresh_item_quantity, (std::vector<int>{60, 100}));
  EXPECT_EQ(store.common_item_sets[0].quantity, 22);
  ASSERT_EQ(store.starting_items.size(), 1u);
  EXPECT_EQ(record.GetQuantity("dates"), store.starting_items[0].quantity);
}

TEST_F(ShopStocks, SpecialDayWithoutCandidatesKeepsBoundsAtZeroAndEmptiesTheStock) {
  Store store;
  store.special_group = Tag("nothing");
  store.refresh_items_count = {2, 4};
  store.refresh_item_quantity = {1, 5};
  store.special_gap = {3, 3};
  store.day = 3;
  ShopStock::Of(store).BuildShopCandidates();
  InventoryData record;
  record.SetItem("old", 4);
  ShopStock::Of(store).RestockInto(record);
  // With nothing to offer, the count bounds drop to zero and the old stock is cleared, yet the
  // special day still moves on, from 3 to 6.
  EXPECT_EQ(store.refresh_items_count, (std::vector<int>{0, 0}));
  EXPECT_EQ(store.special_gap, (std::vector<int>{6, 6}));
  EXPECT_TRUE(record.items.empty());
  EXPECT_TRUE(store.starting_items.empty());
}

TEST_F(ShopStocks, WithoutCommonResourcesTheShopAlwaysDrawsSpecialGoods) {
  GroupData* cloth = Tag("cloth");
  ItemData& silk = Define<ItemData>("silk");
  silk.groups = {cloth};
  Define<ItemData>("salt");
  Store store;
  store.commno_resources = false;
  store.special_group = cloth;
  store.refresh_items_count = {1, 2};
  store.refresh_item_quantity = {3, 4};
  ShopStock::Of(store).BuildShopCandidates();
  InventoryData record;
  ShopStock::Of(store).RestockInto(record);
  // Silk is the one special candidate, so the draw is certain, and bounds of 3 and 4 give 3: the
  // upper bound is not reached.
  EXPECT_EQ(record.GetQuantity("silk"), 3);
  EXPECT_EQ(record.GetQuantity("salt"), 0);
}

}  // namespace
}  // namespace Vessaro
