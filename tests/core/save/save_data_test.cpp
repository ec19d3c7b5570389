/*
 * Pins down the rules of the save records: what a fresh one holds, when a getter creates an entry,
 * how values are clamped and which input is ignored. Most tests work on a bare record in memory;
 * those that need item or city definitions use the save fixture. Several write straight into the
 * underlying maps or arrays, past the setters, to imitate what a loaded file may contain. FixData
 * is the repair step that brings such data back into the shape the other methods expect.
 */
#include "core/save/save_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "save_fixture.h"

namespace {

using Vessaro::AttributeType;
using Vessaro::SaveData;

TEST(SaveData, ANewRecordStartsAtSixOnDayOne) {
  SaveData data("alpha");
  EXPECT_EQ(data.filename, "alpha");
  EXPECT_EQ(data.current_scene, "");
  EXPECT_FALSE(data.start_city_id.has_value()) << "absent, not empty";
  EXPECT_EQ(data.day, 1);
  EXPECT_EQ(data.day_time, 6);
  EXPECT_TRUE(data.first_play);
  EXPECT_FALSE(data.has_finished_guide);
  EXPECT_EQ(data.item_equips.size(), 11u);
  EXPECT_EQ(data.techRandom.size(), 7u);
  EXPECT_TRUE(data.IsNewGame());
  EXPECT_FALSE(data.IsWorldGenerated());
  EXPECT_TRUE(data.IsVersionValid());
  // Total time is in hours, with day one counted as zero full days: 0 * 24 + 6 = 6, and on day
  // three 2 * 24 + 6 = 54.
  EXPECT_EQ(data.GetTotalTime(), 6);
  data.day = 3;
  EXPECT_EQ(data.GetTotalTime(), 54);
}

TEST(SaveData, GetMakesAndKeepsDefaultRecordsButHasDoesNot) {
  SaveData data;
  EXPECT_FALSE(data.HasBuilding("b1"));
  EXPECT_FALSE(data.HasBuilding("b1")) << "Has adds nothing";
  auto& building = data.GetBuilding("b1");
  // A record made by a getter counts as finished and paid for, so code that places a construction
  // site has to clear these itself.
  EXPECT_TRUE(building.built);
  EXPECT_TRUE(building.paid);
  building.build_progress = 0.5f;
  EXPECT_EQ(data.GetBuilding("b1").build_progress, 0.5f);
  EXPECT_EQ(&data.GetBuilding("b1"), &building);

  // References stay valid while other records are added.
  auto& colonist = data.GetColonist("c0");
  // Enough additions to force a container that moves its elements to do so; the reference taken
  // before must still reach the stored record.
  for (int i = 1; i < 1000; ++i) data.GetColonist("c" + std::to_string(i));
  colonist.growth = 2;
  EXPECT_EQ(data.GetColonist("c0").growth, 2);
  EXPECT_EQ(data.colonists.begin()->first, "c0") << "insertion order is kept";
}

TEST(SaveData, RemoveAllKeepsUnitRecordsAndTheInventory) {
  SaveData data;
  // The plus turns each lambda into a plain function pointer, giving the list a single element
  // type. All nine kinds of record get the same uid.
  for (auto* make :
       {+[](SaveData& d) { d.GetSpawnedObject("u"); }, +[](SaveData& d) { d.GetItem("u"); },
        +[](SaveData& d) { d.GetBuilding("u"); }, +[](SaveData& d) { d.GetZone("u"); },
        +[](SaveData& d) { d.GetCharacter("u"); }, +[](SaveData& d) { d.GetColonist("u"); },
        +[](SaveData& d) { d.GetSoldier("u"); }, +[](SaveData& d) { d.GetNPC("u"); },
        +[](SaveData& d) { d.GetInventory("u"); }})
    make(data);
  data.RemoveAll("u");
  // These five kinds describe the object in the scene and go with it.
  EXPECT_FALSE(data.HasSpawnedObject("u") || data.HasItem("u") || data.HasBuilding("u") ||
               data.HasZone("u") || data.HasCharacter("u"));
  EXPECT_TRUE(data.HasColonist("u") && data.HasSoldier("u") && data.HasNPC("u") &&
              data.HasInventory("u"));
  // Removal also leaves a mark, so the uid counts as removed even though colonist, soldier, NPC
  // and inventory records remain under it.
  EXPECT_TRUE(data.IsObjectRemoved("u"));
  EXPECT_TRUE(data.IsUIDKnown("u"));
  EXPECT_FALSE(data.IsUIDKnown("never"));

  // An entry alone is not enough: a stored 0 reads as not removed.
  data.removed_ids.Set("zero", 0);
  EXPECT_FALSE(data.IsObjectRemoved("zero"));
  data.RemoveObject("");
  data.HideObject("");
  // The two entries are u and zero; the empty id added none.
  EXPECT_TRUE(data.removed_ids.size() == 2 && data.hidden_ids.empty()) << "empty ids are ignored";
  data.HideObject("h");
  EXPECT_TRUE(data.IsObjectHidden("h"));
  data.ClearHiddenObject("h");
  EXPECT_FALSE(data.IsObjectHidden("h"));
}

TEST(SaveData, NeedValuesClampAndAddOnlyToKnownNeeds) {
  // The colony-wide values and a colonist's share one implementation; test both.
  SaveData data;
  auto& colonist = data.GetColonist("c");
  // A generic lambda, so the same checks compile for both record types although they are different
  // classes.
  auto check = [](auto& record) {
    // Adding to a need that was never set is dropped and creates no entry; only a set introduces a
    // need.
    record.AddAttributeValue(AttributeType::Happiness, 5);
    EXPECT_FALSE(record.HasAttribute(AttributeType::Happiness));
    record.SetAttributeValue(AttributeType::Happiness, -3, 100);
    EXPECT_EQ(record.GetAttributeValue(AttributeType::Happiness), 0);
    record.SetAttributeValue(AttributeType::Happiness, 150, 100);
    EXPECT_EQ(record.GetAttributeValue(AttributeType::Happiness), 100);
    record.SetAttributeValue(AttributeType::Happiness, 90);
    // With a maximum given, 90 + 30 = 120 is cut to 100.
    record.AddAttributeValue(AttributeType::Happiness, 30, 100);
    EXPECT_EQ(record.GetAttributeValue(AttributeType::Happiness), 100);
    // Without a maximum there is no lower bound either: 100 - 130 stays at -30.
    record.AddAttributeValue(AttributeType::Happiness, -130);
    EXPECT_EQ(record.GetAttributeValue(AttributeType::Happiness), -30) << "unclamped add";
  };
  check(data);
  check(colonist);
}

TEST(SaveData, ExperienceAndSwitchedOffWork) {
  Vessaro::SaveSoldierData soldier;
  // As with needs, adding experience to an unknown skill stores nothing.
  soldier.AddXP("archery", 1);
  EXPECT_FALSE(soldier.HasXP("archery"));
  soldier.SetXP("archery", 2.99f);
  EXPECT_EQ(soldier.GetXPI("archery"), 2);
  // Tells rounding down from cutting the fraction: -0.5 becomes -1, where a plain cast to int
  // would give 0.
  soldier.SetXP("archery", -0.5f);
  EXPECT_EQ(soldier.GetXPI("archery"), -1);
  // Work with no entry counts as enabled; the map records what was switched off.
  EXPECT_TRUE(soldier.IsActionEnabled("harvest"));
  soldier.SetActionEnabled("harvest", false);
  EXPECT_EQ(*soldier.disabled_actions.Find("harvest"), 1);
  EXPECT_FALSE(soldier.IsActionEnabled("harvest"));
  soldier.SetActionEnabled("harvest", true);
  EXPECT_TRUE(soldier.IsActionEnabled("harvest"));
}

// For tests that need the item and city definitions the save fixture provides, such as the cargo
// size of stone.
class SaveDataServices : public SaveTest {};

TEST_F(SaveDataServices, InventoriesDropEmptyEntriesAndCountCargo) {
  SaveData data;
  auto& stock = data.GetGlobalInventory();
  EXPECT_TRUE(data.HasInventory("_GLOBAL_"));
  stock.AddItem("wood", 3);
  // 3 - 5 is below zero, so the entry is dropped instead of keeping a negative count.
  stock.AddItem("wood", -5);
  EXPECT_FALSE(stock.items.Contains("wood"));
  stock.SetItem("wood", 4);
  stock.SetItem("stone", 2);
  stock.SetItem("bread", 0);
  EXPECT_FALSE(stock.items.Contains("bread"));
  EXPECT_EQ(stock.GetTotal(), 6);
  // Wood has no definition and counts 1 each, stone counts 3 each: 4 + 6 = 10.
  EXPECT_EQ(stock.GetTotalCargo(), 4 * 1 + 2 * 3) << "an item without definition counts 1";
  EXPECT_TRUE(stock.HasItem("stone", 2));
  // Applied in order: 2 - 2 empties the stone entry, the null item is skipped, and the last set
  // brings stone back with 1.
  std::vector<Vessaro::ItemSet> cost = {{&stone_, -2}, {nullptr, 5}, {&stone_, 1}};
  stock.AddItem(cost);
  stock.AddItem(nullptr);
  EXPECT_EQ(stock.GetQuantity("stone"), 1) << "sets without an item are skipped";
  EXPECT_FALSE(stock.HasItem("stone", 3));
  auto& army = data.GetGlobalBarrackInventory();
  army.AddItem("archer", 2);
  EXPECT_EQ(data.barrack_inventories.Find("_GLOBALBARRACK_")->GetQuantity("archer"), 2);
}

TEST_F(SaveDataServices, CountsFromAFileAtTheTopOfTheirRangeStopThereInsteadOfWrapping) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  Vessaro::InventoryData stock;
  // Written directly to the map, as a loaded file could fill it, so the sums below start at the
  // limit.
  stock.items.Set("wood", kMost);
  stock.items.Set("stone", kMost);
  stock.AddItem("wood", 10);
  EXPECT_EQ(stock.GetQuantity("wood"), kMost);
  // The true sum is twice the maximum, so the total must stop at the limit too and not only the
  // single entries.
  EXPECT_EQ(stock.GetTotal(), kMost);
  EXPECT_EQ(stock.GetTotalCargo(), kMost);
  // Maximum plus minimum is -1, which also shows that the earlier addition left the count exactly
  // at the maximum; a result below zero removes the entry.
  stock.AddItem("wood", std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(stock.items.Contains("wood"));
}

TEST_F(SaveDataServices, ACityStartsFromItsDefinitionAndAnUnknownOneFromZero) {
  SaveData data;
  auto& city = data.GetCity("baghdad");
  EXPECT_EQ(city.attack, 120);
  EXPECT_EQ(city.defence, 120);
  EXPECT_EQ(city.CityDailySpendingLimit, 8000);
  EXPECT_EQ(city.relationshipWithPlayer, 0);
  // The definition gives only the numbers. The owner stays absent, which differs from an empty
  // name.
  EXPECT_FALSE(city.owner.has_value());
  EXPECT_TRUE(city.allys.empty() && city.waring.empty());
  auto& unknown = data.GetCity("atlantis");
  EXPECT_EQ(unknown.attack, 0);
  // An id without a definition still gets a record, with zeros, and the call does not fail.
  EXPECT_EQ(unknown.defence, 0);
  EXPECT_EQ(unknown.CityDailySpendingLimit, 0);
}

TEST(SaveData, CustomValuesAndResearch) {
  SaveData data;
  // An empty key is ignored by all three setters.
  data.SetCustomInt("", 5);
  data.SetCustomFloat("", 5);
  data.SetCustomString("", "x");
  EXPECT_TRUE(data.unique_ints.empty() && data.unique_floats.empty() &&
              data.unique_strings.empty());
  EXPECT_EQ(data.GetCustomString("absent"), "");
  EXPECT_EQ(data.GetCustomInt("absent"), 0);
  // Each type has its own map, so one key can hold three values at once; RemoveAllCustom has to
  // clear all of them.
  data.SetCustomInt("k", 1);
  data.SetCustomFloat("k", 2);
  data.SetCustomString("k", "3");
  data.RemoveAllCustom("k");
  EXPECT_FALSE(data.HasCustomInt("k") || data.HasCustomFloat("k") || data.HasCustomString("k"));

  // 0.25 is exact in binary, so the sum can be compared for equality.
  data.AddTechProgress("iron", 0.25f);
  data.AddTechProgress("iron", 0.25f);
  EXPECT_EQ(data.GetTechProgress("iron"), 0.5f);
  // Progress by itself never marks a tech as completed here; CompleteTech does, and it sets the
  // level.
  EXPECT_FALSE(data.IsTechCompleted("iron"));
  data.CompleteTech("iron", 2);
  EXPECT_EQ(data.GetTechLevel("iron"), 2);
  EXPECT_TRUE(data.IsTechCompleted("iron"));
}

TEST(SaveData, SlotsOutOfRangeReadEmptyAndStoreNothing) {
  SaveData data;
  data.SetEquip(3, "sword");
  EXPECT_EQ(data.GetEquip(3)->equipId, "sword");
  // Setting no value empties the slot, which then reads as null, like a slot out of range.
  data.SetEquip(3, std::nullopt);
  EXPECT_EQ(data.GetEquip(3), nullptr);
  // With eleven slots numbered from 0, index 11 is the first one outside.
  data.SetEquip(11, "shield");
  EXPECT_EQ(data.GetEquip(11), nullptr);
  // Imitates a save with fewer slots. Until FixData has run, index 5 is out of range and the write
  // is lost.
  data.techRandom.resize(2);
  data.SetRandomTech(5, "iron");
  EXPECT_EQ(data.GetRandomTech(5), nullptr);
  data.FixData();
  EXPECT_EQ(data.techRandom.size(), 7u) << "a short array is padded with empty slots";
  data.SetRandomTech(5, "iron");
  EXPECT_EQ(data.GetRandomTech(5)->RandomTechId, "iron");
}

TEST(SaveEventData, BlankIdsAreIgnoredAndAbsentOnesReadTheirDefaults) {
  Vessaro::Events::SaveEventData events;
  // Blank covers whitespace as well as empty text: a space here and a tab below.
  events.SetTriggerCount(" ", 3);
  events.SetCustomInt("", 1);
  events.SetCustomString("\t", "x");
  EXPECT_TRUE(events.trigger_counts.empty() && events.custom_values_int.empty() &&
              events.custom_values_str.empty());
  // The default is the lowest finite float, so an event that never ran cannot be mistaken for one
  // that ran at time 0.
  EXPECT_EQ(events.GetLastInterval("never"), -3.4028235e38f);
  EXPECT_EQ(events.GetCustomString("never"), "");
  events.SetCustomFloat("roll", 0.5f);
  EXPECT_TRUE(events.HasCustomFloat("roll"));
  events.DeleteCustomFloat("roll");
  EXPECT_FALSE(events.HasCustomFloat("roll"));
}

TEST(SaveQuestData, StatusMovesOnlyAlongItsRules) {
  Vessaro::SaveQuestData quests;
  // Completing needs a started quest; otherwise the status stays 0.
  quests.CompleteQuest("q");
  EXPECT_EQ(quests.GetQuestStatus("q"), 0) << "never started";
  quests.StartQuest("q");
  EXPECT_TRUE(quests.IsQuestActive("q"));
  quests.CancelQuest("q");
  EXPECT_EQ(*quests.quests_status.Find("q"), 0) << "the entry stays, with 0";
  // A cancelled quest may be started again, unlike a failed one.
  quests.StartQuest("q");
  quests.FailQuest("q");
  EXPECT_TRUE(quests.IsQuestFailed("q"));
  quests.StartQuest("q");
  EXPECT_TRUE(quests.IsQuestFailed("q")) << "a failed quest does not start again";

  // Counters do not depend on the status: the quest has failed by now and still counts 3 + 3 = 6.
  quests.AddQuestProgress("q", "kills", 3);
  quests.AddQuestProgress("q", "kills", 3);
  EXPECT_EQ(quests.GetQuestProgress("q", "kills"), 6);
  // Progress is stored under the quest id and the counter's name joined by a hyphen.
  EXPECT_TRUE(quests.quests_progress.Contains("q-kills"));
  quests.SetQuestProgress("q", "kills", 4);
  EXPECT_FALSE(quests.IsQuestProgressCompleted("q", "kills", 5));
  EXPECT_FALSE(quests.IsQuestProgressCompleted("q", "missing", 5));
  // Reaching the goal exactly is enough: 5 of 5 is completed, 4 of 5 is not.
  quests.SetQuestProgress("q", "kills", 5);
  EXPECT_TRUE(quests.IsQuestProgressCompleted("q", "kills", 5));
}

// The Chinese story tells each quest under "<id>_zh": it is the same quest, so a game continued
// in the other language neither loses nor doubles what was done.
TEST(SaveQuestData, AQuestAndItsTranslatedTwinAreKeptAsOne) {
  // Progress arrives under both ids and adds up to 2 + 1 = 3, which can be read back through
  // either.
  Vessaro::SaveQuestData quests;
  quests.StartQuest("well_zh");
  quests.AddQuestProgress("well_zh", "dug", 2);
  quests.AddQuestProgress("well", "dug", 1);
  EXPECT_TRUE(quests.IsQuestActive("well"));
  EXPECT_EQ(quests.GetQuestProgress("well", "dug"), 3);
  EXPECT_EQ(quests.GetQuestProgress("well_zh", "dug"), 3);
  quests.CompleteQuest("well");
  EXPECT_TRUE(quests.IsQuestCompleted("well_zh"));
  // The entry is kept under the id without the suffix, although the quest was started with it.
  EXPECT_EQ(quests.quests_status.Keys(), std::vector<std::string>{"well"});
  // Only a trailing _zh with something in front of it is removed. The bare suffix stays as it is,
  // since cutting it would leave an empty id.
  for (const char* own : {"zh", "_zh", "wellzh", "well_en", "well_zh_2"})
    EXPECT_EQ(Vessaro::SaveQuestData::KeptId(own), own);
}

// An older save kept the two apart; its load folds them together, the furthest status and
// counter winning where a quest was played in both languages.
TEST(SaveQuestData, AnOlderSaveFoldsTheTwinsIntoOneQuest) {
  Vessaro::SaveQuestData quests;
  // The maps are filled directly because StartQuest and AddQuestProgress would already join the
  // twins.
  quests.quests_status.Set("only_zh", 2);
  quests.quests_status.Set("both", 1);
  quests.quests_status.Set("both_zh", 2);
  quests.quests_status.Set("settled", 3);
  quests.quests_status.Set("settled_zh", 1);
  quests.quests_progress.Set("both-built", 1);
  // In a progress key the suffix sits before the hyphen and not at the end, so the quest part has
  // to be folded separately from the counter's name.
  quests.quests_progress.Set("both_zh-built", 4);
  quests.quests_progress.Set("only_zh-built", 2);
  quests.quests_progress.Set("settled-built", 5);
  quests.quests_progress.Set("settled_zh-built", 3);
  quests.FixData();
  // Only the translated entry existed, so it is moved to the plain id with its value.
  EXPECT_EQ(quests.GetQuestStatus("only"), 2);
  EXPECT_EQ(quests.GetQuestStatus("both"), 2);
  // The higher status wins whichever twin holds it: 3 against 1 here, 1 against 2 for the quest
  // above.
  EXPECT_EQ(quests.GetQuestStatus("settled"), 3);
  // The larger counter is taken, not the sum: 4 from 1 and 4, and below 5 from 5 and 3.
  EXPECT_EQ(quests.GetQuestProgress("both", "built"), 4);
  EXPECT_EQ(quests.GetQuestProgress("only", "built"), 2);
  EXPECT_EQ(quests.GetQuestProgress("settled", "built"), 5);
  // Five entries in each map shrink to three, so no translated twin is left behind.
  EXPECT_EQ(quests.quests_status.size(), 3u);
  EXPECT_EQ(quests.quests_progress.size(), 3u);
}

}  // namespace
