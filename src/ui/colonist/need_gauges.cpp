/*
 * Pairs gauges and needs by position after hiding the whole row, reading each value and maximum
 * from the unit's `HealthNeeds`.
 */
#include "ui/colonist/need_gauges.h"

#include "core/definitions/unit_data.h"
#include "ui/widgets/small_widgets.h"
#include "units/combat/destructible.h"

namespace Vessaro {

void ShowNeedGauges(const std::vector<Engine::Handle<AttributeUI>>& gauges,
                    const std::vector<AttributeData*>& needs, const HealthNeeds& values) {
  for (const auto& gauge : gauges) {
    if (gauge) gauge->Hide();
  }
  std::size_t next = 0;
  for (const AttributeData* need : needs) {
    if (next >= gauges.size()) break;
    // The index moves on before the null check, so a null need still uses up its gauge.
    AttributeUI* gauge = gauges[next++].Get();
    if (!need || !gauge) continue;
    const float value = values.GetAttributeValue(need->type);
    gauge->SetAttribute(need->type, value, values.GetAttributeMax(need->type));
    gauge->SetProgressFill(value, need);
  }
}

}  // namespace Vessaro
