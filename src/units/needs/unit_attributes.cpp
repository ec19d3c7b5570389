/*
 * Keeps a unit's needs and experience in its save record and turns needs that ran out into slower
 * work and lost Health. Reads and writes reach that record through CharacterData or a reference
 * the caller already holds. OnCreate must find the sibling components before OnFirstFrame seeds
 * the record, because later writes pass over needs and tracks the record lacks. Health brought
 * below the death line by AddAttribute or SetAttribute sets a flag, which HealthRanOut reads and
 * clears, so a gain in between cannot hide the death.
 */
#include "units/needs/unit_attributes.h"

#include "core/definitions/unit_data.h"
#include "core/save/save_data.h"
#include "engine/math/rounding.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/needs/unit_needs.h"
#include "units/soldiers/soldier.h"

namespace Vessaro {

template <typename Unit, typename Record>
Character* UnitAttributes<Unit, Record>::GetCharacter() const {
  return character.Get();
}

// Without a unit, as before OnCreate, the caller gets one spare record shared by all components of
// this instantiation. Each such call wipes it, so writes to it do not last and a reference kept
// from an earlier call sees the reset.
template <typename Unit, typename Record>
Record& UnitAttributes<Unit, Record>::CharacterData() const {
  if (unit) return unit->SData();
  static Record detached;
  detached = Record();
  return detached;
}

// A missing character counts as alive, so needs can still change on an object that has none.
template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsAlive() const {
  return !character || !character->IsDead();
}

// Needs.

template <typename Unit, typename Record>
AttributeData* UnitAttributes<Unit, Record>::GetAttribute(AttributeType type) const {
  return UnitNeeds::Find(attributes, type);
}

template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::HasAttribute(AttributeType type) const {
  return HasAttributeIn(CharacterData(), type);
}

// Both halves count: a need that is defined but not yet seeded, or stored but no longer defined,
// is treated as absent.
template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::HasAttributeIn(const Record& record, AttributeType type) const {
  return GetAttribute(type) && record.HasAttribute(type);
}

template <typename Unit, typename Record>
float UnitAttributes<Unit, Record>::GetAttributeValue(AttributeType type) const {
  return CharacterData().GetAttributeValue(type);
}

template <typename Unit, typename Record>
float UnitAttributes<Unit, Record>::GetAttributeMax(AttributeType type) const {
  const AttributeData* need = GetAttribute(type);
  return need ? need->max_value : 100.0f;
}

// NoteHealth runs after the write because it judges the value the record ended up with, not the
// amount added.
template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::AddAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  Record& record = CharacterData();
  record.AddAttributeValue(type, value, GetAttributeMax(type));
  NoteHealth(type, record);
}

template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::SetAttribute(AttributeType type, float value) {
  if (!HasAttribute(type) || !IsAlive()) return;
  Record& record = CharacterData();
  record.SetAttributeValue(type, value, GetAttributeMax(type));
  NoteHealth(type, record);
}

// The flag is only raised here, never lowered. If Health falls to 0.005 and a later gain lifts it
// to 5, the flag stays set and the next HealthRanOut(5) still reports death.
template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::NoteHealth(AttributeType type, const Record& record) {
  if (type == AttributeType::Health && record.GetAttributeValue(type) < kDeathLine)
    health_ran_out = true;
}

template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsLow(AttributeType type) const {
  return IsLowIn(CharacterData(), type);
}

template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsLowIn(const Record& record, AttributeType type) const {
  return UnitNeeds::IsLow(attributes, record, type);
}

// Stricter than the run-out test, which starts below 0.01: a need at 0.005 is not depleted here,
// yet ApplyRunOut already applies its effects.
template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsDepleted(AttributeType type) const {
  return GetAttributeValue(type) <= 0;
}

template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsAnyDepleted() const {
  return UnitNeeds::IsAnyDepleted(attributes, CharacterData());
}

// Experience.

template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::HasXP(std::string_view id) const {
  return CharacterData().HasXP(id);
}

// Only tracks already in the record accept experience, so an id that SeedRecord did not add is
// ignored instead of creating a new entry.
template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::SetXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().SetXP(id, xp);
}

template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::AddXP(std::string_view id, float xp) {
  if (HasXP(id)) CharacterData().AddXP(id, xp);
}

template <typename Unit, typename Record>
int UnitAttributes<Unit, Record>::GetXP(std::string_view id) const {
  return CharacterData().GetXPI(id);
}

template <typename Unit, typename Record>
int UnitAttributes<Unit, Record>::GetLevel(std::string_view id) const {
  return LevelData::GetLevel(id, GetXP(id));
}

// Every track that matches gains the full amount, whereas GetLevelBonus takes its answer from the
// first match alone. The order of `levels` therefore matters for the bonus but not for the gain.
template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::AddXP(BonusType type, float xp, Interactable* target,
                                         CraftData* item) {
  UnitNeeds::AddXP(
      levels, [this](std::size_t i) { return FindXP(i); }, type, xp, target, item);
}

template <typename Unit, typename Record>
float UnitAttributes<Unit, Record>::GetLevelBonus(BonusType type, Interactable* target,
                                                  CraftData* item) const {
  return UnitNeeds::LevelBonus(
      levels, [this](std::size_t i) { return FindXP(i); }, type, target, item);
}

// The index must be in range and its track not null; UnitNeeds checks both before it calls back. A
// change in the number of tracks drops all remembered lookups, since each slot belongs to the
// track at the same position.
template <typename Unit, typename Record>
float* UnitAttributes<Unit, Record>::FindXP(std::size_t index) const {
  if (xp_lookups.size() != levels.size()) xp_lookups.assign(levels.size(), {});
  return CharacterData().xps.Find(xp_lookups[index], levels[index]->id);
}

template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::OnDeath() {
  // Written straight to the record because SetAttribute refuses a character that is already dead,
  // which would leave the old Health in place.
  if (HasAttribute(AttributeType::Health))
    CharacterData().SetAttributeValue(AttributeType::Health, 0, 0);
}

// Life.

template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::OnCreate() {
  character = object().template GetComponent<Character>();
  unit = object().template GetComponent<Unit>();
  destruct = object().template GetComponent<Destructible>();
}

template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::OnFirstFrame() {
  // A unit without a kind starts its tracks at level 1. Values loaded from a save survive, as
  // seeding fills only the gaps.
  UnitNeeds::SeedRecord(attributes, levels, unit ? unit->data : nullptr, CharacterData());
  if (Destructible* hits = destruct.Get()) hits->onDeath.Subscribe(this, [this] { OnDeath(); });
}

// The loss goes through AddAttribute so that a fatal one raises the death flag. AddAttribute
// writes to the unit's own record, so `record` must be that same one. With speed 1, a loss of -2
// and a frame time of 0.5, Health changes by -1.
template <typename Unit, typename Record>
void UnitAttributes<Unit, Record>::ApplyRunOut(Record& record, float speed, float frame_time) {
  const UnitNeeds::RunOut run_out =
      UnitNeeds::ApplyRunOut(attributes, record, speed, frame_time,
                             [this](float loss) { AddAttribute(AttributeType::Health, loss); });
  // Replaced on each call, so the factors return to 1 once no need is run out. Two such needs with
  // move factors 0.5 and 0.8 give 0.4.
  move_speed_mult = run_out.move_mult;
  gather_mult = run_out.gather_mult;
  depleting = run_out.depleting;
}

template <typename Unit, typename Record>
float UnitAttributes<Unit, Record>::PublishHealth() {
  return PublishHealth(CharacterData());
}

// The hit points get the rounded value, but the caller gets the exact one, which is what the death
// test needs: Health 0.4 shows as 0 hit points and is still above the 0.01 line.
template <typename Unit, typename Record>
float UnitAttributes<Unit, Record>::PublishHealth(const Record& record) {
  const float health = record.GetAttributeValue(AttributeType::Health);
  if (Destructible* hits = destruct.Get()) hits->hp = Engine::Math::RoundToInt(health);
  return health;
}

// Asking consumes the flag, so a second call before another fatal write answers from `health`
// alone. Ask once per frame and keep the result.
template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::HealthRanOut(float health) {
  const bool ran_out = health_ran_out || health < kDeathLine;
  health_ran_out = false;
  return ran_out;
}

// A need with no stored value is not low, and a value equal to the threshold is: with a threshold
// of 20, 20 is low and 20.5 is not.
template <typename Unit, typename Record>
bool UnitAttributes<Unit, Record>::IsLowNeedIn(const Record& record, AttributeType type) const {
  const AttributeData* need = GetAttribute(type);
  const float* value = need ? record.FindAttributeValue(type) : nullptr;
  return value && *value <= need->low_threshold;
}

// The member bodies live in this source file, so a further kind of unit needs its own line here or
// it will not link.
template class UnitAttributes<Colonist, SaveColonistData>;
template class UnitAttributes<Soldier, SaveSoldierData>;

}  // namespace Vessaro
