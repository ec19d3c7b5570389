#pragma once

namespace Vessaro {

class CraftData;

/// The colony stock holds the definition's item and tag cost `times` over.
bool HasCraftCostTimes(const CraftData& craft, int times);
/// The colony stock pays the definition's cost `times` over.
void PayCraftCostTimes(const CraftData& craft, int times);

}  // namespace Vessaro
