#pragma once

#include <cstdint>
#include <string>

#include "core/modes/pattern_manager.h"
#include "core/save/attribute_type.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class GroupData;
}

namespace Vessaro::Events {

class CustomCondition;

enum class NarrativeConditionType {
  None = 0,
  IsVisible = 10,
  InsideRegion = 12,
  CountSceneObjects = 15,
  CountColonists = 16,
  CountSoldiers = 17,
  CountEnemies = 18,
  HasItem = 20,
  HasItemGroup = 21,
  HasConstruction = 22,
  HasConstructionGroup = 23,
  HasTech = 24,
  HasTechGroup = 25,
  ColonistAttribute = 30,
  AverageAttribute = 32,
  Day = 40,
  WeekDay = 41,
  DayTime = 42,
  EventTriggered = 50,
  QuestStarted = 60,
  QuestActive = 62,
  QuestCompleted = 64,
  QuestFailed = 65,
  QuestProgress = 67,
  Probability = 70,
  RandomValue = 72,
  GamePatternType = 80,
  CustomInt = 91,
  CustomFloat = 92,
  CustomString = 93,
  CustomCondition = 99,
};

enum class NarrativeConditionOperator {
  Equal = 0,
  NotEqual = 1,
  GreaterEqual = 2,
  LessEqual = 3,
  Greater = 4,
  Less = 5,
};

enum class NarrativeConditionOperator2 { IsTrue = 0, IsFalse = 1 };

enum class NarrativeConditionTargetType { Value = 0, Target = 1 };

/// One authored test on the state of the game, selected by `type`; it gates an event, a line or
/// the members of a group.
class EventCondition : public Engine::Component {
 public:
  NarrativeConditionType type = NarrativeConditionType::None;
  NarrativeConditionOperator oper = NarrativeConditionOperator::Equal;
  NarrativeConditionOperator2 oper2 = NarrativeConditionOperator2::IsTrue;
  NarrativeConditionTargetType target_type = NarrativeConditionTargetType::Value;
  std::string target_id;
  std::string other_target_id;
  ::Vessaro::GamePattern game_pattern = ::Vessaro::GamePattern::FreePattern;
  Engine::Handle<Engine::SceneObject> value_object;
  Engine::Asset* value_data = nullptr;
  GroupData* value_group = nullptr;
  CustomCondition* value_custom = nullptr;
  AttributeType value_attr = AttributeType::None;
  std::int32_t value_int = 0;
  float value_float = 0;
  std::string value_string;

  static void Describe(Engine::Schema<EventCondition>& schema);

  bool IsMet() const;
  /// Whether testing it leaves a trace besides its answer: a random draw, a custom test's own
  /// work, a line in the log. The other kinds only read the game.
  bool LeavesTrace() const;
  /// Whether it walks many objects of the scene to find its answer.
  bool IsDearToRead() const;

  static bool CompareInt(NarrativeConditionOperator oper, std::int32_t ival1, std::int32_t ival2);
  static bool CompareFloat(NarrativeConditionOperator oper, float fval1, float fval2);
  static bool CompareString(NarrativeConditionOperator oper, const std::string& sval1,
                            const std::string& sval2);

 protected:
  void OnFirstFrame() override;

 private:
  bool Polar(bool answer) const {
    return oper2 == NarrativeConditionOperator2::IsFalse ? !answer : answer;
  }
  bool IntTest(std::int32_t value) const { return CompareInt(oper, value, value_int); }
  bool FloatTest(float value) const { return CompareFloat(oper, value, value_float); }
  bool InsideRegion() const;
  bool EventTriggered() const;
  bool QuestStatus(int status_kind) const;
  bool CustomIntTest() const;
  bool CustomFloatTest() const;
  bool CustomStringTest() const;
};

}  // namespace Vessaro::Events
