/*
 * Decides whether one story condition holds, by reading the running colony, the save or the story
 * variables. IsMet picks the source by the condition's type and passes what it finds to a test for
 * truth values, whole numbers or floats. Where a manager, a save or a definition is missing, the
 * reading falls back to 0 or false, so a condition can be asked at any time. Some readings draw a
 * random number or write to the log, and LeavesTrace names the types for which asking twice is not
 * the same as asking once.
 */
#include "narrative/events/event_condition.h"

#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/definitions/unit_data.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "narrative/custom/custom_events.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"
#include "units/colonists/colonist.h"
#include "units/enemies/enemy.h"
#include "units/needs/colonist_attribute.h"
#include "units/soldiers/soldier.h"
#include "units/works/colonist_manager.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"
#include "world/regions/region.h"
#include "world/research/tech_manager.h"

namespace Vessaro::Events {
namespace {

// Equal is exact for floats too: 2.5 does not equal 2.4999. An operator outside the six cases
// counts as met, as it does in CompareString.
template <typename Number>
bool Compare(NarrativeConditionOperator oper, Number a, Number b) {
  switch (oper) {
    case NarrativeConditionOperator::Equal: return a == b;
    case NarrativeConditionOperator::NotEqual: return a != b;
    case NarrativeConditionOperator::GreaterEqual: return a >= b;
    case NarrativeConditionOperator::LessEqual: return a <= b;
    case NarrativeConditionOperator::Greater: return a > b;
    case NarrativeConditionOperator::Less: return a < b;
  }
  return true;
}

// Story variables live in SaveEventData, apart from the custom ints of SaveData that
// CurrentGamePattern reads.
const SaveEventData* Variables() { return SaveEventData::Get(); }

int CountActiveWithTag(std::string_view tag) {
  Engine::World* world = Engine::World::Current();
  return world ? static_cast<int>(world->FindWithTag(tag).size()) : 0;
}

::Vessaro::GamePattern CurrentGamePattern() {
  // The running manager goes before the save. With neither of them, the pattern whose value is 0
  // is taken.
  if (const PatternManager* patterns = PatternManager::Get()) return patterns->GamePattern;
  const SaveData* save = SaveData::Get();
  return static_cast<::Vessaro::GamePattern>(save ? save->GetCustomInt("GamePattern") : 0);
}

// A missing kind, colonist or attribute part gives 0, which the caller cannot tell from a need
// that really stands at 0.
float FirstColonistNeed(const ColonistData* kind, AttributeType need) {
  if (!kind) return 0;
  const Colonist* colonist = Colonist::Get(kind);
  const ColonistAttribute* attributes = colonist ? colonist->GetAttributes() : nullptr;
  return attributes ? attributes->GetAttributeValue(need) : 0.0f;
}

}  // namespace

void EventCondition::Describe(Engine::Schema<EventCondition>& schema) {
  schema.Field("type", &EventCondition::type)
      .Field("oper", &EventCondition::oper)
      .Field("oper2", &EventCondition::oper2)
      .Field("target_type", &EventCondition::target_type)
      .Field("target_id", &EventCondition::target_id)
      .Field("other_target_id", &EventCondition::other_target_id)
      .Field("game_pattern", &EventCondition::game_pattern)
      .Field("value_object", &EventCondition::value_object)
      .Field("value_data", &EventCondition::value_data)
      .Field("value_group", &EventCondition::value_group)
      .Field("value_custom", &EventCondition::value_custom)
      .Field("value_attr", &EventCondition::value_attr)
      .Field("value_int", &EventCondition::value_int)
      .Field("value_float", &EventCondition::value_float)
      .Field("value_string", &EventCondition::value_string);
}

void EventCondition::OnFirstFrame() { StartOnce(value_custom); }

bool EventCondition::CompareInt(NarrativeConditionOperator oper, std::int32_t ival1,
                                std::int32_t ival2) {
  return Compare(oper, ival1, ival2);
}

bool EventCondition::CompareFloat(NarrativeConditionOperator oper, float fval1, float fval2) {
  return Compare(oper, fval1, fval2);
}

bool EventCondition::CompareString(NarrativeConditionOperator oper, const std::string& sval1,
                                   const std::string& sval2) {
  // Strings are only tested for being the same, not for order. The operators that include equality
  // mean "same" and the other three mean "different", so Less holds for "a" and "b" and just as
  // well for "b" and "a".
  switch (oper) {
    case NarrativeConditionOperator::Equal:
    case NarrativeConditionOperator::GreaterEqual:
    case NarrativeConditionOperator::LessEqual: return sval1 == sval2;
    case NarrativeConditionOperator::NotEqual:
    case NarrativeConditionOperator::Greater:
    case NarrativeConditionOperator::Less: return sval1 != sval2;
  }
  return true;
}

bool EventCondition::IsMet() const {
  using Type = NarrativeConditionType;
  // Each of these three can be null, so every case that uses one tests it first.
  const Inventory* stock = Inventory::GetGlobal();
  const TechManager* research = TechManager::Get();
  const SaveData* save = SaveData::Get();
  const float day = save ? static_cast<float>(save->day) : 0.0f;
  switch (type) {
    case Type::None: return Polar(true);
    case Type::IsVisible: {
      const Engine::SceneObject* object = value_object.Get();
      return Polar(object && object->activeInHierarchy());
    }
    case Type::InsideRegion: return Polar(InsideRegion());
    case Type::CountSceneObjects: return IntTest(CountActiveWithTag(target_id));
    case Type::CountColonists: return IntTest(Colonist::CountPopulation());
    case Type::CountSoldiers: return IntTest(static_cast<int>(Soldier::GetAll().Count()));
    case Type::CountEnemies: {
      const int enemies = static_cast<int>(Enemy::GetAll().Count());
      // This line is written at each reading, which is why LeavesTrace lists the type.
      Engine::Log::Debug("敌人数量：{}", enemies);
      return IntTest(enemies);
    }
    case Type::HasItem: {
      // Definitions of another kind turn into null in the cast and are treated like missing ones:
      // 0 goes on to IntTest instead of the case answering false by itself.
      const auto* item = dynamic_cast<const ItemData*>(value_data);
      return IntTest(item && stock ? stock->CountItem(item) : 0);
    }
    case Type::HasItemGroup:
      return IntTest(value_group && stock ? stock->CountItemGroup(value_group) : 0);
    case Type::HasConstruction: {
      const auto* building = dynamic_cast<const ConstructionData*>(value_data);
      return IntTest(building ? Construction::CountConstructions(building) : 0);
    }
    case Type::HasConstructionGroup:
      return IntTest(value_group ? Construction::CountConstructions(value_group) : 0);
    case Type::HasTech: {
      const auto* tech = dynamic_cast<const TechData*>(value_data);
      // A missing technology or manager answers false outright here, and the result does not pass
      // through Polar.
      return tech && research && research->IsTechCompleted(tech);
    }
    case Type::HasTechGroup:
      return IntTest(value_group && research ? research->CountTechs(value_group) : 0);
    case Type::ColonistAttribute:
      return FloatTest(
          FirstColonistNeed(dynamic_cast<const ColonistData*>(value_data), value_attr));
    case Type::AverageAttribute: {
      const ColonistManager* colonists = ColonistManager::Get();
      return FloatTest(colonists ? colonists->GetAverageAttribute(value_attr) : 0.0f);
    }
    // The day is compared with value_int, not value_float. Both sides become floats, which hold
    // whole numbers exactly up to 16,777,216.
    case Type::Day: return CompareFloat(oper, day, static_cast<float>(value_int));
    case Type::WeekDay: {
      // Maps days to 1 to 7, with day 1 as weekday 1: day 7 gives 13 % 7 + 1 = 7, and day 8 gives
      // 14 % 7 + 1 = 1. Day 0, also used without a save, gives 7.
      const int weekday = ((save ? save->day : 0) + 6) % 7 + 1;
      return CompareFloat(oper, static_cast<float>(weekday), static_cast<float>(value_int));
    }
    case Type::DayTime: return FloatTest(save ? save->day_time : 0.0f);
    case Type::EventTriggered: return EventTriggered();
    case Type::QuestStarted:
    case Type::QuestActive:
    case Type::QuestCompleted:
    case Type::QuestFailed: return QuestStatus(static_cast<int>(type));
    case Type::QuestProgress: {
      const auto* quest = dynamic_cast<const QuestData*>(value_data);
      // Without a quest the answer is false, and no progress of 0 is tested in its place.
      return quest && IntTest(quest->GetQuestProgress(target_id));
    }
    // Each reading draws anew, so a caller that needs a steady answer has to keep the first one.
    case Type::Probability: return FloatTest(Engine::Random::Shared().Value());
    case Type::RandomValue: {
      // Nothing is drawn here: the number is read from the story variable named by target_id, so
      // repeated readings agree until that variable changes.
      const SaveEventData* variables = Variables();
      return FloatTest(variables ? variables->GetCustomFloat(target_id) : 0.0f);
    }
    case Type::GamePatternType: return Polar(game_pattern == CurrentGamePattern());
    case Type::CustomInt: return CustomIntTest();
    case Type::CustomFloat: return CustomFloatTest();
    case Type::CustomString: return CustomStringTest();
    // With no custom asset the answer is false, and Polar is not applied.
    case Type::CustomCondition: return value_custom && Polar(value_custom->IsMet());
  }
  // Reached only by a type that no case above handles, which therefore counts as not met.
  return false;
}

// CountEnemies writes to the log, Probability takes a number from the shared random source, and a
// custom condition runs code of its own that may draw as well. A new type whose reading changes
// something belongs in this list.
bool EventCondition::LeavesTrace() const {
  switch (type) {
    case NarrativeConditionType::CountEnemies:
    case NarrativeConditionType::Probability:
    case NarrativeConditionType::CustomCondition: return true;
    default: return false;
  }
}

bool EventCondition::IsDearToRead() const {
  switch (type) {
    // This type has the world look up the objects with the tag again at each reading.
    case NarrativeConditionType::CountSceneObjects:
    case NarrativeConditionType::HasConstruction:
    case NarrativeConditionType::HasConstructionGroup:
    case NarrativeConditionType::AverageAttribute: return true;
    default: return false;
  }
}

bool EventCondition::InsideRegion() const {
  const Region* region = Region::Get(target_id);
  const Engine::SceneObject* object = value_object.Get();
  // Both the region and the object have to be found. If one is missing, IsMet still passes the
  // false through Polar, unlike in EventTriggered.
  return region && object && region->IsInsideXZ(object->transform().position());
}

bool EventCondition::EventTriggered() const {
  const Engine::SceneObject* object = value_object.Get();
  const EventTrigger* event = object ? object->GetComponent<EventTrigger>() : nullptr;
  // Returns before Polar, so a missing event is false whatever the condition's other settings are.
  if (!event) return false;
  return Polar(event->GetTriggerCount() > 0);
}

bool EventCondition::QuestStatus(int status_kind) const {
  const auto* quest = dynamic_cast<const QuestData*>(value_data);
  if (!quest) return false;
  // status_kind is the condition's type carried as an int. Whatever is not one of the three named
  // states is tested as failed, so only the four quest status types may be passed in.
  switch (static_cast<NarrativeConditionType>(status_kind)) {
    case NarrativeConditionType::QuestStarted: return Polar(quest->IsStarted());
    case NarrativeConditionType::QuestActive: return Polar(quest->IsActive());
    case NarrativeConditionType::QuestCompleted: return Polar(quest->IsCompleted());
    default: return Polar(quest->IsFailed());
  }
}

bool EventCondition::CustomIntTest() const {
  const SaveEventData* variables = Variables();
  const std::int32_t value = variables ? variables->GetCustomInt(target_id) : 0;
  // The right-hand side is either a second variable or the fixed value_int. With target_id at 3
  // and other_target_id at 5, Less compares 3 with 5 and holds; otherwise 3 is compared with
  // value_int.
  if (target_type == NarrativeConditionTargetType::Target) {
    return CompareInt(oper, value, variables ? variables->GetCustomInt(other_target_id) : 0);
  }
  return CompareInt(oper, value, value_int);
}

bool EventCondition::CustomFloatTest() const {
  const SaveEventData* variables = Variables();
  const float value = variables ? variables->GetCustomFloat(target_id) : 0.0f;
  // If the variables are missing, both sides read 0 here, so Equal, GreaterEqual and LessEqual
  // hold and the other three do not.
  if (target_type == NarrativeConditionTargetType::Target) {
    return CompareFloat(oper, value, variables ? variables->GetCustomFloat(other_target_id) : 0.0f);
  }
  return CompareFloat(oper, value, value_float);
}

bool EventCondition::CustomStringTest() const {
  const SaveEventData* variables = Variables();
  const std::string value = variables ? variables->GetCustomString(target_id) : std::string();
  // The right-hand side is chosen as in the int and float tests, so a change to that choice has to
  // be made in all three.
  if (target_type == NarrativeConditionTargetType::Target) {
    return CompareString(oper, value,
                         variables ? variables->GetCustomString(other_target_id) : std::string());
  }
  return CompareString(oper, value, value_string);
}

}  // namespace Vessaro::Events
