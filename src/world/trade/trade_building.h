#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class GroupData;
class ItemData;

/// What the shop and the trading post share: a currency, the goods the player may sell here, and
/// the price factors for buying and selling.
class TradeBuilding : public Engine::Component {
 public:
  std::string title;
  ItemData* currency = nullptr;
  GroupData* sell_group = nullptr;
  float buy_factor = 1;
  float sell_factor = 0.5f;

  static void Describe(Engine::Schema<TradeBuilding>& schema);

  int GetBuyCost(const ItemData* item) const;
  int GetSellCost(const ItemData* item) const;

 protected:
  /// The sell price with a further factor, multiplied before rounding.
  int GetSellCost(const ItemData* item, float factor) const;
};

/// The shop: the player buys and sells goods of the colony stock against its currency.
class Trader : public TradeBuilding {
 public:
  static void Describe(Engine::Schema<Trader>& schema);

  /// Stops the game and shows the shop screen for this shop and the character (or none).
  void OpenTrade(Engine::SceneObject* character);
  void CloseTrade();
};

/// The trading post: a shop that pays three times for the goods its city is known for.
class Exchange : public TradeBuilding {
 public:
  static constexpr float kCitySpecialFactor = 3;

  GroupData* CitySpecialGroup = nullptr;

  static void Describe(Engine::Schema<Exchange>& schema);

  void OpenTrade(Engine::SceneObject* character);
  void OpenTrade() { OpenTrade(nullptr); }
  void CloseTrade();
  int GetSellCost(const ItemData* item) const;
};

}  // namespace Vessaro
