/*
 * Runs one trading screen in two modes: a shop visit while ActiveTrader() finds both trader and
 * visitor, and otherwise a city market. The ShowShop overloads set up the mode, RefreshPanel
 * redraws the grids, price and button from the current stocks, and OnClickBuy tests a trade again,
 * carries it out and refreshes. In city mode cityAllItemSets is the stock, drawn anew by
 * RefreshCityShopItem at each opening, while the city's budget lives in its save record. UnitPrice
 * serves the sell grid, the shown total and the trade itself, so those three agree.
 */
#include "ui/shop/shop_panel.h"

#include <algorithm>
#include <utility>

#include "core/definitions/city_data.h"
#include "core/definitions/data_tool.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/math/rounding.h"
#include "engine/platform/language.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "ui/shop/shop_slot.h"
#include "ui/shop/trade_links.h"
#include "world/inventory/inventory.h"
#include "world/trade/trade_building.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

namespace {

/// A random integer from lo up to but not including hi; lo itself when the range is empty.
int Multiplier(int lo, int hi) { return hi <= lo ? lo : Engine::Random::Shared().Range(lo, hi); }

// Hands out a pointer to the save's own record rather than a copy, so OnClickBuy changes the
// city's budget through it. Null means no city or no loaded save, and callers then do without city
// trading.
SaveCityData* CityRecord(const CityData* city) {
  SaveData* save = SaveData::Get();
  return city && save ? &save->GetCity(city->id) : nullptr;
}

}  // namespace

void ShopPanel::Describe(Engine::Schema<ShopPanel>& schema) {
  schema.Base<TradePanel>()
      .Field("currency", &ShopPanel::currency)
      .Field("CityCommonGroup", &ShopPanel::CityCommonGroup)
      .Field("CityDailySpendingLimit", &ShopPanel::CityDailySpendingLimit)
      .Field("buy_factor", &ShopPanel::buy_factor)
      .Field("sell_factor", &ShopPanel::sell_factor)
      .Operation("HideShop", &ShopPanel::HideShop)
      .Operation("OnClickBuy", &ShopPanel::OnClickBuy);
}

void ShopPanel::OnCreate() {
  TradePanel::OnCreate();
  instance = this;
  EconomyLinks& links = EconomyLinks::Get();
  // The handlers look the panel up when called instead of capturing this, so a call made when
  // there is no panel does nothing.
  links.show_shop = [](Engine::SceneObject& building, Engine::SceneObject* visitor) {
    if (ShopPanel* panel = Get()) panel->ShowShop(visitor, building.GetComponent<Trader>());
  };
  links.hide_shop = [] {
    if (ShopPanel* panel = Get()) panel->Hide(false);
  };
}

void ShopPanel::OnFirstFrame() {
  TradePanel::OnFirstFrame();
  // The common goods are gathered once, from CityCommonGroup, and later shuffled in place. A
  // market opened before this has run lists none of them.
  cityCommonItems = DataTool::GetGroupItemData(ItemData::ilist, CityCommonGroup);
}

Trader* ShopPanel::ActiveTrader() const {
  Trader* shop = trader.Get();
  return shop && character.Get() ? shop : nullptr;
}

void ShopPanel::ShowShop(Engine::SceneObject* visitor, Trader* shop) {
  if (!visitor || !shop) return;
  // Both handles are stored before Open(), because ActiveTrader() answers null until the visitor
  // and the trader are both set.
  character = visitor;
  trader = shop;
  SetLabel(shop_title, shop->title);
  Open();
}

void ShopPanel::ShowShop(CityData* market) {
  if (!market) return;
  // A city's market is no visit to a shop: trading must not go on at the shop's prices.
  character = nullptr;
  city = market;
  const CityData* home = TradeLinks::Get().OriginCity();
  // Ownership compares city ids and needs a known home city; without one the market counts as
  // foreign and charges kForeignBuyFactor.
  own = home && TradeLinks::Get().CityOwner(market) == home->id;
  SetLabel(shop_title, Engine::CurrentLanguage() == "zh" ? "本地市集" : "Local Market");
  // The selection and filter of an earlier visit are dropped, as they may refer to goods this
  // market does not have.
  selected = nullptr;
  filter = nullptr;
  // The stock has to be drawn before RefreshPanel lists it. Amounts bought on an earlier visit do
  // not carry over, but the spending limit in the save record does.
  RefreshCityShopItem();
  RefreshPanel();
  Show(false);
}

void ShopPanel::HideShop() {
  if (Trader* shop = trader.Get()) {
    shop->CloseTrade();
  } else if (city) {
    cityItemSets.clear();
    if (TheGame* game = TheGame::Get()) game->UnpauseScript();
    Hide(false);
  }
}

// Only a shop with a sell_group restricts sales. In city mode, or with no group set, the answer is
// true even for a null item, so callers check the good themselves.
bool ShopPanel::CanSell(const ItemData* item) const {
  const Trader* shop = ActiveTrader();
  if (shop && shop->sell_group) return item && item->HasGroup(shop->sell_group);
  return true;
}

int ShopPanel::CityBuyCost(const ItemData* item) const {
  if (!item) return 0;
  // A trade cost of 10 comes to 6 in an own city (6.5 cut) and 12 in a foreign one (12.5 cut).
  const float factor = own ? kOwnBuyFactor : kForeignBuyFactor;
  // The discount of an own city would drop a good of trade cost 1 to nothing, and a market
  // drawn afresh on every visit would then hand it out without end: nothing sells for less
  // than one piece of money.
  return std::max(1, Engine::Math::TruncToInt(factor * static_cast<float>(item->trade_cost)));
}

// Unlike the buying price this has no floor of one: at the default factor of 0.5 a trade cost of
// 15 pays 7 and a trade cost of 1 pays 0. Sales therefore also require a total of at least 1.
int ShopPanel::CitySellCost(const ItemData* item) const {
  return item ? Engine::Math::TruncToInt(sell_factor * static_cast<float>(item->trade_cost)) : 0;
}

int ShopPanel::UnitPrice(const ItemData* good, bool buying) const {
  if (const Trader* shop = ActiveTrader()) {
    return buying ? shop->GetBuyCost(good) : shop->GetSellCost(good);
  }
  return buying ? CityBuyCost(good) : CitySellCost(good);
}

void ShopPanel::RefreshPanel() {
  BeginRefresh();
  const Inventory* colony = Inventory::GetGlobal();
  if (!colony) return;
  const int gold = colony->CountItem(currency);
  SetLabel(gold_value, std::to_string(gold));

  Trader* shop = ActiveTrader();
  SaveCityData* record = shop ? nullptr : CityRecord(city);
  if (!shop && !record) return;

  std::size_t next = 0;
  if (shop) {
    const Inventory* stock = shop->object().GetComponent<Inventory>();
    // A shop without an Inventory simply lists nothing. The conditional yields a vector of its
    // own, so the loop walks a snapshot of the stock.
    for (const ItemSet& stack : stock ? stock->GetItems() : std::vector<ItemSet>{}) {
      if (!stack.item || (filter && !stack.item->HasGroup(filter))) continue;
      // The money the shop trades in is not offered as a good.
      if (SameGood(stack.item, shop->currency)) continue;
      if (!FillNext(buy_slots, next, stack.item, shop->GetBuyCost(stack.item), stack.quantity,
                    false, true))
        break;
    }
  } else {
    for (const ItemSet& entry : cityAllItemSets) {
      if (!entry.item || (filter && !entry.item->HasGroup(filter))) continue;
      if (SameGood(entry.item, currency)) continue;
      if (!FillNext(buy_slots, next, entry.item, CityBuyCost(entry.item), entry.quantity, false,
                    true))
        break;
    }
    SetLabel(CityDailySpendingLimit, std::to_string(record->CityDailySpendingLimit));
  }
  FillSellGrid(
      *colony, shop ? shop->currency : currency,
      [this](const ItemData* good) { return UnitPrice(good, false); },
      [this](const ItemData* good) { return CanSell(good); });
  MarkSelected();

  ItemData* good = ShowSelected();
  if (!good) return;
  const bool buying = IsBuying();
  int available = colony->CountItem(good);
  if (buying) {
    const Inventory* stock = shop ? shop->object().GetComponent<Inventory>() : nullptr;
    available = shop ? (stock ? stock->CountItem(good) : 0) : CityCountItem(good);
  }
  ShopItemQuantity* picker = shop_item_quantity.Get();
  // The picker is bound before its count is read, since binding another good resets the count to
  // 1. Read earlier, the count chosen for the previous good would be priced against the new one.
  if (picker) picker->SetSlot(good, available);
  const int picked = picker ? picker->item_num : 1;
  // An empty total shows as "-" and leaves the button off in all three cases below.
  const auto total = TradeTotal(UnitPrice(good, buying), picked);
  SetLabel(buy_cost, total ? std::to_string(*total) : "-");
  if (buying) {
    SetButton("购买", "BUY", total && *total <= gold);
  } else if (shop) {
    SetButton("售卖", "SELL", total && *total >= 1 && CanSell(good));
  } else {
    // The limit may be spent to exactly zero: with 30 left, a total of 30 is accepted and 31 is
    // not.
    SetButton(
        "出售", "SELL",
        total && *total >= 1 && CanSell(good) && record->CityDailySpendingLimit - *total >= 0);
  }
}

// Nothing is moved until every test of the chosen branch has passed, so a refused click changes no
// stock, money or budget. The closing refresh runs either way and brings the screen up to date.
void ShopPanel::OnClickBuy() {
  Inventory* colony = Inventory::GetGlobal();
  ShopSlot* cell = selected.Get();
  ItemData* good = cell ? cell->GetItem() : nullptr;
  const ShopItemQuantity* picker = shop_item_quantity.Get();
  const int picked = picker ? picker->item_num : 1;
  Trader* shop = ActiveTrader();
  SaveCityData* record = shop ? nullptr : CityRecord(city);
  if (!colony || !good || (!shop && !record)) {
    RefreshPanel();
    return;
  }
  const bool buying = !cell->IsSell();
  const auto total = TradeTotal(UnitPrice(good, buying), picked);
  bool traded = false;
  if (shop) {
    Inventory* stock = shop->object().GetComponent<Inventory>();
    ItemData* money = shop->currency;
    if (!buying) {
      if (total && *total >= 1 && money && colony->HasItem(good, picked) && CanSell(good) &&
          FitsCount(colony->CountItem(money), *total) &&
          (!stock || FitsCount(stock->CountItem(good), picked))) {
        // The shop's inventory is not charged for what it pays here, nor credited when the player
        // buys; only the goods move through it. A sale works without a shop inventory, while a
        // purchase needs one.
        colony->AddItem(money, *total);
        colony->AddItem(good, -picked);
        if (stock) stock->AddItem(good, picked);
        traded = true;
      }
    } else if (total && stock && colony->HasItem(money, *total) && stock->HasItem(good, picked) &&
               FitsCount(colony->CountItem(good), picked)) {
      colony->AddItem(money, -*total);
      colony->AddItem(good, picked);
      stock->AddItem(good, -picked);
      traded = true;
    }
  } else if (!buying) {
    // The budget is tested here as well as on the button, which may be a refresh behind.
    if (total && *total >= 1 && currency && colony->HasItem(good, picked) && CanSell(good) &&
        record->CityDailySpendingLimit - *total >= 0 &&
        FitsCount(colony->CountItem(currency), *total)) {
      colony->AddItem(currency, *total);
      // Sales draw on the city's limit and purchases refill it: from 100, a sale for 40 leaves 60,
      // and a purchase for 25 then raises it to 85.
      record->CityDailySpendingLimit -= *total;
      colony->AddItem(good, -picked);
      traded = true;
    }
  } else if (total && colony->HasItem(currency, *total) && CityHasItem(good, picked) &&
             FitsCount(colony->CountItem(good), picked) &&
             FitsCount(record->CityDailySpendingLimit, *total)) {
    colony->AddItem(currency, -*total);
    record->CityDailySpendingLimit += *total;
    colony->AddItem(good, picked);
    CityAddItemn(good, -picked);
    traded = true;
  }
  if (traded) PlayTradeSound();
  RefreshPanel();
}

void ShopPanel::RefreshCityShopItem() {
  Engine::Random& random = Engine::Random::Shared();
  const int rel = TradeLinks::Get().CityRelationship(city);
  cityRelationship = rel;
  int lo = 1;
  int hi = 2;
  if (rel > 0) {
    // Integer division rounds both bounds up, to a twentieth and a tenth of the relationship. At
    // 50 they are 3 and 5, so Multiplier gives 3 or 4; at 10 both are 1, an empty range that gives
    // 1. A relationship of zero or less keeps 1 and 2, which also gives 1.
    lo = (rel + 19) / 20;
    hi = (rel + 9) / 10;
  }
  // Clearing comes before the null check, so a missing city leaves an empty market instead of the
  // previous one's goods.
  cityItemSets.clear();
  cityAllItemSets.clear();
  if (!city) return;

  for (const ItemSet& loot : city->loot_items) {
    if (!loot.item) continue;
    // The same value sets both chance and amount. At 0.5 the draws 0 to 5 pass, six in ten, and
    // the quantity is 5 times the multiplier.
    const int b = random.Range(0, 10);
    if (static_cast<float>(b) / 10.0f > loot.item->CityPosibility) continue;
    const ItemSet entry{
        loot.item, Multiplier(lo, hi) * Engine::Math::TruncToInt(loot.item->CityPosibility * 10)};
    cityItemSets.push_back(entry);
    cityAllItemSets.push_back(entry);
  }

  // A fresh random order of the common goods, kept for the next draw.
  for (std::size_t i = cityCommonItems.size(); i > 1; --i) {
    // The range includes the element's own place, so it may stay put; leaving that out would make
    // some orders impossible.
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
    std::swap(cityCommonItems[i - 1], cityCommonItems[j]);
  }
  for (ItemData* common : cityCommonItems) {
    // Common goods come in tens: 10 to 19 at a relationship of zero, 30 to 49 at 50.
    cityAllItemSets.push_back(ItemSet{common, Multiplier(lo * 10, hi * 10)});
  }

  for (const ItemSet& abundant : city->AbundantResources) {
    if (!abundant.item) continue;
    // The amount varies from ten below to nine above the listed one, so 50 becomes 40 to 59.
    // ItemSetsAdd merges it into an entry already drawn for the same good.
    ItemSetsAdd(cityAllItemSets, ItemSet{abundant.item, abundant.quantity + random.Range(-10, 10)});
  }
}

void ShopPanel::ItemSetsAdd(std::vector<ItemSet>& list, const ItemSet& entry) {
  for (ItemSet& held : list) {
    if (SameGood(held.item, entry.item)) {
      held.quantity += entry.quantity;
      return;
    }
  }
  list.push_back(entry);
}

int ShopPanel::CityCountItem(const ItemData* item) const {
  for (const ItemSet& entry : cityAllItemSets) {
    if (SameGood(entry.item, item)) return entry.quantity;
  }
  return 0;
}

bool ShopPanel::CityHasItem(const ItemData* item, int quantity) const {
  for (const ItemSet& entry : cityAllItemSets) {
    if (SameGood(entry.item, item) && entry.quantity >= quantity) return true;
  }
  return false;
}

// A good whose count falls to zero or below leaves the market. The return right after the erase
// matters, because the iterator is no longer valid. OnClickBuy takes goods out only after
// CityHasItem has found enough of them.
void ShopPanel::CityAddItemn(ItemData* item, int quantity) {
  for (auto it = cityAllItemSets.begin(); it != cityAllItemSets.end(); ++it) {
    if (!SameGood(it->item, item)) continue;
    it->quantity += quantity;
    if (it->quantity <= 0) cityAllItemSets.erase(it);
    return;
  }
  cityAllItemSets.push_back(ItemSet{item, quantity});
}

}  // namespace Vessaro
