/*
 * Checks the conditions, effects and text codes that narrative events are built from, mostly by
 * calling them directly instead of letting an event play. The cases that need an event add it with
 * its lines, conditions and effects first, then call Begin, and after that change the save or the
 * world and ask again. Conditions answer through IsMet or AllConditionsMet and effects act through
 * Trigger. What an effect did is read back from Record(), the save, the inventory or the scene's
 * roots. The operator table at the top needs no fixture, since the comparisons are static.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/definitions/unit_data.h"
#include "engine/math/random.h"
#include "narrative/events/event_condition.h"
#include "narrative/events/event_target.h"
#include "story_fixture.h"
#include "support/emptied_list.h"
#include "world/inventory/inventory.h"
#include "world/quests/quest_data.h"

namespace Vessaro::Events {
namespace {

using Op = NarrativeConditionOperator;

TEST(NarrativeCompare, OperatorsOfNumbersAndTexts) {
  // Expected answers by column: less is 1 against 2, equal is 2 against 2, greater is 3.5 against
  // 2. The text columns compare "wool" with itself and then with "salt".
  struct Case {
    Op oper;
    bool less, equal, greater, same_text, other_text;
  };
  // Texts have no order, so GreaterEqual and LessEqual answer as Equal does, and Greater and Less
  // as NotEqual does. The last row casts a value that none of the six rows above uses and expects
  // true throughout: an unrecognised operator lets the condition pass instead of blocking its
  // event.
  const Case cases[] = {
      {Op::Equal, false, true, false, true, false},
      {Op::NotEqual, true, false, true, false, true},
      {Op::GreaterEqual, false, true, true, true, false},
      {Op::LessEqual, true, true, false, true, false},
      {Op::Greater, false, false, true, false, true},
      {Op::Less, true, false, false, false, true},
      {static_cast<Op>(7), true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.oper));
    EXPECT_EQ(EventCondition::CompareInt(c.oper, 1, 2), c.less);
    EXPECT_EQ(EventCondition::CompareInt(c.oper, 2, 2), c.equal);
    EXPECT_EQ(EventCondition::CompareFloat(c.oper, 3.5f, 2), c.greater);
    EXPECT_EQ(EventCondition::CompareString(c.oper, "wool", "wool"), c.same_text);
    EXPECT_EQ(EventCondition::CompareString(c.oper, "wool", "salt"), c.other_text);
  }
}

TEST_F(StoryTest, CalendarVariablesAndEventRunsAsConditions) {
  EventTrigger* earlier = AddEvent("earlier", EventType::None);
  Engine::SceneObject* holder = AddLine(earlier);
  EventCondition* weekday = AddCondition(holder, NarrativeConditionType::WeekDay);
  weekday->value_int = 7;
  EventCondition* compare = AddCondition(holder, NarrativeConditionType::CustomInt);
  compare->oper = Op::Greater;
  // With this target type the right-hand side is the variable named by other_target_id, not
  // value_int.
  compare->target_type = NarrativeConditionTargetType::Target;
  compare->target_id = "ours";
  compare->other_target_id = "theirs";
  EventCondition* ran = AddCondition(holder, NarrativeConditionType::EventTriggered);
  ran->value_object = &earlier->object();
  // The same question with oper2 set to IsFalse, so this condition and the one above must disagree
  // at both checks below.
  EventCondition* not_ran = AddCondition(holder, NarrativeConditionType::EventTriggered);
  not_ran->value_object = &earlier->object();
  not_ran->oper2 = NarrativeConditionOperator2::IsFalse;
  Begin();

  // The seventh weekday is a day number that divides by seven, day 0 included; day 8 leaves 1 and
  // fails.
  for (int day : {0, 7, 14, 21}) {
    save->day = day;
    EXPECT_TRUE(weekday->IsMet()) << day;
  }
  save->day = 8;
  EXPECT_FALSE(weekday->IsMet());

  EXPECT_FALSE(compare->IsMet());  // both absent: 0 > 0
  // "theirs" is still absent and reads as 0, so this compares 3 > 0; once it holds 5 the test is 3
  // > 5.
  Record().SetCustomInt("ours", 3);
  EXPECT_TRUE(compare->IsMet());
  Record().SetCustomInt("theirs", 5);
  EXPECT_FALSE(compare->IsMet());

  // A run saved before this scene does not count; only one in this scene does.
  Record().SetTriggerCount("earlier", 4);
  EXPECT_FALSE(ran->IsMet());
  EXPECT_TRUE(not_ran->IsMet());
  // Notes a run without playing the event, which is enough for the condition to change its answer.
  earlier->SaveTrigger();
  EXPECT_TRUE(ran->IsMet());
  EXPECT_FALSE(not_ran->IsMet());
}

TEST_F(StoryTest, AFailedConditionSparesTheReadsButNotTheDraws) {
  // Conditions that only read the game may be passed over once one has failed; a draw still
  // takes its number from the shared source, and the answer stays that of testing every one.
  EventTrigger* event = AddEvent("gate", EventType::None);
  Engine::SceneObject* holder = AddLine(event);
  EventCondition* flag = AddCondition(holder, NarrativeConditionType::CustomInt);
  flag->target_id = "raid";
  flag->value_int = 1;
  // Operator and value stay at their defaults, with which the condition passes for 0 tagged
  // objects and fails for 2.
  EventCondition* raiders = AddCondition(holder, NarrativeConditionType::CountSceneObjects);
  raiders->target_id = "WaveRaider";
  EventCondition* chance = AddCondition(holder, NarrativeConditionType::Probability);
  chance->oper = Op::Less;
  chance->value_float = 2;  // every draw passes
  Begin();
  // In both orders: the count is asked after the quick test, wherever it stands.
  const std::vector<Engine::Handle<EventCondition>> orders[] = {{flag, raiders, chance},
                                                                {raiders, flag, chance}};

  struct Case {
    int raid;
    int raiders;
    bool met;
  };
  // Only raid 1 with no raiders passes. The other rows fail the flag, the count, or both, so a
  // draw that was skipped after either failure would show.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 2, false}, {0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raid) + " " + std::to_string(c.raiders));
    Record().SetCustomInt("raid", c.raid);
    std::vector<Engine::SceneObject*> tagged;
    for (int i = 0; i < c.raiders; ++i) {
      tagged.push_back(world.CreateObject("raider"));
      tagged.back()->SetTag("WaveRaider");
    }
    for (const auto& conditions : orders) {
      // Seeding before each order makes the number of draws visible. A private generator with the
      // same seed takes one value, and then both must give the same next value; if the chance had
      // been skipped, or drawn twice, the two sequences would be out of step.
      Engine::Random::Shared().Seed(17);
      EXPECT_EQ(AllConditionsMet(conditions), c.met);
      Engine::Random once(17);
      once.Value();
      EXPECT_EQ(Engine::Random::Shared().Value(), once.Value()) << "one draw each time";
    }
    // The shortcut must not change the answer. This line may itself draw from the shared source,
    // or stop before it does, which is harmless because the source is seeded again before the next
    // check.
    EXPECT_EQ(c.met, flag->IsMet() && raiders->IsMet() && chance->IsMet());
    // Removed at once, so that raiders of this case are not counted in the next one.
    for (Engine::SceneObject* object : tagged) object->DestroyImmediate();
  }
}

TEST_F(StoryTest, VariableEffectsAddToAbsentValuesAndDropBlankIds) {
  EventTrigger* event = AddEvent("sums", EventType::None);
  Engine::SceneObject* line = AddLine(event);
  EventEffect* add = AddEffect(line, NarrativeEffectType::SetCustomInt);
  add->target_id = "coins";
  add->value_int = 2;
  EventEffect* blank = AddEffect(line, NarrativeEffectType::SetCustomString);
  blank->target_id = "  ";
  blank->value_string = "lost";
  Begin();
  // An absent variable counts as 0, and the effect adds instead of replacing: 0 + 2 gives 2, then
  // 2 + 2 gives 4.
  add->Trigger();
  EXPECT_EQ(Record().GetCustomInt("coins"), 2);
  add->Trigger();
  EXPECT_EQ(Record().GetCustomInt("coins"), 4);
  // An id made of spaces is treated as no id, so no variable of that name may appear in the
  // record.
  blank->Trigger();
  EXPECT_FALSE(Record().HasCustomString("  "));
}

TEST_F(StoryTest, ColonyNeedsChangeOnlyWithTheirDefinitionAndStayWithinIt) {
  EmptiedList needs(AttributeData::GetAll());
  EventTrigger* event = AddEvent("needs", EventType::None);
  EventEffect* set = AddEffect(AddLine(event), NarrativeEffectType::SetGlobalAttribute);
  set->value_attr = AttributeType::Happiness;
  set->value_float = 250;
  Begin();
  // With no definition in the list the effect must leave the save alone, not create an attribute
  // that has no limits.
  set->Trigger();
  EXPECT_FALSE(save->HasAttribute(AttributeType::Happiness));

  AttributeData happiness;
  happiness.type = AttributeType::Happiness;
  // The limit that the second Trigger runs into: 250 is asked for and 120 is kept.
  happiness.max_value = 120;
  AttributeData::GetAll().push_back(&happiness);
  set->Trigger();
  EXPECT_EQ(save->GetAttributeValue(AttributeType::Happiness), 120);
}

TEST_F(StoryTest, GiftsOfAMissingOrWrongDefinitionGiveNothing) {
  Engine::SceneObject* store = world.CreateObject("Stock");
  store->SetActive(false);
  store->AddComponent<Inventory>();
  store->SetActive(true);
  QuestData not_an_item;
  EventEffect* gift =
      AddEffect(AddLine(AddEvent("gift", EventType::None)), NarrativeEffectType::GainItem);
  Begin();
  // The first call has no definition at all; the second has one of the wrong kind, a quest where
  // an item is needed.
  gift->Trigger();
  gift->value_data = &not_an_item;
  gift->Trigger();
  EXPECT_EQ(Inventory::GetGlobal()->CountItems(), 0);
}

TEST_F(StoryTest, SpawnedCopiesStandUnturnedAtTheTargetAndTheLastIsRemembered) {
  Engine::SceneObject* wolf = world.CreateObject("Wolf");
  // The original is turned so that the rotation check below means something: copies that took over
  // its rotation would not come out as the identity.
  wolf->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Engine::SceneObject* den = world.CreateObject("Den");
  den->transform().SetPosition({5, 0, -3});
  EventEffect* spawn =
      AddEffect(AddLine(AddEvent("pack", EventType::None)), NarrativeEffectType::Spawn);
  spawn->value_object = wolf;
  spawn->value_target.type = TargetType::SceneObject;
  spawn->value_target.target_object = den;
  spawn->value_int = 3;
  Begin();
  spawn->Trigger();
  Engine::SceneObject* last = manager->GetLastCreated();
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last, wolf);
  const auto& roots = world.scene().Roots();
  // The original and its three copies: copies keep the name and stand at the root of the scene.
  EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                          [](const auto& object) { return object->name() == "Wolf"; }),
            4);
  EXPECT_EQ(last->transform().position(), glm::vec3(5, 0, -3));
  EXPECT_EQ(last->transform().rotation(), glm::quat(1, 0, 0, 0));

  spawn->value_int = 0;
  // A count of 0 makes nothing, so the object remembered from the earlier spawn must stay.
  spawn->Trigger();
  EXPECT_EQ(manager->GetLastCreated(), last);
}

TEST_F(StoryTest, TextTagsShowVariablesByUnicodeWordsAndLeaveOtherBracketsAlone) {
  Begin();
  Record().SetCustomInt("gold", 12);
  Record().SetCustomFloat("share", 0.1f);
  Record().SetCustomString("名字", "法蒂玛");
  struct Case {
    const char* text;
    const char* shown;
  };
  // A code is a bracket, a letter, a colon and an id without spaces. The letter's case does not
  // matter for [I:gold], and an unknown letter such as x makes the whole code vanish. An absent
  // number shows as 0, while [t:nobody] leaves nothing. Brackets that do not fit the pattern, such
  // as [i:gold coins] with its space, stay as written.
  const Case cases[] = {
      {"You hold [i:gold] gold.", "You hold 12 gold."},
      {"[I:gold] and again [i:gold]", "12 and again 12"},
      {"[x:gold]!", "!"},
      {"[i:gold coins] stays", "[i:gold coins] stays"},
      {"a share of [f:share]", "a share of 0.1"},
      {"[f:never] and [i:never]", "0 and 0"},
      {"她叫[s:名字]。", "她叫法蒂玛。"},
      {"[t:nobody] is gone", " is gone"},
      {"no tags [at all]", "no tags [at all]"},
  };
  for (const Case& c : cases) EXPECT_EQ(EventTool::ReplaceCodes(c.text), c.shown) << c.text;

  auto* choice = world.CreateObject("Choice")->AddComponent<DialogueChoice>();
  choice->text = "Pay [i:gold]";
  // A choice hands out its text with the codes still in it, although "gold" is set.
  EXPECT_EQ(choice->GetText(), "Pay [i:gold]");
}

}  // namespace
}  // namespace Vessaro::Events
