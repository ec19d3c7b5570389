#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/save/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {
class GroupData;
}

namespace Vessaro::Events {

class DialogueMessage;
class EventLine;
class EventTrigger;

/// The one runner of story events in a colony scene: it keeps the events waiting to start,
/// plays the running one line by line, waits for the player on messages, holds the gameplay
/// pause for events that ask for it, and keeps the targets the story names.
class EventManager : public Engine::Component {
 public:
  /// How long the pause outlasts the last pausing event, in seconds.
  static constexpr float kUnpauseDelay = 0.1f;

  Engine::Event<EventTrigger*> onEventStart;
  Engine::Event<EventTrigger*> onEventEnd;
  Engine::Event<EventLine*, DialogueMessage*> onDialogueMessageStart;
  Engine::Event<EventLine*, DialogueMessage*> onDialogueMessageEnd;
  Engine::Event<> onPauseGameplay;
  Engine::Event<> onUnpauseGameplay;
  bool use_custom_audio = false;

  Engine::Handle<EventTrigger> current_event;
  std::shared_ptr<EventLine> current_event_line;
  Engine::Handle<DialogueMessage> current_message;
  std::vector<Engine::Handle<EventTrigger>> trigger_list;
  std::deque<std::shared_ptr<EventLine>> event_line_queue;
  Engine::Handle<Engine::SceneObject> last_created;
  OrderedMap<std::string, Engine::Handle<Engine::SceneObject>> custom_targets;
  float event_timer = 0;
  float pause_duration = 0;
  bool is_paused = false;
  bool should_unpause = false;

  static inline Engine::Handle<EventManager> _instance;

  static void Describe(Engine::Schema<EventManager>& schema);

  static EventManager* Get() { return _instance.Get(); }
  static bool IsActive();
  /// Active, no event running and the game not paused: the firing rules are tested only then.
  static bool IsReady();
  bool IsRunning() const;

  EventTrigger* GetCurrent() const;
  EventLine* GetCurrentLine() const { return current_event_line.get(); }
  DialogueMessage* GetCurrentMessage() const;
  Engine::SceneObject* GetEventTriggerer() const;

  void AddToTriggerList(EventTrigger* event);
  bool IsInTriggerList(const EventTrigger* event) const;
  /// The waiting event of lowest priority, the earliest on ties; null when none waits.
  EventTrigger* GetPriorityTriggerList() const;

  void StartEvent(EventTrigger* event);
  void StopEvent();
  void StartEventLine(const std::shared_ptr<EventLine>& line);
  void StopEventLine();
  void StartDialogue(DialogueMessage* message);
  void StopDialogue();
  void SelectChoice(int choice_index);

  // Targets of the story.
  void SetCustomTarget(std::string_view id, Engine::SceneObject* target);
  Engine::SceneObject* GetCustomTarget(std::string_view id) const;
  void DeleteCustomTarget(std::string_view id);
  void SelectRandomTargets(std::string_view target_id, const GroupData* group, int quantity);
  std::string GetTargetTitle(std::string_view target_id) const;
  void SetLastCreated(Engine::SceneObject* last) { last_created = last; }
  Engine::SceneObject* GetLastCreated() const { return last_created.Get(); }
  void RollRandomValue(std::string_view id, float min, float max);
  float GetRandomValue(std::string_view id) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void EndLineAfterWait();
  void Advance();
  void ReleasePauseWhenDue();
  void TakePause();
  /// The step of the running event that a line of it is (its place among the event's lines,
  /// after the opening effects); 0 for a line of no running event.
  int StepOf(const EventLine& line) const;
  /// Whether the event resumed after a load had already taken that step before the save.
  bool TookEffectBeforeLoad(const EventTrigger* event, int step) const;
  void NoteStep(int step);

  /// The event that was running when the game was saved, and how far it had taken effect.
  Engine::Handle<EventTrigger> resumed_event;
  int resumed_steps = 0;
};

}  // namespace Vessaro::Events
