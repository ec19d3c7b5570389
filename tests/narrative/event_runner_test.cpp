/*
 * Checks how the runner plays events over time: which one starts, how long it waits, when it holds
 * the game, and what it writes to the save. Tests add events, call Begin, let time pass with Run,
 * and close messages with StopDialogue in place of the player. The texts that were shown collect
 * in order in the list named shown, which most checks read. Record() carries the running event's
 * id, its finished steps and the run counts, and a later start resumes from these.
 */
#include <gtest/gtest.h>

#include "narrative/events/event_manager.h"
#include "narrative/events/event_trigger.h"
#include "story_fixture.h"

namespace Vessaro::Events {
namespace {

TEST_F(StoryTest, PausingEventHoldsTheGameUntilItsMessageClosesAndRecordsItsRun) {
  EventTrigger* opening = AddEvent("opening", EventType::AtStart, /*pause=*/true);
  AddLine(opening, "Welcome to the river.");
  AddLine(opening, "Build a house.");
  Begin();
  Run(0.1f);

  ASSERT_EQ(shown, std::vector<std::string>{"Welcome to the river."});
  EXPECT_TRUE(game->paused_gameplay);
  // The id is saved while the event runs, so that a load can find the event that was interrupted.
  EXPECT_EQ(Record().current_event.value_or(""), "opening");

  Run(2);  // the runner waits for the player, however long
  EXPECT_EQ(shown.size(), 1u);
  manager->StopDialogue();
  Run(0.1f);
  EXPECT_EQ(shown.back(), "Build a house.");
  EXPECT_TRUE(game->paused_gameplay);

  manager->StopDialogue();
  Run(0.3f);
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_FALSE(game->paused_gameplay);
  EXPECT_EQ(Record().GetTriggerCount("opening"), 1);
  // The fallback "?" tells an empty id from a missing one: the runner must write an empty text
  // when the event ends.
  EXPECT_EQ(Record().current_event.value_or("?"), "");
}

TEST_F(StoryTest, WaitsOfALineAddUpAndAMessagePauseReplacesThem) {
  EventTrigger* event = AddEvent("waits", EventType::AtStart);
  Engine::SceneObject* quiet = AddLine(event);
  AddEffect(quiet, NarrativeEffectType::Wait)->value_float = 1.5f;
  AddEffect(quiet, NarrativeEffectType::Wait)->value_float = 2;
  Engine::SceneObject* spoken = AddLine(event, "After the wait.");
  AddEffect(spoken, NarrativeEffectType::Wait)->value_float = 9;
  spoken->GetComponent<DialogueMessage>()->pause = 1;
  AddLine(event, "After the pause.");
  Begin();

  // The waits add up to 1.5 + 2 = 3.5 seconds: nothing is shown at 3.4, and the message is there
  // by 3.6.
  Run(3.4f);
  EXPECT_TRUE(shown.empty());
  Run(0.2f);
  ASSERT_EQ(shown.size(), 1u);
  manager->StopDialogue();
  // The message's pause of 1 second replaces the line's wait of 9: the next line is still missing
  // after 0.9 and shown by 1.1.
  Run(0.9f);
  EXPECT_EQ(shown.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(shown.back(), "After the pause.");
}

/// An event whose line or opening effect starts another at once: the first ends there, and
/// nothing of it goes on behind the new one's back, not even its wait.
class StartedFromInside : public StoryTest, public testing::WithParamInterface<bool> {};

TEST_P(StartedFromInside, EndsTheRunningEventForGood) {
  const bool from_opening_effect = GetParam();
  EventTrigger* second = AddEvent("second", EventType::None);
  // This wait belongs to the second event's opening. At 0.5 seconds it still holds the text back,
  // and at 1.2 it is over.
  AddEffect(&second->object(), NarrativeEffectType::Wait)->value_float = 1;
  AddLine(second, "Second speaks.");
  EventTrigger* first = AddEvent("first", EventType::AtStart);
  Engine::SceneObject* line = AddLine(first, "First speaks.");
  Engine::SceneObject* starter = from_opening_effect ? &first->object() : line;
  AddEffect(starter, NarrativeEffectType::StartEvent)->value_object = &second->object();
  AddLine(first, "First goes on.");
  Begin();
  Run(0.5f);
  EXPECT_TRUE(shown.empty()) << "the second event's opening wait still runs";
  Run(0.7f);

  EXPECT_EQ(shown, std::vector<std::string>{"Second speaks."});
  EXPECT_EQ(manager->GetCurrent(), second);
  EXPECT_EQ(Record().current_event.value_or(""), "second");
  // An event that is cut short by another still counts as run.
  EXPECT_EQ(Record().GetTriggerCount("first"), 1);

  manager->StopDialogue();
  // Time for the first event to come back if anything of it were left; "First goes on." must not
  // appear.
  Run(0.5f);
  EXPECT_EQ(shown, std::vector<std::string>{"Second speaks."});
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_EQ(Record().current_event.value_or("?"), "");
}

// Runs the test twice: false starts the second event from a line, true from the first event's
// opening effects.
INSTANTIATE_TEST_SUITE_P(LineAndOpening, StartedFromInside, testing::Bool());

TEST_F(StoryTest, AfterReloadAFinishedOnceOnlyEventStaysDoneAndAnInterruptedOneRestarts) {
  // One earlier run uses up the opening, although it would otherwise start with the scene. The
  // raid has no start of its own, so the saved id alone can bring it back.
  Record().SetTriggerCount("opening", 1);
  Record().current_event = std::string("raid");
  EventTrigger* opening = AddEvent("opening", EventType::AtStart);
  AddLine(opening, "Welcome again?");
  EventTrigger* raid = AddEvent("raid", EventType::None);
  AddLine(raid, "Raiders!");
  Begin();
  Run(0.2f);

  EXPECT_EQ(shown, std::vector<std::string>{"Raiders!"});
  EXPECT_EQ(manager->GetCurrent(), raid);
}

// An event saved while it ran plays again after the load, but what it had done before the save
// (goods given, quests moved, objects made) is not done a second time; what it had not yet done
// still is.
TEST_F(StoryTest, AnEventResumedAfterALoadDoesNotRepeatWhatItHadDone) {
  EventTrigger* gift = AddEvent("gift", EventType::None);
  // The effect adds 1 to its variable, so a step done twice would show as 2.
  auto count = [&](Engine::SceneObject* on, const char* id) {
    EventEffect* effect = AddEffect(on, NarrativeEffectType::SetCustomInt);
    effect->target_id = id;
    effect->value_int = 1;
  };
  count(&gift->object(), "opened");
  count(AddLine(gift, "Take this wood."), "given");
  count(AddLine(gift, "And this stone."), "more");

  // A fresh run notes each step as it takes effect, and forgets them when it ends.
  Begin();
  gift->Trigger(nullptr);
  Run(0.1f);
  // Two steps: the event's opening effect and its first line. The second line makes three, and the
  // end of the run sets the count back to 0.
  EXPECT_EQ(Record().current_event_steps, 2);
  EXPECT_EQ(Record().GetCustomInt("given"), 1);
  manager->StopDialogue();
  Run(0.1f);
  EXPECT_EQ(Record().current_event_steps, 3);
  manager->StopDialogue();
  Run(0.3f);
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_EQ(Record().current_event_steps, 0);

  // The game as saved during the first line: the opening and that line had taken effect.
  Record().current_event = std::string("gift");
  Record().current_event_steps = 2;
  // Cleared so that a 1 at the end can come only from the resumed run.
  Record().SetCustomInt("more", 0);
  // A new runner stands in for the load: it knows nothing of the earlier run except what the
  // record holds.
  manager->object().Destroy();
  BuildRunner();
  Frame();
  Run(0.1f);
  EXPECT_EQ(shown.back(), "Take this wood.") << "the line is shown again";
  // The line is shown again, but both counts stay at 1 because the saved two steps cover them.
  EXPECT_EQ(Record().GetCustomInt("opened"), 1);
  EXPECT_EQ(Record().GetCustomInt("given"), 1);
  manager->StopDialogue();
  Run(0.1f);
  EXPECT_EQ(shown.back(), "And this stone.");
  EXPECT_EQ(Record().GetCustomInt("more"), 1) << "the line not yet played takes effect";
}

TEST_F(StoryTest, WaitingEventsStartByPriorityAndTriggerIgnoresUsedUpLimits) {
  EventTrigger* late = AddEvent("late", EventType::None);
  AddLine(late, "Late.");
  EventTrigger* early = AddEvent("early", EventType::None);
  AddLine(early, "Early.");
  Begin();
  // The lower number goes first, so "Early." is shown first although the other event was triggered
  // before it.
  late->priority = 5;
  early->priority = 1;
  Record().SetTriggerCount("late", 1);
  late->Trigger(nullptr);
  early->Trigger(nullptr);
  // The used-up limit fails the event's own conditions, yet the direct Trigger above has already
  // put it in the queue and it still plays.
  EXPECT_FALSE(late->AreConditionsMet());
  Run(0.1f);
  manager->StopDialogue();
  Run(0.2f);
  EXPECT_EQ(shown, (std::vector<std::string>{"Early.", "Late."}));
}

TEST_F(StoryTest, IntervalEventRunsOncePerGameDayFromTheEndOfItsLastRun) {
  EventTrigger* daily = AddEvent("daily", EventType::Interval, false, 0);
  daily->trigger_value = 24;
  AddEffect(&daily->object(), NarrativeEffectType::SetCustomInt)->target_id = "runs";
  Begin();
  Run(0.2f);
  EXPECT_EQ(Record().GetCustomInt("runs"), 1);

  save->day = 2;
  // Short of the 24 hours asked for, so nothing may run; at 6.5 the gap is 24.5 hours and the
  // event runs a second time.
  save->day_time = 5;  // 23 hours after the first run
  Run(0.2f);
  EXPECT_EQ(Record().GetCustomInt("runs"), 1);
  save->day_time = 6.5f;
  Run(0.2f);
  EXPECT_EQ(Record().GetCustomInt("runs"), 2);
}

}  // namespace
}  // namespace Vessaro::Events
