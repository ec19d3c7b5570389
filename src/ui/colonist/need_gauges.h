#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace Vessaro {

class AttributeData;
class AttributeUI;
class HealthNeeds;

/// Fills the gauges in order with a unit's needs, each coloured by its thresholds; gauges beyond
/// the needs stay hidden and needs beyond the gauges are not shown. Colonists and soldiers alike.
void ShowNeedGauges(const std::vector<Engine::Handle<AttributeUI>>& gauges,
                    const std::vector<AttributeData*>& needs, const HealthNeeds& values);

}  // namespace Vessaro
