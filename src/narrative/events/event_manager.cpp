/*
 * Runs the story one event at a time. Waiting events stay in a list until OnUpdate finds none
 * running; the chosen one performs its opening effects and queues its lines, which then play in
 * order. event_timer and pause_duration form the one clock shared by waits, messages and gaps
 * between steps: the story moves on when the first passes the second. Effects and listeners can
 * start another event in the middle of a call, so the start methods compare the current event or
 * line again before going on. The step reached is kept in the save, so a resumed event does not
 * repeat its effects.
 */
#include "narrative/events/event_manager.h"

#include <algorithm>

#include "core/definitions/craft_data.h"
#include "core/game/the_game.h"
#include "core/save/save_event_data.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "narrative/events/event_trigger.h"
#include "world/objects/vessaro_object.h"
#include "world/selection/selectable.h"

namespace Vessaro::Events {
namespace {

// An empty id is blank too, as all_of holds for an empty range. The unsigned char keeps isspace
// defined for characters that are negative as plain char.
bool IsBlank(std::string_view id) {
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void EventManager::Describe(Engine::Schema<EventManager>& schema) {
  schema.Field("use_custom_audio", &EventManager::use_custom_audio).Priority(-100);
}

bool EventManager::IsActive() {
  const EventManager* manager = Get();
  return manager && manager->IsActiveAndEnabled();
}

bool EventManager::IsReady() {
  if (!IsActive() || Get()->IsRunning()) return false;
  const TheGame* game = TheGame::Get();
  // Without a game object there is nothing to be paused, so the manager counts as ready.
  return !game || !game->IsPaused();
}

bool EventManager::IsRunning() const { return current_event.Get() != nullptr; }

EventTrigger* EventManager::GetCurrent() const { return current_event.Get(); }

DialogueMessage* EventManager::GetCurrentMessage() const { return current_message.Get(); }

Engine::SceneObject* EventManager::GetEventTriggerer() const {
  const EventTrigger* event = current_event.Get();
  return event ? event->GetTriggerer() : nullptr;
}

void EventManager::OnCreate() { _instance = this; }

void EventManager::OnFirstFrame() {
  const SaveEventData* save = SaveEventData::Get();
  if (!save || !save->current_event || save->current_event->empty()) return;
  // The event running when the game was saved plays again from its beginning, without doing a
  // second time what it had done: its goods, payments and objects are in the save already.
  if (EventTrigger* event = EventTrigger::Get(*save->current_event)) {
    // Both fields must be set before the trigger call, since the event may start inside it and ask
    // at once which steps to skip.
    resumed_event = event;
    resumed_steps = save->current_event_steps;
    event->Trigger(nullptr);
  }
}

// Step 1 is the opening effects and the line at index i is step i + 2, so the third line is step
// 4. Zero means the line does not belong to the running event.
int EventManager::StepOf(const EventLine& line) const {
  const EventTrigger* event = current_event.Get();
  if (!event) return 0;
  for (std::size_t i = 0; i < event->event_lines.size(); ++i) {
    if (event->event_lines[i].get() == &line) return static_cast<int>(i) + 2;
  }
  return 0;
}

// With resumed_steps 3, the opening effects and the first two lines are skipped, and the third
// line, step 4, acts again.
bool EventManager::TookEffectBeforeLoad(const EventTrigger* event, int step) const {
  return event && step > 0 && resumed_event.Get() == event && step <= resumed_steps;
}

// The count only rises. While an event saved at step 3 replays its first line, step 2, the save
// keeps 3, so saving again midway loses nothing.
void EventManager::NoteStep(int step) {
  SaveEventData* save = SaveEventData::Get();
  if (save && step > save->current_event_steps) save->current_event_steps = step;
}

// ---------------------------------------------------------------------------------------------
// The waiting list

void EventManager::AddToTriggerList(EventTrigger* event) {
  if (!event || IsInTriggerList(event)) return;
  trigger_list.emplace_back(event);
}

bool EventManager::IsInTriggerList(const EventTrigger* event) const {
  return std::any_of(trigger_list.begin(), trigger_list.end(),
                     [event](const auto& waiting) { return waiting.Get() == event; });
}

EventTrigger* EventManager::GetPriorityTriggerList() const {
  EventTrigger* best = nullptr;
  for (const auto& handle : trigger_list) {
    EventTrigger* event = handle.Get();
    // The lowest number wins, and the strict comparison lets the earlier entry win a tie: of
    // priorities 5, 2, 2 the second entry is taken.
    if (event && (!best || event->priority < best->priority)) best = event;
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// The frame

void EventManager::OnUpdate(float frame_time) {
  event_timer += frame_time;
  // Ending a line sets the timer and the wait to zero, so the test below fails in this frame and
  // the next line begins in a later one.
  EndLineAfterWait();
  if (event_timer > pause_duration) Advance();
  ReleasePauseWhenDue();
}

void EventManager::EndLineAfterWait() {
  // An open message holds its line however long the timer runs; the wait counts only once the
  // message is closed.
  if (!current_event || current_message || !current_event_line) return;
  if (event_timer <= pause_duration) return;
  event_timer = 0;
  pause_duration = 0;
  current_event_line.reset();
  current_message = nullptr;
}

void EventManager::Advance() {
  if (!current_event_line && !event_line_queue.empty()) {
    std::shared_ptr<EventLine> next = event_line_queue.front();
    // Taken off the queue before it is triggered, because its effects may start another event, and
    // that clears the queue. A line whose conditions fail is thus dropped.
    event_line_queue.pop_front();
    next->TriggerLineIfMet();
    return;
  }
  if (!current_event_line && current_event) {
    StopEvent();
    return;
  }
  if (current_event) return;
  std::erase_if(trigger_list, [](const auto& handle) { return !handle; });
  EventTrigger* next = GetPriorityTriggerList();
  if (!next) return;
  // Removed before it starts, so its effects can put events on the list, itself included, without
  // losing them here.
  std::erase_if(trigger_list, [next](const auto& handle) { return handle.Get() == next; });
  StartEvent(next);
}

void EventManager::ReleasePauseWhenDue() {
  // The delay leaves room for the next event: one that pauses too clears should_unpause in
  // StartEvent, and the game stays paused without a break.
  if (!should_unpause || event_timer <= kUnpauseDelay) return;
  is_paused = false;
  should_unpause = false;
  onUnpauseGameplay.Raise();
  if (TheGame* game = TheGame::Get()) game->UnpauseScript();
}

void EventManager::TakePause() {
  is_paused = true;
  onPauseGameplay.Raise();
  if (TheGame* game = TheGame::Get()) game->PauseScript();
}

// ---------------------------------------------------------------------------------------------
// Events, lines and messages

void EventManager::StartEvent(EventTrigger* event) {
  if (!event || current_event.Get() == event) return;
  StopEvent();
  const bool held = is_paused;
  current_event = event;
  current_message = nullptr;
  event_timer = 0;
  // An event that does not pause, following one that did, lets the pause run out; a pausing one
  // takes it over.
  should_unpause = held && !event->pause_gameplay;

  const bool resumed = TookEffectBeforeLoad(event, 1);
  const float wait = resumed ? 0 : event->TriggerEffects();
  // An opening effect may have started another event at once; this one is over then, and the
  // wait belongs to the event now running.
  if (current_event.Get() != event) return;
  pause_duration = wait;

  if (SaveEventData* save = SaveEventData::Get()) {
    save->current_event = event->id;
    // A resumed event keeps its old count, or a save made during the replay would have the later
    // lines act twice.
    save->current_event_steps = resumed ? resumed_steps : 1;
  }
  // Queued before the listeners are called, so that if one starts another event, StopEvent clears
  // these lines with the rest.
  for (const auto& line : event->event_lines) event_line_queue.push_back(line);
  onEventStart.Raise(event);
  if (current_event.Get() != event) return;
  event->onStart.Raise();
  if (current_event.Get() != event) return;
  // A pause carried over is not taken again, so PauseScript is called once for one UnpauseScript.
  if (event->pause_gameplay && !is_paused) TakePause();
}

void EventManager::StopEvent() {
  // Comes first, while the line is still set, because the listeners of the message's end receive
  // it. The wait it leaves behind is cleared below.
  StopDialogue();
  EventTrigger* ending = current_event.Get();
  if (!ending) {
    // The running event's object may have gone; its state goes with it.
    current_event_line.reset();
    event_line_queue.clear();
    return;
  }
  event_timer = 0;
  pause_duration = 0;
  current_event = nullptr;
  current_event_line.reset();
  current_message = nullptr;
  should_unpause = is_paused;
  ending->SaveTrigger();
  event_line_queue.clear();
  // The skipping holds for one run; if the event plays again later, its effects are performed.
  if (ending == resumed_event.Get()) {
    resumed_event = nullptr;
    resumed_steps = 0;
  }
  if (SaveEventData* save = SaveEventData::Get()) {
    save->current_event = std::string();
    save->current_event_steps = 0;
  }
  // Raised after the state is cleared, so an event started by a listener is not wiped by the rest
  // of this method.
  onEventEnd.Raise(ending);
  ending->onEnd.Raise();
}

void EventManager::StartEventLine(const std::shared_ptr<EventLine>& line) {
  if (!line || current_event_line == line) return;
  current_event_line = line;
  current_message = nullptr;
  event_timer = 0;
  pause_duration = 0;
  const int step = StepOf(*line);
  const float wait = TookEffectBeforeLoad(current_event.Get(), step) ? 0 : line->TriggerEffects();
  // A line effect may have started another event, ending this line with its event; the wait
  // then belongs to that event.
  if (current_event_line != line) return;
  pause_duration = wait;
  // Noted only after the check above, so a line cut short by another event does not write its step
  // into that event's count.
  NoteStep(step);
  // A message replaces the line's wait with its own pause.
  if (DialogueMessage* message = line->dialogue.Get()) StartDialogue(message);
}

// Raises no message end. With timer and wait at zero, a following update can go straight to the
// next line.
void EventManager::StopEventLine() {
  if (!current_event_line) return;
  event_timer = 0;
  pause_duration = 0;
  current_event_line.reset();
  current_message = nullptr;
}

void EventManager::StartDialogue(DialogueMessage* message) {
  if (!message) return;
  StopDialogue();
  current_message = message;
  event_timer = 0;
  pause_duration = message->pause;
  if (onDialogueMessageStart.Empty()) {
    // Nobody could answer the message: it must not hold the story, or a pause, for good.
    Engine::Log::Warning("No dialogue box shows \"{}\"; the message closes at once",
                         message->title);
    StopDialogue();
    return;
  }
  onDialogueMessageStart.Raise(current_event_line.get(), message);
  // A listener may already have closed or replaced the message, and then its start is not
  // announced.
  if (current_message.Get() == message) message->onStart.Raise();
}

void EventManager::StopDialogue() {
  DialogueMessage* message = current_message.Get();
  if (!message) {
    current_message = nullptr;
    return;
  }
  message->onEnd.Raise();
  onDialogueMessageEnd.Raise(current_event_line.get(), message);
  current_message = nullptr;
  event_timer = 0;
  // The pause runs from the closing: with a pause of 1.5, the line ends once more than 1.5 has
  // passed on the timer.
  pause_duration = message->pause;
}

void EventManager::SelectChoice(int choice_index) {
  if (!current_event_line) return;
  DialogueChoice* choice = current_event_line->GetChoice(choice_index);
  if (!choice) return;
  // Closing the message and raising the selection both run listeners that may destroy the choice,
  // so the handle is tested after each.
  Engine::Handle<DialogueChoice> held = choice;
  StopDialogue();
  if (!held) return;
  choice->onSelect.Raise(choice->choice_index);
  if (!held) return;
  if (EventTrigger* next = choice->go_to.Get()) next->TriggerImmediately(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Targets of the story

void EventManager::SetCustomTarget(std::string_view id, Engine::SceneObject* target) {
  // Null does not clear a name; DeleteCustomTarget does that.
  if (id.empty() || !target) return;
  custom_targets.Set(id, Engine::Handle<Engine::SceneObject>(target));
}

Engine::SceneObject* EventManager::GetCustomTarget(std::string_view id) const {
  const Engine::Handle<Engine::SceneObject>* found = custom_targets.Find(id);
  return found ? found->Get() : nullptr;
}

void EventManager::DeleteCustomTarget(std::string_view id) { custom_targets.Erase(id); }

void EventManager::SelectRandomTargets(std::string_view target_id, const GroupData* group,
                                       int quantity) {
  if (IsBlank(target_id) || quantity <= 0) return;
  std::vector<Selectable*> drawn = Selectable::GetRandom(group, quantity);
  // An empty draw leaves the earlier target in place.
  if (drawn.empty()) return;
  const int pick = Engine::Random::Shared().Range(0, static_cast<int>(drawn.size()));
  SetCustomTarget(target_id, &drawn[static_cast<std::size_t>(pick)]->object());
}

std::string EventManager::GetTargetTitle(std::string_view target_id) const {
  const Engine::SceneObject* target = GetCustomTarget(target_id);
  const VessaroObject* world_object = target ? target->GetComponent<VessaroObject>() : nullptr;
  const auto* craft =
      world_object ? dynamic_cast<const CraftData*>(world_object->GetData()) : nullptr;
  return craft ? craft->title : std::string();
}

// The roll is stored as a custom float, so it stays the same until rolled again, and shares its
// name with a float set by an effect.
void EventManager::RollRandomValue(std::string_view id, float min, float max) {
  if (SaveEventData* save = SaveEventData::Get())
    save->SetCustomFloat(id, Engine::Random::Shared().Range(min, max));
}

float EventManager::GetRandomValue(std::string_view id) const {
  const SaveEventData* save = SaveEventData::Get();
  return save ? save->GetCustomFloat(id) : 0.0f;
}

}  // namespace Vessaro::Events
