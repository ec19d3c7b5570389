/*
 * Declares the effect component, a single class for all effect types: the type decides which of
 * the flat value fields are read and what they mean. Trigger performs the action, while
 * GetWaitTime reports a delay without performing anything.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/save/attribute_type.h"
#include "engine/content/asset.h"
#include "engine/content/call_list.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "narrative/events/event_target.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class GroupData;
}

namespace Vessaro::Events {

class CustomEffect;

// The numbers are set by hand and leave gaps, so a type can be added without shifting the others.
enum class NarrativeEffectType {
  None = 0,
  Show = 10,
  Hide = 11,
  Spawn = 14,
  Create = 15,
  Destroy = 16,
  GainItem = 20,
  PayItemGroup = 22,
  GainTech = 24,
  PayItem = 25,
  AddColonistAttribute = 30,
  SetColonistAttribute = 32,
  AddGlobalAttribute = 34,
  SetGlobalAttribute = 36,
  CharacterOrder = 40,
  CharacterMoveTo = 42,
  StartEvent = 50,
  StartEventIfMet = 51,
  StartRandomEvent = 52,
  StartQuest = 60,
  CancelQuest = 61,
  CompleteQuest = 62,
  FailQuest = 63,
  QuestProgress = 67,
  SelectRandomTarget = 70,
  SelectRandomValue = 72,
  PlaySFX = 80,
  PlayMusic = 82,
  StopMusic = 84,
  SetCustomTarget = 90,
  SetCustomInt = 91,
  SetCustomFloat = 92,
  SetCustomString = 93,
  Wait = 95,
  CustomEffect = 97,
  CallFunction = 99,
};

// Read only for quest progress and for custom ints and floats; attribute effects choose between
// adding and setting by their type instead.
enum class NarrativeEffectOperator { Add = 0, Set = 1 };

/// An engine event carrying one int; no effect field has this type.
using NarrativeEffectCallback = Engine::Event<int>;

/// One authored action of an event or a line, selected by `type`.
class EventEffect : public Engine::Component {
 public:
  NarrativeEffectType type = NarrativeEffectType::None;
  // A key whose meaning follows the type: a custom target, a random value, a custom variable or a
  // quest's progress.
  std::string target_id;
  NarrativeEffectOperator oper = NarrativeEffectOperator::Add;
  // The prototype for Spawn, or the object holding the EventTrigger or EventGroup for the types
  // that start events.
  Engine::Handle<Engine::SceneObject> value_object;
  // Cast to the class the type needs; a mismatch counts as no data.
  Engine::Asset* value_data = nullptr;
  GroupData* value_group = nullptr;
  Engine::SoundRef value_audio;
  CustomEffect* value_custom = nullptr;
  AttributeType value_attr = AttributeType::None;
  EventTarget value_target;
  EventTarget value_target2;
  // Starts at 1, so an untouched count means one item or one copy.
  std::int32_t value_int = 1;
  float value_float = 1;
  std::string value_string;
  Engine::CallList callfunc_evt;

  static void Describe(Engine::Schema<EventEffect>& schema);

  void Trigger();
  float GetWaitTime() const;

 protected:
  void OnFirstFrame() override;

 private:
  void ShowTarget(bool show);
  void SpawnCopies();
  void CreateObjects();
  void DestroyTargets();
  void ChangeColonists(bool add);
  void ChangeColony(bool add);
  void OrderCharacter();
  void MoveCharacter();
  void RunQuest();
  void SetVariable();
};

}  // namespace Vessaro::Events
