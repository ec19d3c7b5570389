#pragma once

#include <vector>

#include "core/definitions/craft_data.h"
#include "engine/scene/object.h"
#include "ui/shop/trade_panel.h"

namespace Vessaro {

class CityData;
class Trader;

/// The trading screen of a shop building, and the market of a world-map city. With a shop the
/// player buys from the shop's stock and sells from the colony stock at the shop's prices; with
/// a city it draws a stock from the city's goods, prices them by whether the home city owns it,
/// and pays the player's sales out of the city's daily budget.
class ShopPanel : public TradePanel {
 public:
  static constexpr float kOwnBuyFactor = 0.65f;
  static constexpr float kForeignBuyFactor = 1.25f;

  ItemData* currency = nullptr;
  GroupData* CityCommonGroup = nullptr;
  Engine::Handle<Engine::Label> CityDailySpendingLimit;
  Engine::Handle<Trader> trader;
  CityData* city = nullptr;
  int cityRelationship = 0;
  std::vector<ItemSet> cityItemSets;
  std::vector<ItemData*> cityCommonItems;
  std::vector<ItemSet> cityAllItemSets;
  bool own = false;
  float buy_factor = 1;
  float sell_factor = 0.5f;

  static inline Engine::Handle<ShopPanel> instance;

  static void Describe(Engine::Schema<ShopPanel>& schema);

  static ShopPanel* Get() { return instance.Get(); }
  static bool IsAnyVisible() { return Get() && Get()->IsVisible(); }

  void ShowShop(Engine::SceneObject* character, Trader* trader);
  void ShowShop(CityData* city);
  void HideShop();
  void OnClickBuy() override;
  void RefreshPanel() override;

  void RefreshCityShopItem();
  static void ItemSetsAdd(std::vector<ItemSet>& list, const ItemSet& entry);
  int CityCountItem(const ItemData* item) const;
  bool CityHasItem(const ItemData* item, int quantity) const;
  void CityAddItemn(ItemData* item, int quantity);
  bool CanSell(const ItemData* item) const;

  /// The unit prices of city mode: the dropped fraction of a single-precision product.
  int CityBuyCost(const ItemData* item) const;
  int CitySellCost(const ItemData* item) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  /// The shop of shop mode, while it and the colonist who came are both alive.
  Trader* ActiveTrader() const;
  int UnitPrice(const ItemData* good, bool buying) const;
};

}  // namespace Vessaro
