/*
 * Asks and pays craft costs through hooks instead of touching an inventory: the check reads
 * ColonyQueries, the payment goes through EconomyLinks.
 */
#include "world/workshops/craft_cost.h"

#include "core/definitions/colony_queries.h"
#include "core/definitions/craft_data.h"
#include "world/workshops/economy_links.h"

namespace Vessaro {

bool HasCraftCostTimes(const CraftData& craft, int times) {
  const ColonyQueries& colony = ColonyQueries::Get();
  const CraftCostData cost = craft.GetCraftCost();
  for (const auto& [item, quantity] : cost.items) {
    // With times 2, a cost of 3 asks for 6; a stock query that is not set counts as lacking the
    // item.
    if (!colony.stock_has_item || !colony.stock_has_item(*item, quantity * times)) return false;
  }
  for (const auto& [group, quantity] : cost.fillers) {
    if (!colony.stock_has_group || !colony.stock_has_group(*group, quantity * times)) return false;
  }
  return true;
}

void PayCraftCostTimes(const CraftData& craft, int times) {
  if (const auto& pay = EconomyLinks::Get().pay_craft_cost) pay(craft, times);
}

}  // namespace Vessaro
