#pragma once

#include "engine/scene/object.h"
#include "ui/shop/trade_panel.h"

namespace Vessaro {

class Exchange;

/// The trading screen of the bazaar, the colony's own market. Sales are paid out of the home
/// city's daily budget and purchases put money back into it; the screen refills that budget at
/// every new day.
class ExchangePanel : public TradePanel {
 public:
  static constexpr int kEarlyBudget = 8000;
  static constexpr int kLateBudget = 20000;
  static constexpr int kLateBudgetDay = 15;

  Engine::Handle<Engine::Label> CityDailySpendingLimit;
  Engine::Handle<Exchange> exchange;

  static inline Engine::Handle<ExchangePanel> instance;

  static void Describe(Engine::Schema<ExchangePanel>& schema);

  static ExchangePanel* Get() { return instance.Get(); }
  static bool IsAnyVisible() { return Get() && Get()->IsVisible(); }

  void ShowShop(Engine::SceneObject* character, Exchange* exchange);
  void ShowShop(Exchange* exchange);
  void HideShop();
  void OnClickBuy() override;
  void OnClickRefresh();
  void RefreshLocalCitySpendingLimitDaily();
  bool CanSell(const ItemData* item) const;
  void RefreshPanel() override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace Vessaro
