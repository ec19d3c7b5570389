/*
 * Prices goods for shops and trading posts and opens and closes their screens. A price is the
 * item's trade cost times the building's factor, rounded once at the end. Opening pauses the game
 * and then calls a screen link, and closing does the reverse, so the two calls belong in pairs.
 * The links are optional functions, and an unset one leaves just the pause or unpause.
 */
#include "world/trade/trade_building.h"

#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "engine/content/schema.h"
#include "engine/math/rounding.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

void TradeBuilding::Describe(Engine::Schema<TradeBuilding>& schema) {
  schema.Field("title", &TradeBuilding::title)
      .Field("currency", &TradeBuilding::currency)
      .Field("sell_group", &TradeBuilding::sell_group)
      .Field("buy_factor", &TradeBuilding::buy_factor)
      .Field("sell_factor", &TradeBuilding::sell_factor);
}

int TradeBuilding::GetBuyCost(const ItemData* item) const {
  if (!item) return 0;
  return Engine::Math::RoundToInt(buy_factor * static_cast<float>(item->trade_cost));
}

int TradeBuilding::GetSellCost(const ItemData* item) const { return GetSellCost(item, 1); }

// The extra factor is applied before rounding, which changes small prices: a cost of 5 with
// `sell_factor` 0.25 and factor 3 gives 3.75, so 4, while rounding first would give 1 and then 3.
int TradeBuilding::GetSellCost(const ItemData* item, float factor) const {
  if (!item) return 0;
  return Engine::Math::RoundToInt(sell_factor * static_cast<float>(item->trade_cost) * factor);
}

void Trader::Describe(Engine::Schema<Trader>& schema) {
  schema.Base<TradeBuilding>().Operation("CloseTrade", &Trader::CloseTrade);
}

void Trader::OpenTrade(Engine::SceneObject* character) {
  if (TheGame* game = TheGame::Get()) game->PauseScript();
  if (const auto& show = EconomyLinks::Get().show_shop) show(object(), character);
}

void Trader::CloseTrade() {
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
  if (const auto& hide = EconomyLinks::Get().hide_shop) hide();
}

void Exchange::Describe(Engine::Schema<Exchange>& schema) {
  schema.Base<TradeBuilding>()
      .Field("CitySpecialGroup", &Exchange::CitySpecialGroup)
      .Operation("OpenTrade", static_cast<void (Exchange::*)()>(&Exchange::OpenTrade))
      .Operation("CloseTrade", &Exchange::CloseTrade);
}

void Exchange::OpenTrade(Engine::SceneObject* character) {
  if (TheGame* game = TheGame::Get()) game->PauseScript();
  if (const auto& show = EconomyLinks::Get().show_exchange) show(object(), character);
}

void Exchange::CloseTrade() {
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
  if (const auto& hide = EconomyLinks::Get().hide_exchange) hide();
}

// Hides the base method and does not override it, as that one isn't virtual: the tripled price
// applies to calls made through an Exchange. An item of cost 40 at the default 0.5 sells for 60 if
// special, else for 20. A null item is never special and costs 0.
int Exchange::GetSellCost(const ItemData* item) const {
  // An unset special group admits every item, so such a post pays three times for everything.
  const bool special = item && item->HasGroup(CitySpecialGroup);
  return TradeBuilding::GetSellCost(item, special ? kCitySpecialFactor : 1);
}

}  // namespace Vessaro
