/*
 * These tests trade between the colony and a shop, a city market or a bazaar, and compare the
 * books before and after each press. A trade runs from showing a screen, through clicking a slot
 * and picking a count, to OnClickBuy, which either moves goods against their price or changes
 * nothing. Colony gold and goods, the other side's stock and the daily spending limits in the save
 * are the shared state. Open must come first in each test, as it creates both sides and both
 * panels.
 */
#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/game/the_game.h"
#include "engine/widgets/widgets.h"
#include "ui/bazaar/exchange_panel.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/trade_scene.h"
#include "world/trade/trade_building.h"

namespace Vessaro {
namespace {

/// The colony with 100 gold and 25 cloth, a shop and a bazaar with their own stock, a home city
/// and a foreign city, and both screens.
class TradePanels : public TradeTest {
 protected:
  void Open() {
    Start();
    Stock().AddItem(gold, 100);
    Stock().AddItem(cloth, 25);

    Engine::SceneObject* shop_object = Make("Shop");
    trader = shop_object->AddComponent<Trader>();
    trader->title = "Caravanserai";
    trader->currency = gold;
    // The shop and the bazaar get stores with different ids, so a trade with one does not alter
    // the stock of the other or of the colony.
    trader_stock = OwnStore(shop_object, "shop-1");
    Engine::SceneObject* bazaar_object = Make("Bazaar");
    bazaar = bazaar_object->AddComponent<Exchange>();
    bazaar->currency = gold;
    bazaar->CitySpecialGroup = luxury.get();
    bazaar_stock = OwnStore(bazaar_object, "bazaar-1");
    visitor = Make("Colonist");
    // The new components start here, before goods are put into their stores.
    world_->Step(0);
    trader_stock->AddItem(cloth, 25);
    trader_stock->AddItem(salt, 3);
    bazaar_stock->AddItem(cloth, 25);

    home = City("bagdad");
    foreign = City("damascus");
    foreign->owner = "damascus";
    // Bazaar trades are charged to the budget of the start city, while a market visit uses the
    // budget of the city visited. Both begin at 1000, well above what the single trades need.
    Data().start_city_id = "bagdad";
    Data().GetCity("bagdad").CityDailySpendingLimit = 1000;
    Data().GetCity("damascus").CityDailySpendingLimit = 1000;

    shop = MakePanel<ShopPanel>();
    shop->currency = gold;
    exchange = MakePanel<ExchangePanel>();
  }

  // A snapshot of what a cloth trade can change. The defaulted comparison covers all four numbers,
  // so one check is enough to show that a refused press altered nothing.
  struct Books {
    int gold, cloth, store_cloth, budget;
    bool operator==(const Books&) const = default;
  };
  // A city market has no Inventory. It passes null, and its cloth counts as 0 in both snapshots.
  Books Read(const Inventory* store, const std::string& city) {
    return {Held("gold"), Stock().CountItem(cloth), store ? store->CountItem(cloth) : 0,
            Data().GetCity(city).CityDailySpendingLimit};
  }

  Trader* trader = nullptr;
  Exchange* bazaar = nullptr;
  Inventory* trader_stock = nullptr;
  Inventory* bazaar_stock = nullptr;
  Engine::SceneObject* visitor = nullptr;
  CityData* home = nullptr;
  CityData* foreign = nullptr;
  ShopPanel* shop = nullptr;
  ExchangePanel* exchange = nullptr;
};

TEST_F(TradePanels, PricesFollowTheModeAndItsRounding) {
  Open();
  shop->ShowShop(visitor, trader);
  EXPECT_EQ(shop->shop_title->text(), "Caravanserai");
  EXPECT_EQ(trader->GetBuyCost(cloth), 7);
  // Cloth costs 7 and salt 5, so half the price falls between two whole numbers: 3.5 goes up to
  // the even 4, and 2.5 goes down to the even 2.
  EXPECT_EQ(trader->GetSellCost(cloth), 4) << "3.5 rounds half to even";
  EXPECT_EQ(trader->GetSellCost(salt), 2) << "2.5 rounds half to even";
  // Silk belongs to the luxury group that the bazaar favours, so 5 becomes 2.5 times 3. Salt has
  // the same cost but not the group, and brings 2.
  EXPECT_EQ(bazaar->GetSellCost(silk), 8) << "a special good pays three times: 7.5 rounds to 8";
  EXPECT_EQ(bazaar->GetSellCost(salt), 2);

  shop->ShowShop(foreign);
  EXPECT_EQ(shop->shop_title->text(), "Local Market");
  EXPECT_FALSE(shop->own);
  EXPECT_EQ(shop->CityBuyCost(cloth), 8) << "1.25 x 7, fraction dropped";
  // City prices lose their fraction instead of being rounded, so cloth brings 3 here against 4 in
  // the shop.
  EXPECT_EQ(shop->CitySellCost(cloth), 3);
  // Ownership is read from the save and compared with the start city. Changing the record is
  // enough, but the screen must be shown again to take it up.
  Data().GetCity("damascus").owner = "bagdad";
  shop->ShowShop(foreign);
  EXPECT_TRUE(shop->own);
  EXPECT_EQ(shop->CityBuyCost(cloth), 4) << "0.65 x 7, fraction dropped";
  const Vessaro::ItemData* reed = Good("reed", 1);
  // 0.65 would drop to 0, so the buying price is held at 1 or more. The selling price has no such
  // floor.
  EXPECT_EQ(shop->CityBuyCost(reed), 1) << "0.65 x 1 would give the good away";
  EXPECT_EQ(shop->CitySellCost(reed), 0) << "a city still pays nothing for a good worth 1";

  Engine::SetCurrentLanguage("zh");
  shop->ShowShop(foreign);
  EXPECT_EQ(shop->shop_title->text(), "本地市集");
}

/// No press and no picked count, however odd, makes money or goods from nothing or loses them:
/// a trade moves exactly the price against exactly the goods, and a refused one changes nothing.
TEST_F(TradePanels, NoPickedCountMakesOrLosesAnything) {
  Open();
  enum Screen { Shop, City, Bazaar };
  struct Case {
    Screen screen;
    bool sell;
    int picked;
    bool trades;
  };
  // The limits follow from 100 gold and 25 cloth. Buying 14 costs 98 and passes, while 15 would
  // cost 105. Selling 26 is one more than the colony holds. INT_MAX times a price overflows an
  // int, so it must be refused before such a product can wrap to a small or negative sum.
  const std::vector<Case> cases = {
      {Shop, false, 1, true},       {Shop, false, 14, true},      {Shop, false, 15, false},
      {Shop, false, 0, false},      {Shop, false, -5, false},     {Shop, false, INT_MAX, false},
      {Shop, true, 3, true},        {Shop, true, 26, false},      {Shop, true, -3, false},
      {Shop, true, INT_MAX, false}, {City, true, 5, true},        {City, true, 0, false},
      {City, true, -7, false},      {City, true, INT_MAX, false}, {Bazaar, true, 2, true},
      {Bazaar, true, -1, false},    {Bazaar, false, 3, true},     {Bazaar, false, INT_MAX, false},
      {Bazaar, false, 0, false},    {Bazaar, false, -100, false},
  };
  // The colony's gold and cloth are put back after each trade, but the other side's stock and the
  // budgets are not. The trader's cloth runs 25, 24, 10 and then 13 after the first sale, so new
  // rows must allow for the rows above them.
  for (const Case& c : cases) {
    TradePanel* panel = nullptr;
    const Inventory* store = nullptr;
    std::string city = "bagdad";
    if (c.screen == Bazaar) {
      exchange->ShowShop(visitor, bazaar);
      panel = exchange;
      store = bazaar_stock;
    } else if (c.screen == Shop) {
      shop->ShowShop(visitor, trader);
      panel = shop;
      store = trader_stock;
    } else {
      shop->ShowShop(foreign);
      panel = shop;
      city = "damascus";
    }
    ShopSlot* slot = (c.sell ? panel->sell_slots : panel->buy_slots)[0].Get();
    // The trade is measured in cloth alone, so the test stops if the first slot holds some other
    // good.
    ASSERT_EQ(slot->GetItem(), cloth);
    Click(panel, slot);
    // The count is written straight into the picker, past its own limits. That leaves OnClickBuy
    // to refuse what cannot be traded.
    Pick(panel, c.picked);
    const Books before = Read(store, city);
    panel->OnClickBuy();
    const Books after = Read(store, city);
    const std::string label =
        std::to_string(c.screen) + (c.sell ? " sell " : " buy ") + std::to_string(c.picked);
    if (!c.trades) {
      EXPECT_EQ(after, before) << label;
      continue;
    }
    const int moved = after.cloth - before.cloth;
    // A purchase raises the colony's cloth by the picked count and a sale lowers it by the same
    // count.
    EXPECT_EQ(moved, c.sell ? -c.picked : c.picked) << label;
    if (store) {
      EXPECT_EQ(after.store_cloth - before.store_cloth, -moved) << label;
    }
    // Positive when the colony pays and negative when it is paid.
    const int paid = before.gold - after.gold;
    EXPECT_GT(c.sell ? -paid : paid, 0) << label;
    if (c.screen != Shop) {
      // The budget mirrors the colony's gold: selling 2 cloth to the bazaar at 4 gives a paid of
      // -8 and lowers the budget by 8, and buying 3 at 7 raises it by 21.
      EXPECT_EQ(after.budget - before.budget, paid) << label;
    }
    // Buy back what was sold (or sell back what was bought) and restore the books for the next.
    Stock().AddItem(cloth, before.cloth - after.cloth);
    Stock().AddItem(gold, before.gold - after.gold);
  }
}

/// Any run of clicks, steps of the picker, presses (also several in one frame) and frames: each
/// press either moves goods against exactly their price or changes nothing, goods bought come out
/// of the other side's stock, money paid to a city or the bazaar comes out of its budget, and no
/// count or budget goes below zero.
TEST_F(TradePanels, NoRunOfPressesMakesOrLosesAnything) {
  Open();
  // Gives the bazaar a second good to sell, so purchases there are not limited to cloth.
  bazaar_stock->AddItem(salt, 4);
  enum Screen { Shop, City, Bazaar };
  for (const Screen screen : {Shop, City, Bazaar}) {
    // Each screen starts from the same colony stock, and with budgets small enough that sales
    // run into them.
    for (auto [good, count] : {std::pair{gold, 100}, {cloth, 25}, {salt, 12}, {silk, 6}}) {
      // Adds the difference to the wanted count, which is negative when the screen before left
      // more than that.
      Stock().AddItem(good, count - Stock().CountItem(good));
    }
    // At 4 gold for a cloth in the bazaar, ten of them use up a budget of 40, so refusals for lack
    // of budget do occur.
    Data().GetCity("bagdad").CityDailySpendingLimit = 40;
    Data().GetCity("damascus").CityDailySpendingLimit = 40;
    TradePanel* panel = screen == Bazaar ? static_cast<TradePanel*>(exchange) : shop;
    if (screen == Shop) shop->ShowShop(visitor, trader);
    if (screen == City) {
      shop->ShowShop(foreign);
      // ShowShop draws a random stock for the market, so the fixed one has to replace it
      // afterwards to keep the run repeatable.
      shop->cityAllItemSets = {{cloth, 25}, {salt, 12}};
    }
    if (screen == Bazaar) exchange->ShowShop(visitor, bazaar);
    const std::string city = screen == City ? "damascus" : "bagdad";
    // A city keeps its stock in the panel, while the shop and the bazaar keep theirs in an
    // Inventory.
    auto other_side = [&](const ItemData* good) {
      if (screen == City) return shop->CityCountItem(good);
      return (screen == Shop ? trader_stock : bazaar_stock)->CountItem(good);
    };
    auto price = [&](const ItemData* good, bool buying) {
      if (screen == City) return buying ? shop->CityBuyCost(good) : shop->CitySellCost(good);
      if (screen == Shop) return buying ? trader->GetBuyCost(good) : trader->GetSellCost(good);
      return buying ? bazaar->GetBuyCost(good) : bazaar->GetSellCost(good);
    };

    // A fixed seed for each screen, 7, 8 or 9, makes a failing step repeatable. The label in the
    // failure message names the screen and the step.
    std::mt19937 rng(7 + screen);
    int trades = 0;
    int refusals = 0;
    for (int step = 0; step < 600; ++step) {
      // Of the seven actions, 0 clicks a random slot, 1 and 2 step the picker, and 5 lets a frame
      // pass. Actions 3 and 4 press once, and 6 presses three times with no frame between, when
      // the button may not yet show the result of the press before.
      const unsigned action = rng() % 7;
      if (action == 0) {
        auto& grid = rng() % 2 ? panel->buy_slots : panel->sell_slots;
        Click(panel, grid[rng() % grid.size()].Get());
        continue;
      }
      if (action == 1 && panel->shop_item_quantity) panel->shop_item_quantity->OnClickAdd();
      if (action == 2 && panel->shop_item_quantity) panel->shop_item_quantity->OnClickSubtract();
      if (action == 5) world_->Step(0.05f);
      // Actions 1, 2 and 5 are done at this point; the checks below belong to presses alone.
      if (action < 3 || action == 5) continue;
      for (int press = 0; press < (action == 6 ? 3 : 1); ++press) {
        // Both sides are counted anew before each press, so in a triple press every single one has
        // to balance by itself.
        std::map<const ItemData*, int> ours, theirs;
        for (const ItemData* good : {cloth, salt, silk}) {
          ours[good] = Stock().CountItem(good);
          theirs[good] = other_side(good);
        }
        const int gold = Held("gold");
        const int budget = Data().GetCity(city).CityDailySpendingLimit;
        panel->OnClickBuy();
        const int paid = gold - Held("gold");
        const std::string at = std::to_string(screen) + " step " + std::to_string(step);
        int moved_goods = 0;
        int value = 0;
        for (const ItemData* good : {cloth, salt, silk}) {
          const int moved = Stock().CountItem(good) - ours[good];
          if (moved == 0) continue;
          ++moved_goods;
          // The moved count carries its sign. Buying 3 cloth at 7 from the shop gives 21, and
          // selling 2 at 4 gives -8, which is what paid must equal. With no goods moved the value
          // stays 0, so no gold may move either.
          value += moved * price(good, moved > 0);
          // Goods sold to a city are left out: the match with the other side's stock is asked for
          // purchases, and for sales to the shop and the bazaar.
          if (moved > 0 || screen != City) {
            EXPECT_EQ(other_side(good) - theirs[good], -moved) << at << " " << good->id;
          }
        }
        // One press trades the selected slot alone, so two goods changing at once would be an
        // error.
        EXPECT_LE(moved_goods, 1) << at;
        EXPECT_EQ(paid, value) << at << ": the price of what moved, and nothing without a trade";
        if (screen != Shop) {
          EXPECT_EQ(Data().GetCity(city).CityDailySpendingLimit - budget, paid) << at;
        }
        EXPECT_GE(Data().GetCity(city).CityDailySpendingLimit, 0) << at;
        EXPECT_GE(Held("gold"), 0) << at;
        ++(moved_goods ? trades : refusals);
      }
    }
    // Without these two checks the loop could pass by refusing each press, or by never meeting a
    // refusal.
    EXPECT_GT(trades, 10) << screen;
    EXPECT_GT(refusals, 10) << screen;
  }
}

TEST_F(TradePanels, SalesNeverOverdrawTheBudgetEvenWithAStaleButton) {
  Open();
  // The bazaar pays 4 for a cloth, so a budget of 5 covers one and not two.
  Data().GetCity("bagdad").CityDailySpendingLimit = 5;
  exchange->ShowShop(visitor, bazaar);
  Click(exchange, exchange->sell_slots[0].Get());
  Pick(exchange, 1);
  // Brings the button in line with a count of 1, so that it is pressable when the count changes
  // behind its back.
  exchange->RefreshPanel();
  EXPECT_EQ(ButtonText(exchange), "SELL");
  EXPECT_TRUE(Pressable(exchange)) << "4 fits a budget of 5";
  Pick(exchange, 2);  // the button has not caught up with the new count
  exchange->OnClickBuy();
  EXPECT_EQ(Data().GetCity("bagdad").CityDailySpendingLimit, 5) << "8 would overdraw it";
  // The refused press also updates the button, which now reflects the count of 2.
  EXPECT_FALSE(Pressable(exchange));

  // Buying puts money into the budget, and then the sale fits.
  Click(exchange, exchange->buy_slots[0].Get());
  Pick(exchange, 1);
  exchange->OnClickBuy();
  // One cloth costs 7, and the price goes into the budget: 5 and 7 make 12. The sale of two that
  // follows takes 8 and leaves 4.
  EXPECT_EQ(Data().GetCity("bagdad").CityDailySpendingLimit, 12);
  Click(exchange, exchange->sell_slots[0].Get());
  ASSERT_EQ(exchange->sell_slots[0]->GetItem(), cloth);
  Pick(exchange, 2);
  exchange->OnClickBuy();
  EXPECT_EQ(Data().GetCity("bagdad").CityDailySpendingLimit, 4);

  // With nothing selected a press does nothing.
  Click(exchange, exchange->sell_slots[0].Get());
  ASSERT_EQ(exchange->selected.Get(), nullptr);
  const int held = Held("gold");
  exchange->OnClickBuy();
  EXPECT_EQ(Held("gold"), held);
}

TEST_F(TradePanels, TheBazaarRefillsTheHomeBudgetDailyAndStandsEmptyWithoutABazaar) {
  Open();
  // The shared tabs refresh the bazaar screen before any bazaar was opened: nothing shows.
  exchange->filter = luxury.get();
  exchange->RefreshPanel();
  for (const auto& slot : exchange->buy_slots) EXPECT_FALSE(slot->active);
  EXPECT_EQ(exchange->gold_value->text(), "0");

  // The amount changes between day 14 and day 15. The refill sets the budget and does not add to
  // it: the second row expects 20000, not 28000.
  for (auto [day, budget] : std::vector<std::pair<int, int>>{{14, 8000}, {15, 20000}}) {
    Data().day = day;
    exchange->RefreshLocalCitySpendingLimitDaily();
    EXPECT_EQ(Data().GetCity("bagdad").CityDailySpendingLimit, budget) << day;
  }
  // With no start city there is no record to refill, so the 3 must stay as it is.
  Data().start_city_id.reset();
  Data().GetCity("bagdad").CityDailySpendingLimit = 3;
  exchange->RefreshLocalCitySpendingLimitDaily();
  EXPECT_EQ(Data().GetCity("bagdad").CityDailySpendingLimit, 3) << "no home city, no refill";
  exchange->ShowShop(visitor, bazaar);
  Click(exchange, exchange->sell_slots[0].Get());
  exchange->OnClickBuy();
  EXPECT_EQ(Held("cloth"), 25) << "no home city, no budget to sell against";

  // A bazaar pulled down while the screen is open leaves it empty.
  Data().start_city_id = "bagdad";
  bazaar->object().Destroy();
  // The step lets the destruction take effect, so the refresh below meets a bazaar that is really
  // gone.
  world_->Step(0);
  exchange->RefreshPanel();
  for (const auto& slot : exchange->buy_slots) EXPECT_FALSE(slot->active);
}

TEST_F(TradePanels, ACityMarketDrawsItsStockFromLootCommonGoodsAndAbundance) {
  Open();
  shop->cityCommonItems = {salt};
  silk->CityPosibility = 0.9f;
  cloth->CityPosibility = 0.3f;
  // Silk comes first and is certain to enter, so it takes index 0. Cloth enters by chance, which
  // is why the test asks for at least two kinds, silk and salt, and no exact number.
  foreign->loot_items = {{silk, 1}, {cloth, 1}};
  foreign->AbundantResources = {{salt, 5}};
  // ShowShop draws the stock anew each time, so the limits are checked over twenty draws.
  for (int round = 0; round < 20; ++round) {
    shop->ShowShop(foreign);
    ASSERT_GE(shop->cityAllItemSets.size(), 2u);
    EXPECT_EQ(shop->cityAllItemSets[0].item, silk) << "0.9 always enters";
    EXPECT_EQ(shop->cityAllItemSets[0].quantity, 9) << "multiplier 1 at relationship 0";
    const int common = shop->CityCountItem(salt);
    // Common stock and abundance both feed the salt count. The bounds work out at 5 and 33, and
    // the written sums keep their parts apart.
    EXPECT_GE(common, 10 + 5 - 10);
    EXPECT_LE(common, 19 + 5 + 9);
  }

  // With 25 in stock the picker runs 1, 11, 21, 25.
  shop->cityAllItemSets = {{cloth, 25}};
  // Replacing the list does not touch the slots; the refresh puts the cloth into the first one
  // before it is clicked.
  shop->RefreshPanel();
  Click(shop, shop->buy_slots[0].Get());
  std::vector<int> counts{shop->shop_item_quantity->item_num};
  for (int i = 0; i < 3; ++i) {
    shop->shop_item_quantity->OnClickAdd();
    counts.push_back(shop->shop_item_quantity->item_num);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 11, 21, 25}));
  Pick(shop, 11);
  shop->OnClickBuy();
  // Eleven pieces leave 14 of 25. At the foreign price of 8 each they cost 88, so 12 gold remain.
  EXPECT_EQ(shop->CityCountItem(cloth), 14);
  EXPECT_EQ(Held("gold"), 100 - 88);

  // Closing the market lets the game run again.
  TheGame::Get()->PauseScript();
  shop->HideShop();
  EXPECT_FALSE(TheGame::Get()->paused_gameplay);
  EXPECT_TRUE(shop->cityItemSets.empty());
}

}  // namespace
}  // namespace Vessaro
