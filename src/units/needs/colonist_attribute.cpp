/*
 * Runs two sets of needs that change with game time: those of one colonist, held in its save
 * record, and those of the whole colony, held in SaveData. The colonist's update first drifts each
 * need, then applies run-out effects, gives automatic orders, and last checks health for the dying
 * event and death. The colony's update only drifts its values, which other code reads and changes
 * through the ColonyManager accessors. Both stand still while the game is paused.
 */
#include "units/needs/colonist_attribute.h"

#include <algorithm>
#include <cmath>

#include "core/definitions/unit_data.h"
#include "core/game/the_game.h"
#include "core/modes/pattern_manager.h"
#include "core/save/save_data.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/math/rounding.h"
#include "engine/scene/scene.h"
#include "units/actions/action_basic.h"
#include "units/actions/actions.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/combat/destructible.h"
#include "units/needs/unit_needs.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro {

namespace {

// The upper bound is raised to at least 0 because std::clamp is undefined when the low bound
// exceeds the high one; a negative maximum therefore yields 0.
float ClampValue(float value, float max) { return std::clamp(value, 0.0f, std::max(max, 0.0f)); }

bool IsPaused() {
  TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

float GameSpeed() {
  TheGame* game = TheGame::Get();
  // Without a game the speed is 0, so values do not drift.
  return game ? game->game_speed_per_sec : 0.0f;
}

/// The player touched any key or button this frame, or holds one.
bool HasInput() {
  Engine::World* world = Engine::World::Current();
  if (!world) return false;
  const Engine::Input& input = world->input();
  if (input.AnyKey() || input.AnyKeyDown()) return true;
  for (int button = 0; button < Engine::kMouseButtonCount; ++button) {
    const auto which = static_cast<Engine::MouseButton>(button);
    if (input.GetMouseButton(which) || input.GetMouseButtonDown(which)) return true;
  }
  return false;
}

}  // namespace

void ColonistAttribute::Describe(Engine::Schema<ColonistAttribute>& schema) {
  schema.Field<std::vector<AttributeData*>>("attributes", &ColonistAttribute::attributes)
      .Field<std::vector<LevelData*>>("levels", &ColonistAttribute::levels)
      .Field<bool>("auto_eat", &ColonistAttribute::auto_eat)
      .Field<GroupData*>("food_group", &ColonistAttribute::food_group)
      .Field("auto_sleep", &ColonistAttribute::auto_sleep)
      .Field("autoSleep", &ColonistAttribute::autoSleep)
      .Field("auto_happy", &ColonistAttribute::auto_happy)
      .Field("autoHappySleep", &ColonistAttribute::autoHappySleep);
}

std::string ColonistAttribute::GetStatusText() const {
  return UnitNeeds::StatusText(attributes, CharacterData(), true);
}

// Life.

void ColonistAttribute::OnFirstFrame() {
  // The game mode's own definition of a need stands in for the unit's.
  if (PatternManager* mode = PatternManager::Get()) {
    // Taken by reference so that the assignment replaces the entry in this colonist's own list. If
    // several shared definitions have the same type, the last one wins.
    for (AttributeData*& need : attributes) {
      if (!need) continue;
      for (AttributeData* shared : mode->attributes) {
        if (shared && shared->type == need->type) need = shared;
      }
    }
  }
  // Runs after the replacement, so the base class starts from the definitions that will be used.
  UnitAttributes::OnFirstFrame();
}

// Input refills stop_timer. Without input each call takes frame_time off it, and once it is below
// zero the penalty is returned on every call until input comes again.
float ColonistAttribute::IdlePenalty(float frame_time, bool input) {
  if (input) {
    stop_timer = kIdleDelay;
    return 0;
  }
  stop_timer -= frame_time;
  return stop_timer < 0 ? kIdlePenalty : 0.0f;
}

void ColonistAttribute::OnUpdate(float frame_time) {
  // The helpers called below use character without testing it, so this check must stay ahead of
  // them.
  if (IsPaused() || !character || character->IsDead()) return;
  const float speed = GameSpeed();
  SaveColonistData& record = CharacterData();
  const bool input = HasInput();
  const int buildings = static_cast<int>(Construction::GetAll().Count());

  for (const AttributeData* need : attributes) {
    if (!need) continue;
    // One look into the record per need: its value is read for the low test, then drifts.
    float* value = record.FindAttributeValue(need->type);
    const AttributeData* shown = GetAttribute(need->type);
    // A need with no value in the record is treated as 0 here, but nothing is written for it
    // below.
    const bool low = shown && (value ? *value : 0.0f) <= shown->low_threshold;
    const float hourly = low ? need->value_per_hour_low : need->value_per_hour;
    // The threshold is a floor on the hourly rate, tested before buildings are counted. With a
    // threshold of -5, an extra factor of -0.1 and 10 buildings, an hourly rate of -2 becomes -3,
    // while -8 is replaced by -5.
    const float rate =
        hourly >= need->value_per_hour_threshold
            ? hourly + need->value_per_hour_extra_factory * static_cast<float>(buildings)
            : need->value_per_hour_threshold;
    const float penalty = IdlePenalty(frame_time, input);
    // The rate is scaled by frame time and game speed: a value of 50 with 0.5 seconds, speed 0.1
    // and rate -4 becomes 49.8, or 48.8 with the idle penalty of -20 added.
    if (value) {
      *value =
          SaveColonistData::Clamp(*value + frame_time * speed * (rate + penalty), need->max_value);
    }
  }

  ApplyRunOut(record, speed, frame_time);
  UpdateAutoActions(record);
  const float health = PublishHealth(record);

  const AttributeData* health_need = GetAttribute(AttributeType::Health);
  // Dying begins at half the low threshold, or at 12.5 when no Health need is defined.
  const float dying = (health_need ? health_need->low_threshold : 25.0f) * 0.5f;
  // 999 marks the first update. Taking the current health as the previous one keeps a colonist
  // that starts out already dying from raising the event.
  if (previous_hp == 999) previous_hp = health;
  // Fires on the crossing only. With a limit of 15, going from 16 to 14 raises it and 14 to 13
  // does not; health must rise above 15 before it can fire again.
  if (previous_hp > dying && health <= dying) {
    ColonistData* kind = unit ? unit->data : nullptr;
    OnColonistDying.Raise(kind);
    onAnyColonistDying.Raise(kind);
  }
  previous_hp = health;

  // Comes after the dying event, so a fall from healthy to nothing in a single frame still
  // announces dying before the kill.
  if (HealthRanOut(health)) character->Kill();
}

void ColonistAttribute::UpdateAutoActions(const SaveColonistData& record) {
  if (character->IsWaiting()) return;
  if (Destructible* hits = destruct.Get(); hits && hits->IsDead()) return;
  const bool eat = auto_eat && unit && IsLowNeed(record, AttributeType::Hunger);
  // These two are lambdas so that the need is read from the record again at its own step, after
  // any earlier order. Sleep is prompted by low Health, rest by low Happiness.
  auto sleep = [&] { return auto_sleep && IsLowNeed(record, AttributeType::Health); };
  auto rest = [&] { return auto_happy && IsLowNeed(record, AttributeType::Happiness); };
  // With no need low nothing is done, asleep or not: the sleep test, which looks up an asset,
  // waits for a need that is.
  if (!eat && !sleep() && !rest()) return;
  // Each step asks anew whether the character sleeps: a sleep begun by the one before holds off
  // the rest.
  if (eat && !character->IsSleeping()) {
    unit->UseItem(Inventory::GetGlobal(), food_group, AttributeType::Hunger, auto_eat);
  }
  if (sleep() && !character->IsSleeping()) AutoDoAction(autoSleep);
  if (rest() && !character->IsSleeping()) AutoDoAction(autoHappySleep);
}

bool ColonistAttribute::IsLowNeed(const SaveColonistData& record, AttributeType type) const {
  return IsLowNeedIn(record, type);
}

void ColonistAttribute::AutoDoAction(ActionBasic* action) {
  if (!action || !unit || character->IsDead()) return;
  // A second sleep asset is not "sleeping" for the check above; never stack it on itself.
  if (character->GetCurrentAction() == action) return;
  // The current action is interrupted only if the new one can be done now; otherwise the colonist
  // carries on and the next update tries again.
  if (action->CanDoAction(*character, nullptr)) unit->OrderInterupt(action, nullptr);
}

// The colony.

void ColonyManager::Describe(Engine::Schema<ColonyManager>& schema) {
  schema.Field("attributes", &ColonyManager::attributes);
}

AttributeData* ColonyManager::GetAttribute(AttributeType type) const {
  for (AttributeData* attribute : attributes) {
    if (attribute && attribute->type == type) return attribute;
  }
  return nullptr;
}

// An attribute counts as present only with both a saved value and a definition here. AddAttribute
// and SetAttribute rely on this test, which also proves that the save exists before they use it.
bool ColonyManager::HasAttribute(AttributeType type) const {
  SaveData* save = SaveData::Get();
  return save && save->HasAttribute(type) && GetAttribute(type);
}

float ColonyManager::GetAttributeValue(AttributeType type) const {
  SaveData* save = SaveData::Get();
  return save ? save->GetAttributeValue(type) : 0.0f;
}

float ColonyManager::GetAttributeMax(AttributeType type) const {
  const AttributeData* attribute = GetAttribute(type);
  // An undefined attribute is given a maximum of 100.
  return attribute ? attribute->max_value : 100.0f;
}

// A negative value takes away. The result stays between 0 and the maximum: with a maximum of 100,
// 95 plus 10 gives 100, and 5 minus 20 gives 0.
void ColonyManager::AddAttribute(AttributeType type, float value) {
  if (!HasAttribute(type)) return;
  SaveData::Get()->SetAttributeValue(
      type, ClampValue(GetAttributeValue(type) + value, GetAttributeMax(type)));
}

void ColonyManager::SetAttribute(AttributeType type, float value) {
  if (!HasAttribute(type)) return;
  SaveData::Get()->SetAttributeValue(type, ClampValue(value, GetAttributeMax(type)));
}

bool ColonyManager::IsLow(AttributeType type) const {
  const AttributeData* attribute = GetAttribute(type);
  // A value exactly at the threshold is already low; an undefined attribute never is.
  return attribute && GetAttributeValue(type) <= attribute->low_threshold;
}

bool ColonyManager::IsDepleted(AttributeType type) const { return GetAttributeValue(type) <= 0; }

bool ColonyManager::IsAnyDepleted() const {
  for (const AttributeData* attribute : attributes) {
    if (attribute && IsDepleted(attribute->type)) return true;
  }
  return false;
}

Inventory* ColonyManager::GetInventory() const { return Inventory::GetGlobal(); }

// Collects the low attributes' texts in the order of the attributes list.
std::string ColonyManager::GetStatusText() const {
  std::vector<std::string> texts;
  for (const AttributeData* attribute : attributes) {
    if (attribute && IsLow(attribute->type)) texts.push_back(attribute->low_status);
  }
  return UnitNeeds::JoinTexts(texts);
}

void ColonyManager::OnFirstFrame() {
  SaveData* save = SaveData::Get();
  if (!save) return;
  for (const AttributeData* attribute : attributes) {
    // Only attributes the save does not yet hold receive their start value, so values from a
    // loaded game are kept.
    if (attribute && !save->HasAttribute(attribute->type))
      save->SetAttributeValue(attribute->type,
                              ClampValue(attribute->start_value, attribute->max_value));
  }
}

void ColonyManager::OnUpdate(float frame_time) {
  SaveData* save = SaveData::Get();
  if (!save || IsPaused()) return;
  const float speed = GameSpeed();
  for (const AttributeData* attribute : attributes) {
    // Attributes without a saved value are passed over, so this update does not create entries;
    // OnFirstFrame does that.
    if (!attribute || !save->HasAttribute(attribute->type)) continue;
    save->SetAttributeValue(attribute->type,
                            ClampValue(save->GetAttributeValue(attribute->type) +
                                           speed * attribute->value_per_hour * frame_time,
                                       attribute->max_value));
  }
}

}  // namespace Vessaro
