/*
 * Looks up needs, matches experience tracks to targets and joins status texts for the templates in
 * the header.
 */
#include "units/needs/unit_needs.h"

#include "world/interaction/interactable.h"
#include "world/selection/selectable.h"

namespace Vessaro::UnitNeeds {

// Null entries are skipped, and the first of two needs with the same type wins.
AttributeData* Find(const std::vector<AttributeData*>& needs, AttributeType type) {
  for (AttributeData* need : needs) {
    if (need && need->type == type) return need;
  }
  return nullptr;
}

// Either the target's or the item's group suffices; a target without a Selectable cannot match by
// itself.
bool TrackMatches(const LevelData& level, Interactable* target, CraftData* item) {
  if (!target && !item) return true;
  Selectable* select = target ? target->GetSelectable() : nullptr;
  if (select && select->HasGroup(level.bonus_target)) return true;
  return item && item->HasGroup(level.bonus_target);
}

std::string JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += texts[i];
  }
  return joined;
}

}  // namespace Vessaro::UnitNeeds
