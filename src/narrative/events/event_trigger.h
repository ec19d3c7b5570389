#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/instance_list.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro::Events {

class EventCondition;
class EventEffect;
class EventTrigger;

/// The rule by which an event fires.
enum class EventType {
  None = 0,
  AutoTrigger = 1,
  AtStart = 5,
  Interval = 7,
  IntervalEventTriggered = 8,
  EnterRegion = 10,
  LeaveRegion = 11,
  AfterEvent = 20,
};

/// Tests every enabled condition of the list, all of them even after one failed, since some draw
/// random numbers; true when all held.
bool AllConditionsMet(const std::vector<Engine::Handle<EventCondition>>& conditions);
/// Triggers every enabled effect in order and returns the sum of their waits.
float TriggerAllEffects(const std::vector<Engine::Handle<EventEffect>>& effects);

/// A message of a line: a title, a portrait, a text with tags, a voice, and a pause after it.
class DialogueMessage : public Engine::Component {
 public:
  std::string title;
  Engine::SpriteRef icon;
  std::string text;
  Engine::SoundRef audio_clip;
  float pause = 0;
  Engine::Event<> onStart;
  Engine::Event<> onEnd;

  static void Describe(Engine::Schema<DialogueMessage>& schema);

  std::string GetTitle() const;
  std::string GetText() const;
};

/// One answer the player can give to a message; it starts its `go_to` event.
class DialogueChoice : public Engine::Component {
 public:
  std::string text;
  Engine::Handle<EventTrigger> go_to;
  int choice_index = 0;
  Engine::Event<int> onSelect;
  std::vector<Engine::Handle<EventCondition>> conditions;

  static void Describe(Engine::Schema<DialogueChoice>& schema);

  std::string GetText() const;
  bool AreConditionsMet() const;

 protected:
  void OnCreate() override;
};

/// One line of an event: a child of the event object with effects, a message or both.
class EventLine {
 public:
  Engine::Handle<Engine::SceneObject> game_obj;
  Engine::Handle<EventTrigger> parent;
  Engine::Handle<DialogueMessage> dialogue;
  std::vector<Engine::Handle<DialogueChoice>> choices;
  std::vector<Engine::Handle<EventCondition>> conditions;
  std::vector<Engine::Handle<EventEffect>> effects;

  bool AreConditionsMet() const;
  /// Null for an index outside the choices, or a choice that has gone.
  DialogueChoice* GetChoice(int index) const;
  bool HasChoices() const { return !choices.empty(); }
  void TriggerLine();
  void TriggerLineIfMet();
  float TriggerEffects();
};

/// An authored story event: its firing rule and limits, its own conditions and opening effects,
/// and its lines, played by the runner one after another.
class EventTrigger : public Engine::Component {
 public:
  std::string id;
  EventType trigger_type = EventType::None;
  Engine::Handle<Engine::SceneObject> trigger_target;
  float trigger_value = 0;
  std::int32_t trigger_limit = 1;
  bool pause_gameplay = false;
  std::string comment;
  Engine::Event<> onStart;
  Engine::Event<> onEnd;

  Engine::Handle<Engine::SceneObject> triggerer;
  std::int32_t trigger_count = 0;
  int priority = 0;
  static inline Engine::InstanceList<EventTrigger> event_list;
  std::vector<Engine::Handle<EventCondition>> conditions;
  std::vector<Engine::Handle<EventEffect>> effects;
  std::vector<std::shared_ptr<EventLine>> event_lines;

  static void Describe(Engine::Schema<EventTrigger>& schema);

  static EventTrigger* Get(std::string_view event_id);
  static std::vector<EventTrigger*> GetAll();
  static void ResetAll();

  void AddConditions(const std::vector<Engine::Handle<EventCondition>>& group_conditions);

  /// Asks the runner to start this event when it is free; tests neither conditions nor limits.
  void Trigger(Engine::SceneObject* by);
  void TriggerIfConditionsMet(Engine::SceneObject* by);
  /// Starts the event at once, ending the running one.
  void TriggerImmediately(Engine::SceneObject* by);
  bool AreConditionsMet(Engine::SceneObject* by = nullptr) const;
  float TriggerEffects();
  /// Records one completed run, in the scene and in the save.
  void SaveTrigger();
  void OnTriggerEvent();
  void OnTriggerEvent(Engine::SceneObject* character);

  Engine::SceneObject* GetTriggerer() const { return triggerer.Get(); }
  std::int32_t GetTriggerCount() const { return trigger_count; }
  int GetPriority() const { return priority; }
  const std::vector<std::shared_ptr<EventLine>>& GetLines() const { return event_lines; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDestroy() override;

 private:
  void BuildLines();
  void AttachFiringRule();
  void TestPerFrameRule();
  bool IntervalElapsed() const;
  bool ReferenceRunWaiting() const;
};

/// Gathers the events below it, lends them its conditions, and picks one of them at random.
class EventGroup : public Engine::Component {
 public:
  std::vector<Engine::Handle<EventTrigger>> event_list;

  static void Describe(Engine::Schema<EventGroup>& schema);

  /// A member whose conditions hold, chosen uniformly; null when none does.
  EventTrigger* GetRandom() const;

 protected:
  void OnCreate() override;
};

}  // namespace Vessaro::Events
