/*
 * Builds story events from scene objects, decides when they fire and hands them to the
 * EventManager to be played. On creation an event collects its conditions, effects and lines; on
 * its first frame it subscribes to its region or preceding event, while automatic and interval
 * events are polled per frame. These rules test AreConditionsMet before Trigger, which puts the
 * event on the manager's waiting list, whereas TriggerImmediately starts it directly. SaveTrigger
 * records runs in the scene and the save, and the limits and interval rules read those records
 * back.
 */
#include "narrative/events/event_trigger.h"

#include <algorithm>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/content/schema.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "narrative/events/event_condition.h"
#include "narrative/events/event_effect.h"
#include "narrative/events/event_manager.h"
#include "narrative/events/event_target.h"
#include "world/regions/region.h"

namespace Vessaro::Events {
namespace {

template <typename T>
std::vector<Engine::Handle<T>> HandlesOf(const Engine::SceneObject& object) {
  std::vector<Engine::Handle<T>> handles;
  for (T* component : object.GetComponents<T>()) handles.emplace_back(component);
  return handles;
}

/// Game hours since day 0; also without a game controller, from the save.
float GameTimestamp() {
  if (const TheGame* game = TheGame::Get()) return game->GetTimestamp();
  const SaveData* save = SaveData::Get();
  if (!save) return 0;
  return static_cast<float>(save->day) * TheGame::kHoursPerDay + save->day_time;
}

// Becomes the event's priority, where the lowest goes first: among waiting siblings, the one
// placed earlier under the parent wins. An object without a parent gets 0.
int SiblingIndex(const Engine::SceneObject& object) {
  const Engine::SceneObject* parent = object.parent();
  if (!parent) return 0;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->Child(i) == &object) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

bool AllConditionsMet(const std::vector<Engine::Handle<EventCondition>>& conditions) {
  // Every condition that leaves a trace (a draw, a custom test) is tested, in order. Between two
  // of them the others only read the game, so they are asked only while all have held so far,
  // the quick ones before the dear ones (counting tagged objects or buildings every frame).
  bool all = true;
  auto enabled = [&](std::size_t i) -> const EventCondition* {
    const EventCondition* condition = conditions[i].Get();
    return condition && condition->enabled() ? condition : nullptr;
  };
  auto read = [&](std::size_t from, std::size_t to) {
    for (const bool dear : {false, true}) {
      for (std::size_t i = from; i < to && all; ++i) {
        const EventCondition* condition = enabled(i);
        if (!condition || condition->LeavesTrace() || condition->IsDearToRead() != dear) continue;
        if (!condition->IsMet()) all = false;
      }
    }
  };
  // With a quick A, a trace-leaving B, a dear C and a quick D, the order is A, B, D, C. If A
  // fails, B is still tested but C and D are not. An empty list counts as met.
  std::size_t reads_from = 0;
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const EventCondition* condition = enabled(i);
    if (!condition || !condition->LeavesTrace()) continue;
    read(reads_from, i);
    if (!condition->IsMet()) all = false;
    reads_from = i + 1;
  }
  read(reads_from, conditions.size());
  return all;
}

float TriggerAllEffects(const std::vector<Engine::Handle<EventEffect>>& effects) {
  float wait = 0;
  // Copied, since an effect may end the event whose lists these are.
  std::vector<Engine::Handle<EventEffect>> running = effects;
  for (const auto& handle : running) {
    EventEffect* effect = handle.Get();
    if (!effect || !effect->enabled()) continue;
    effect->Trigger();
    // The effects all fire within this call; their waits are only added up for the caller, so 1
    // and 0.5 give 1.5.
    wait += effect->GetWaitTime();
  }
  return wait;
}

// ---------------------------------------------------------------------------------------------
// Messages and choices

void DialogueMessage::Describe(Engine::Schema<DialogueMessage>& schema) {
  schema.Field("title", &DialogueMessage::title)
      .Field("icon", &DialogueMessage::icon)
      .Field("text", &DialogueMessage::text)
      .Field("audio_clip", &DialogueMessage::audio_clip)
      .Field("pause", &DialogueMessage::pause);
}

std::string DialogueMessage::GetTitle() const {
  // Tags are filled in at each call, so the title shows the values of that moment.
  return EventTool::ReplaceCodes(EventTool::Translate(title));
}

std::string DialogueMessage::GetText() const {
  return EventTool::ReplaceCodes(EventTool::Translate(text));
}

void DialogueChoice::Describe(Engine::Schema<DialogueChoice>& schema) {
  schema.Field("text", &DialogueChoice::text).Field("go_to", &DialogueChoice::go_to);
}

void DialogueChoice::OnCreate() { conditions = HandlesOf<EventCondition>(object()); }

std::string DialogueChoice::GetText() const { return EventTool::Translate(text); }

// Unlike AllConditionsMet, this stops at the first failure, tests disabled conditions too, and
// takes a condition that has gone as not met.
bool DialogueChoice::AreConditionsMet() const {
  for (const auto& handle : conditions) {
    const EventCondition* condition = handle.Get();
    if (!condition || !condition->IsMet()) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lines

bool EventLine::AreConditionsMet() const {
  // Tested before the object is looked at, so conditions that leave a trace do so even for an
  // inactive line.
  const bool met = AllConditionsMet(conditions);
  const Engine::SceneObject* object = game_obj.Get();
  return met && object && object->activeInHierarchy();
}

DialogueChoice* EventLine::GetChoice(int index) const {
  if (index < 0 || index >= static_cast<int>(choices.size())) return nullptr;
  return choices[static_cast<std::size_t>(index)].Get();
}

void EventLine::TriggerLine() {
  EventManager* manager = EventManager::Get();
  EventTrigger* event = parent.Get();
  if (!manager || !event) return;
  // The manager takes shared ownership of a line, so the shared pointer is looked up in the parent
  // event. A line no longer in that list, as after a rebuild, starts nothing.
  for (const auto& line : event->event_lines) {
    if (line.get() == this) {
      manager->StartEventLine(line);
      return;
    }
  }
}

void EventLine::TriggerLineIfMet() {
  if (AreConditionsMet()) TriggerLine();
}

float EventLine::TriggerEffects() { return TriggerAllEffects(effects); }

// ---------------------------------------------------------------------------------------------
// Events

void EventTrigger::Describe(Engine::Schema<EventTrigger>& schema) {
  schema.Field("id", &EventTrigger::id)
      .Field("trigger_type", &EventTrigger::trigger_type)
      .Field("trigger_target", &EventTrigger::trigger_target)
      .Field("trigger_value", &EventTrigger::trigger_value)
      .Field("trigger_limit", &EventTrigger::trigger_limit)
      .Field("pause_gameplay", &EventTrigger::pause_gameplay)
      .Field("comment", &EventTrigger::comment);
}

EventTrigger* EventTrigger::Get(std::string_view event_id) {
  for (EventTrigger* event : event_list.All()) {
    if (event->id == event_id) return event;
  }
  return nullptr;
}

std::vector<EventTrigger*> EventTrigger::GetAll() { return event_list.Snapshot(); }

// Both counts must be cleared, since AreConditionsMet checks the limit against each of them. The
// saved times of the last runs stay, so interval rules go on counting from them.
void EventTrigger::ResetAll() {
  SaveEventData* save = SaveEventData::Get();
  for (EventTrigger* event : event_list.All()) {
    event->trigger_count = 0;
    if (save) save->SetTriggerCount(event->id, 0);
  }
}

void EventTrigger::OnCreate() {
  event_list.Add(this);
  // An enclosing group created first may have lent its conditions already; the event's own come
  // before them.
  auto own = HandlesOf<EventCondition>(object());
  conditions.insert(conditions.begin(), own.begin(), own.end());
  effects = HandlesOf<EventEffect>(object());
  priority = SiblingIndex(object());
  BuildLines();
}

void EventTrigger::BuildLines() {
  event_lines.clear();
  for (const auto& child : object().Children()) {
    auto* message = child->GetComponent<DialogueMessage>();
    auto line_effects = HandlesOf<EventEffect>(*child);
    // Children with neither a message nor effects make no line, so an index into event_lines can
    // differ from the child's index.
    if (!message && line_effects.empty()) continue;
    auto line = std::make_shared<EventLine>();
    line->game_obj = child.get();
    line->parent = this;
    line->dialogue = message;
    line->conditions = HandlesOf<EventCondition>(*child);
    line->effects = std::move(line_effects);
    int index = 0;
    for (DialogueChoice* choice : child->GetComponents<DialogueChoice>()) {
      // The number equals the choice's place in the line's choices, which is what GetChoice
      // expects.
      choice->choice_index = index++;
      line->choices.emplace_back(choice);
    }
    event_lines.push_back(std::move(line));
  }
}

void EventTrigger::OnDestroy() { event_list.Remove(this); }

// Waits for the first frame because an AtStart event tests its conditions here; in OnCreate, a
// group created later would not have lent its conditions yet.
void EventTrigger::OnFirstFrame() { AttachFiringRule(); }

void EventTrigger::AttachFiringRule() {
  Engine::SceneObject* target = trigger_target.Get();
  switch (trigger_type) {
    // Tested this one time: if the conditions fail now, this rule does not try again.
    case EventType::AtStart: TriggerIfConditionsMet(nullptr); break;
    case EventType::EnterRegion:
    case EventType::LeaveRegion: {
      Region* region = target ? target->GetComponent<Region>() : nullptr;
      if (!region) break;
      auto& callback =
          trigger_type == EventType::EnterRegion ? region->onEnterRegion : region->onExitRegion;
      // The character that crossed the border is passed on and becomes the event's triggerer. A
      // target without a Region leaves the event with no subscription.
      callback.Subscribe(this,
                         [this](Engine::SceneObject* character) { OnTriggerEvent(character); });
      break;
    }
    case EventType::AfterEvent: {
      EventTrigger* before = target ? target->GetComponent<EventTrigger>() : nullptr;
      if (before) before->onEnd.Subscribe(this, [this] { OnTriggerEvent(); });
      break;
    }
    default: break;
  }
}

void EventTrigger::OnUpdate(float) {
  if (!EventManager::IsReady()) return;
  TestPerFrameRule();
}

void EventTrigger::TestPerFrameRule() {
  switch (trigger_type) {
    case EventType::AutoTrigger: TriggerIfConditionsMet(nullptr); break;
    case EventType::Interval:
      // The time is checked first, so conditions that draw random numbers are not drawn on frames
      // when the event is not due.
      if (IntervalElapsed() && AreConditionsMet(nullptr)) Trigger(nullptr);
      break;
    case EventType::IntervalEventTriggered:
      if (ReferenceRunWaiting() && AreConditionsMet(nullptr)) Trigger(nullptr);
      break;
    default: break;
  }
}

bool EventTrigger::IntervalElapsed() const {
  const SaveEventData* save = SaveEventData::Get();
  if (!save) return false;
  // trigger_value is in game hours: after a run at hour 30 with a value of 12, the event is due
  // once the time is past 42, not at 42 itself.
  return GameTimestamp() > save->GetLastInterval(id) + trigger_value;
}

bool EventTrigger::ReferenceRunWaiting() const {
  const SaveEventData* save = SaveEventData::Get();
  if (!save) return false;
  // The reference is the event named by the first enabled EventTriggered condition. Without a
  // usable one it stays this event's own id, and the last comparison, a time below itself, is then
  // false.
  std::string reference = id;
  for (const auto& handle : conditions) {
    const EventCondition* condition = handle.Get();
    if (!condition || !condition->enabled()) continue;
    if (condition->type != NarrativeConditionType::EventTriggered) continue;
    const Engine::SceneObject* object = condition->value_object.Get();
    const EventTrigger* event = object ? object->GetComponent<EventTrigger>() : nullptr;
    if (event && !event->id.empty()) reference = event->id;
    break;
  }
  const float reference_run = save->GetLastInterval(reference);
  // If the reference ran at hour 40 and this event last ran at 35, it is waiting from just after
  // 40. Its own run at 41 ends that, as 41 < 40 fails, until the reference runs again.
  return GameTimestamp() > reference_run && save->GetLastInterval(id) < reference_run;
}

void EventTrigger::AddConditions(
    const std::vector<Engine::Handle<EventCondition>>& group_conditions) {
  conditions.insert(conditions.end(), group_conditions.begin(), group_conditions.end());
}

// A call while this event is the running one changes nothing, not even the triggerer. A repeated
// call before the start replaces the triggerer with the newer one.
void EventTrigger::Trigger(Engine::SceneObject* by) {
  EventManager* manager = EventManager::Get();
  if (!manager || manager->GetCurrent() == this) return;
  triggerer = by;
  manager->AddToTriggerList(this);
}

void EventTrigger::TriggerIfConditionsMet(Engine::SceneObject* by) {
  if (AreConditionsMet(by)) Trigger(by);
}

void EventTrigger::TriggerImmediately(Engine::SceneObject* by) {
  EventManager* manager = EventManager::Get();
  if (!manager || manager->GetCurrent() == this) return;
  // Set before the start, so that whatever runs during StartEvent already finds the new triggerer.
  triggerer = by;
  manager->StartEvent(this);
}

bool EventTrigger::AreConditionsMet(Engine::SceneObject*) const {
  const bool met = AllConditionsMet(conditions);
  // A limit of 0 means no limit. Otherwise both counts must be below it: with a limit of 2, a
  // saved count of 2 blocks the event even if the scene's count is 0. Without a save, the scene's
  // count alone decides.
  bool within_limit = trigger_limit == 0;
  if (!within_limit) {
    const SaveEventData* save = SaveEventData::Get();
    const std::int32_t saved = save ? save->GetTriggerCount(id) : 0;
    within_limit = saved < trigger_limit && trigger_count < trigger_limit;
  }
  return met && within_limit && object().activeInHierarchy();
}

float EventTrigger::TriggerEffects() { return TriggerAllEffects(effects); }

void EventTrigger::SaveTrigger() {
  if (SaveEventData* save = SaveEventData::Get()) {
    save->SetTriggerCount(id, save->GetTriggerCount(id) + 1);
    // This time is what IntervalElapsed and ReferenceRunWaiting compare against, for this event
    // and for those that refer to it.
    save->SetLastInterval(id, GameTimestamp());
  }
  ++trigger_count;
}

// The subscribed rules arrive here without the IsReady check of OnUpdate, so an event can be put
// on the waiting list while another is running.
void EventTrigger::OnTriggerEvent() { TriggerIfConditionsMet(nullptr); }

void EventTrigger::OnTriggerEvent(Engine::SceneObject* character) {
  TriggerIfConditionsMet(character);
}

// ---------------------------------------------------------------------------------------------
// Groups

void EventGroup::Describe(Engine::Schema<EventGroup>&) {}

void EventGroup::OnCreate() {
  auto group_conditions = HandlesOf<EventCondition>(object());
  for (EventTrigger* event : object().GetComponentsInChildren<EventTrigger>(false)) {
    event_list.emplace_back(event);
    // The event gets handles to the same condition objects, not copies, so a lent condition is
    // tested separately for each member that holds it.
    event->AddConditions(group_conditions);
  }
}

EventTrigger* EventGroup::GetRandom() const {
  std::vector<EventTrigger*> ready;
  for (const auto& handle : event_list) {
    EventTrigger* event = handle.Get();
    // Each living member is tested in full, so conditions that draw random numbers draw for
    // members that are not picked as well. The chosen event is only returned, not triggered.
    if (event && event->AreConditionsMet(nullptr)) ready.push_back(event);
  }
  if (ready.empty()) return nullptr;
  const int pick = Engine::Random::Shared().Range(0, static_cast<int>(ready.size()));
  return ready[static_cast<std::size_t>(pick)];
}

}  // namespace Vessaro::Events
