/*
 * Trades goods between the colony's inventory and one bazaar's stock, and keeps the home city's
 * budget in step with each trade. World code opens and closes the screen through two hooks that
 * OnCreate installs; opening stores the bazaar, and drawing and trading then read it from the
 * exchange handle. RefreshPanel turns the current stock, gold and budget into cells, labels and a
 * button state. OnClickBuy tests the conditions again, moves the goods and money, and redraws. The
 * budget lives in the save's record of the home city, so a trade writes straight into the save
 * data.
 */
#include "ui/bazaar/exchange_panel.h"

#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "world/inventory/inventory.h"
#include "world/trade/trade_building.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

namespace {

/// The home city's record, or none without a home city.
SaveCityData* HomeRecord() {
  SaveData* save = SaveData::Get();
  // The result points into the save itself, so callers change the stored budget through it. It is
  // null without a save or an origin city, and callers must test for that.
  const CityData* home = TradeLinks::Get().OriginCity();
  return save && home ? &save->GetCity(home->id) : nullptr;
}

}  // namespace

void ExchangePanel::Describe(Engine::Schema<ExchangePanel>& schema) {
  schema.Base<TradePanel>()
      .Field("CityDailySpendingLimit", &ExchangePanel::CityDailySpendingLimit)
      .Operation("HideShop", &ExchangePanel::HideShop)
      .Operation("OnClickBuy", &ExchangePanel::OnClickBuy)
      .Operation("OnClickRefresh", &ExchangePanel::OnClickRefresh);
}

void ExchangePanel::OnCreate() {
  TradePanel::OnCreate();
  instance = this;
  EconomyLinks& links = EconomyLinks::Get();
  // Neither hook captures the panel; each looks it up through Get() when called and does nothing
  // if there is none. A visitor is optional and only decides which ShowShop runs.
  links.show_exchange = [](Engine::SceneObject& building, Engine::SceneObject* visitor) {
    ExchangePanel* panel = Get();
    Exchange* bazaar = building.GetComponent<Exchange>();
    if (!panel) return;
    if (visitor) {
      panel->ShowShop(visitor, bazaar);
    } else {
      panel->ShowShop(bazaar);
    }
  };
  links.hide_exchange = [] {
    if (ExchangePanel* panel = Get()) panel->Hide(false);
  };
}

void ExchangePanel::OnFirstFrame() {
  TradePanel::OnFirstFrame();
  if (TheGame* game = TheGame::Get()) {
    // The game is looked up once, here, so the daily refill is subscribed only if it exists by the
    // first frame.
    game->onNewDay.Subscribe(this, [this] { RefreshLocalCitySpendingLimitDaily(); });
  }
}

void ExchangePanel::ShowShop(Engine::SceneObject* visitor, Exchange* bazaar) {
  // A null argument leaves the panel as it was, with the previous bazaar still stored.
  if (!visitor || !bazaar) return;
  character = visitor;
  exchange = bazaar;
  Open();
}

void ExchangePanel::ShowShop(Exchange* bazaar) {
  if (!bazaar) return;
  exchange = bazaar;
  Open();
}

void ExchangePanel::HideShop() {
  // Closing is asked of the bazaar; the panel itself is hidden through the hide_exchange hook.
  if (Exchange* bazaar = exchange.Get()) bazaar->CloseTrade();
}

void ExchangePanel::OnClickRefresh() {
  Exchange* bazaar = exchange.Get();
  Inventory* stock = bazaar ? bazaar->object().GetComponent<Inventory>() : nullptr;
  if (stock) stock->RefreshInventoryByDay();
  RefreshPanel();
}

void ExchangePanel::RefreshLocalCitySpendingLimitDaily() {
  SaveData* save = SaveData::Get();
  SaveCityData* home = HomeRecord();
  if (!save || !home) return;
  // The new budget replaces the old one, so neither an unspent rest nor money from purchases
  // carries over. Day 14 gives 8000 and day 15 gives 20000.
  home->CityDailySpendingLimit = save->day < kLateBudgetDay ? kEarlyBudget : kLateBudget;
}

bool ExchangePanel::CanSell(const ItemData* item) const {
  const Exchange* bazaar = exchange.Get();
  // A bazaar without a sell_group buys goods of every kind; with one, the item must exist and
  // belong to that group.
  if (!bazaar || !bazaar->sell_group) return true;
  return item && item->HasGroup(bazaar->sell_group);
}

void ExchangePanel::RefreshPanel() {
  BeginRefresh();
  const Inventory* colony = Inventory::GetGlobal();
  Exchange* bazaar = exchange.Get();
  // The tabs are shared with the shop, so this may run with no bazaar ever opened, or with one
  // that has been pulled down since: then there is nothing to show.
  if (!colony || !bazaar) return;
  const int gold = colony->CountItem(bazaar->currency);
  SetLabel(gold_value, std::to_string(gold));

  const Inventory* stock = bazaar->object().GetComponent<Inventory>();
  // Stacks skipped below never reach FillNext, so they use up no cell. A false result from it ends
  // the filling.
  std::size_t next = 0;
  for (const ItemSet& stack : stock ? stock->GetItems() : std::vector<ItemSet>{}) {
    if (!stack.item || !stack.item->HasRequirements()) continue;
    if (filter && !stack.item->HasGroup(filter)) continue;
    // The currency is what the bazaar is paid in, so it is not offered as a good.
    if (SameGood(stack.item, bazaar->currency)) continue;
    if (!FillNext(buy_slots, next, stack.item, bazaar->GetBuyCost(stack.item), stack.quantity,
                  false, true))
      break;
  }
  FillSellGrid(
      *colony, bazaar->currency,
      [bazaar](const ItemData* good) { return bazaar->GetSellCost(good); },
      [this](const ItemData* good) { return CanSell(good); });
  MarkSelected();
  const SaveCityData* home = HomeRecord();
  SetLabel(CityDailySpendingLimit, home ? std::to_string(home->CityDailySpendingLimit) : "0");

  ItemData* good = ShowSelected();
  if (!good) return;
  const bool buying = IsBuying();
  // The limit for the picker comes from the side that gives the goods away: the bazaar's stock
  // when buying, the colony when selling.
  const int available = buying ? (stock ? stock->CountItem(good) : 0) : colony->CountItem(good);
  ShopItemQuantity* picker = shop_item_quantity.Get();
  if (picker) picker->SetSlot(good, available);
  // The count is read after SetSlot so that it belongs to the good now selected. Without a picker
  // the trade is for one piece.
  const int picked = picker ? picker->item_num : 1;
  // The total may be empty; the label then shows a dash and the button is disabled for both
  // directions.
  const auto total =
      TradeTotal(buying ? bazaar->GetBuyCost(good) : bazaar->GetSellCost(good), picked);
  SetLabel(buy_cost, total ? std::to_string(*total) : "-");
  if (buying) {
    SetButton("购买", "BUY", total && *total <= gold);
  } else {
    // A sale must bring in at least 1 and may use up the budget exactly: with 8000 left, a total
    // of 8000 passes and 8001 does not.
    SetButton("售卖", "SELL",
              total && *total >= 1 && CanSell(good) && home &&
                  home->CityDailySpendingLimit - *total >= 0);
  }
}

// Serves both directions; the selected cell tells whether this is a sale or a purchase. The home
// record is required for both, because both change the budget.
void ExchangePanel::OnClickBuy() {
  Inventory* colony = Inventory::GetGlobal();
  Exchange* bazaar = exchange.Get();
  ShopSlot* cell = selected.Get();
  ItemData* good = cell ? cell->GetItem() : nullptr;
  Inventory* stock = bazaar ? bazaar->object().GetComponent<Inventory>() : nullptr;
  SaveCityData* home = HomeRecord();
  if (!colony || !bazaar || !good || !stock || !home) {
    RefreshPanel();
    return;
  }
  const ShopItemQuantity* picker = shop_item_quantity.Get();
  const int picked = picker ? picker->item_num : 1;
  ItemData* money = bazaar->currency;
  bool traded = false;
  if (cell->IsSell()) {
    const auto total = TradeTotal(bazaar->GetSellCost(good), picked);
    // The budget is tested here as well as on the button, which may be a refresh behind.
    if (total && *total >= 1 && money && colony->HasItem(good, picked) && CanSell(good) &&
        home->CityDailySpendingLimit - *total >= 0 && FitsCount(colony->CountItem(money), *total) &&
        FitsCount(stock->CountItem(good), picked)) {
      // All tests come before the first change, so a refused sale alters nothing. A sale worth 300
      // against a budget of 8000 gives the colony 300 and leaves 7700.
      colony->AddItem(money, *total);
      home->CityDailySpendingLimit -= *total;
      colony->AddItem(good, -picked);
      stock->AddItem(good, picked);
      traded = true;
    }
  } else {
    const auto total = TradeTotal(bazaar->GetBuyCost(good), picked);
    if (total && colony->HasItem(money, *total) && stock->HasItem(good, picked) &&
        FitsCount(colony->CountItem(good), picked) &&
        FitsCount(home->CityDailySpendingLimit, *total)) {
      // The mirror image of a sale: a purchase for 300 at a budget of 8000 raises it to 8300, so
      // it can rise above the day's starting amount.
      colony->AddItem(money, -*total);
      home->CityDailySpendingLimit += *total;
      colony->AddItem(good, picked);
      stock->AddItem(good, -picked);
      traded = true;
    }
  }
  if (traded) PlayTradeSound();
  // Runs after a refused trade too, which brings an outdated button or count up to date.
  RefreshPanel();
}

}  // namespace Vessaro
