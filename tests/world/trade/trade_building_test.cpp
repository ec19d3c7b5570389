/*
 * Checks the prices of a Trader and an Exchange and that an open shop holds up game time. Buying
 * costs the full trade cost and selling brings half of it, rounded to even, with the exchange
 * paying three times that half for goods of its special group.
 */
#include <gtest/gtest.h>

#include "world/trade/trade_building.h"
#include "world/workshops/economy_fixture.h"

namespace Vessaro {
namespace {

using TradePrices = EconomyTest;

TEST_F(TradePrices, ShopAndPostRoundHalfToEvenAndThePostTriplesItsSpecialGoods) {
  GroupData spices;
  spices.id = "luxury";
  Engine::SceneObject& bazaar = Place("bazaar");
  Trader& shop = *bazaar.AddComponent<Trader>();
  Exchange& post = *Place("post").AddComponent<Exchange>();
  post.CitySpecialGroup = &spices;

  struct Case {
    int trade_cost;
    bool special;
    int buy, sell, post_sell;
  };
  const Case cases[] = {
      {5, false, 5, 2, 2},  // 2.5 rounds to 2
      {7, false, 7, 4, 4},  // 3.5 rounds to 4
      {5, true, 5, 2, 8},   // 7.5 rounds to 8
      {1, false, 1, 0, 0},  // nothing to be paid: the screen refuses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trade_cost);
    ItemData item;
    item.trade_cost = c.trade_cost;
    if (c.special) item.groups = {&spices};
    EXPECT_EQ(shop.GetBuyCost(&item), c.buy);
    EXPECT_EQ(shop.GetSellCost(&item), c.sell);
    // The factor is applied before rounding: 5 gives 2.5 * 3 = 7.5 and so 8, where rounding first
    // would give 6.
    EXPECT_EQ(post.GetSellCost(&item), c.post_sell);
  }

  // A post without a special group pays three times for everything.
  post.CitySpecialGroup = nullptr;
  ItemData plain;
  plain.trade_cost = 4;
  // Half of 4, times three, though the item has no group at all.
  EXPECT_EQ(post.GetSellCost(&plain), 6);
}

TEST_F(TradePrices, OpeningAShopStopsTheGameAndClosingLetsItRun) {
  int shown = 0;
  EconomyLinks::Get().show_shop = [&](Engine::SceneObject&, Engine::SceneObject*) { ++shown; };
  Trader& shop = *Place("bazaar").AddComponent<Trader>();
  shop.OpenTrade(nullptr);
  EXPECT_EQ(shown, 1);
  const float hour = Data().day_time;
  Run(10);
  // The hour must not move while the shop is open, even though the world keeps running.
  EXPECT_FLOAT_EQ(Data().day_time, hour);
  shop.CloseTrade();
  Run(10);
  EXPECT_GT(Data().day_time, hour);
}

}  // namespace
}  // namespace Vessaro
