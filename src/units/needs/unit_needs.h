#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/definitions/types.h"
#include "core/definitions/unit_data.h"
#include "core/save/attribute_type.h"
#include "core/save/save_records.h"

namespace Vessaro {

class CraftData;
class Interactable;

/// What the needs and experience of colonists and soldiers have in common: the lookups over their
/// need definitions and experience tracks, read against the unit's own save record (a
/// `SaveColonistData` or a `SaveSoldierData`).
namespace UnitNeeds {

AttributeData* Find(const std::vector<AttributeData*>& needs, AttributeType type);
/// A track applies when no target is given, or the target object or the item has its group.
bool TrackMatches(const LevelData& level, Interactable* target, CraftData* item);
std::string JoinTexts(const std::vector<std::string>& texts);

template <typename Record>
bool IsLow(const std::vector<AttributeData*>& needs, const Record& record, AttributeType type) {
  const AttributeData* need = Find(needs, type);
  return need && record.GetAttributeValue(type) <= need->low_threshold;
}

template <typename Record>
bool IsAnyDepleted(const std::vector<AttributeData*>& needs, const Record& record) {
  for (const AttributeData* need : needs) {
    if (need && record.GetAttributeValue(need->type) <= 0) return true;
  }
  return false;
}

/// The low texts of the needs that are low, in definition order; `localized` picks the text of
/// the current language, else the text as written.
template <typename Record>
std::string StatusText(const std::vector<AttributeData*>& needs, const Record& record,
                       bool localized) {
  std::vector<std::string> texts;
  for (const AttributeData* need : needs) {
    if (need && IsLow(needs, record, need->type))
      texts.push_back(localized ? need->GetLow() : need->low_status);
  }
  return JoinTexts(texts);
}

/// Gives every defined need its start value and every track the experience of its starting
/// level, leaving what the record already holds.
template <typename Record, typename Kind>
void SeedRecord(const std::vector<AttributeData*>& needs, const std::vector<LevelData*>& levels,
                const Kind* kind, Record& record) {
  for (const AttributeData* need : needs) {
    if (need && !record.HasAttribute(need->type))
      record.SetAttributeValue(need->type, need->start_value, need->max_value);
  }
  for (const LevelData* level : levels) {
    if (!level || record.HasXP(level->id)) continue;
    const int start = kind ? kind->GetStartingLevel(level->id) : 1;
    record.SetXP(level->id, static_cast<float>(level->GetRequiredXP(start)));
  }
}

/// `xp(index)` gives the stored experience of `levels[index]`, null when the record has none.
template <typename FindXP>
void AddXP(const std::vector<LevelData*>& levels, FindXP&& xp, BonusType type, float amount,
           Interactable* target, CraftData* item) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelData* level = levels[i];
    if (!level || level->bonus != type || !TrackMatches(*level, target, item)) continue;
    if (float* stored = xp(i)) *stored += amount;
  }
}

/// `xp(index)` gives the stored experience of `levels[index]`, null when the record has none; it
/// is asked for only once a track matches, since most bonus kinds asked for every frame have no
/// track at all. A missing value counts as none, rounded down as the record's `GetXPI` does.
template <typename FindXP>
float LevelBonus(const std::vector<LevelData*>& levels, FindXP&& xp, BonusType type,
                 Interactable* target, CraftData* item) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelData* level = levels[i];
    if (!level || level->bonus != type || !TrackMatches(*level, target, item)) continue;
    const float* stored = xp(i);
    const std::int32_t whole = WholeXP(stored ? *stored : 0.0f);
    return level->GetBonusValue(level->GetLevel(whole));
  }
  return 0;
}

/// The effects of the needs that ran out (below 0.01): their move and gather factors multiply,
/// and each one's Health loss per game hour goes through `add_health`.
struct RunOut {
  float move_mult = 1;
  float gather_mult = 1;
  bool depleting = false;
};

template <typename Record, typename AddHealth>
RunOut ApplyRunOut(const std::vector<AttributeData*>& needs, const Record& record, float speed,
                   float frame_time, AddHealth&& add_health) {
  RunOut out;
  for (const AttributeData* need : needs) {
    const float* value = need ? record.FindAttributeValue(need->type) : nullptr;
    if (!value || *value >= 0.01f) continue;
    out.move_mult *= need->deplete_move_mult;
    out.gather_mult *= need->deplete_gather_mult;
    add_health(speed * need->deplete_hp_loss * frame_time);
    if (need->deplete_hp_loss < 0) out.depleting = true;
  }
  return out;
}

}  // namespace UnitNeeds

}  // namespace Vessaro
