/*
 * Checks the conversion between SaveData and the bytes of a save, in both directions. Sample saves
 * are written, then read back as SaveData or opened as a raw graph to inspect class names and
 * member order. HandMade goes the other way: it assembles a graph object by object, so ReadSave
 * can be given files that WriteSave would not produce. Those tests separate what ReadSave does by
 * itself from what a later call to FixData repairs.
 */
#include "core/save/save_format.h"

#include <gtest/gtest.h>

#include "core/save/save_data.h"
#include "engine/storage/nrbf.h"
#include "sample_save.h"

namespace {

using Engine::Nrbf::Graph;
using Engine::Nrbf::Object;
using Engine::Nrbf::PrimitiveType;
using Engine::Nrbf::TypeSpec;
using Vessaro::AttributeType;
using Vessaro::SaveData;

// A view, not a copy: the text must outlive it. Passing a temporary string works only within the
// same full expression, as in the calls below.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A failed read is reported here but still returned as null, so the caller must assert the result
// before using it.
std::unique_ptr<SaveData> RoundTrip(const SaveData& data) {
  std::string error;
  auto read = Vessaro::ReadSave(Bytes(Vessaro::WriteSave(data)), &error);
  EXPECT_TRUE(read) << error;
  return read;
}

TEST(SaveFormat, EveryFieldSurvivesAWriteAndARead) {
  SaveData data = MakeSampleSave(20, 12, 60);
  auto read = RoundTrip(data);
  ASSERT_TRUE(read);
  // Writing what was read gives the same bytes, so nothing was lost or reordered.
  EXPECT_EQ(Vessaro::WriteSave(*read), Vessaro::WriteSave(data));
  // A few values by hand, so that a fault shared by writer and reader still shows.
  EXPECT_EQ(read->start_city_id, "baghdad");
  EXPECT_EQ(read->event_data.current_event, "") << "empty stays empty";
  EXPECT_FALSE(read->colonists.begin()->second.action.has_value() &&
               read->colonists.begin()->second.action != "");
  EXPECT_EQ(read->last_save.ticks, data.last_save.ticks);
  EXPECT_EQ(read->last_save.kind, Engine::Nrbf::DateTime::Kind::Local);
  EXPECT_EQ(read->GetColonist("C00000003x").GetAttributeValue(AttributeType::Thirst), 53);
  EXPECT_EQ(read->citys.Find("damascus")->waring, (std::vector<std::string>{"baghdad", "aleppo"}));
  EXPECT_EQ(read->GetEquip(10)->equipId, "arabian_horse");
  EXPECT_EQ(read->GetEquip(1), nullptr);
  // Looks at the keys only: slots 0 and 3 are present, with no entries made up for the gap between
  // them.
  EXPECT_EQ(read->tech_slots_unlocked.Keys(), (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(read->unique_ints.Keys(), data.unique_ints.Keys()) << "insertion order is kept";
}

TEST(SaveFormat, WritesTheClassesAndCollectionsAsTheRuntimeDoes) {
  SaveData data = MakeSampleSave(2, 1, 3);
  // Emptied before writing so that the same file also shows how a map without entries is stored,
  // which is checked further down.
  data.tech_progress.clear();
  std::string error;
  auto graph = Engine::Nrbf::Read(Bytes(Vessaro::WriteSave(data)), &error);
  ASSERT_TRUE(graph) << error;
  // The graph owns its objects; the raw pointers taken from it below are valid only while it
  // lives.
  const Object& root = *graph->root;
  EXPECT_EQ(root.class_name, "Vessaro.SaveData");
  EXPECT_EQ(root.library, Vessaro::kSaveLibrary);
  ASSERT_EQ(root.members.size(), 44u);
  EXPECT_EQ(root.members.front().name, "filename");
  EXPECT_EQ(root.members.back().name, "techRandom");
  EXPECT_EQ(root.Find("last_save")->type, TypeSpec::Primitive(PrimitiveType::DateTime));
  EXPECT_EQ(root.Find("event_data")->value.AsObject()->class_name, "Vessaro.Events.SaveEventData");
  EXPECT_TRUE(root.Find("camera_pos")->value.AsObject()->by_value);

  const Object* ints = root.Find("unique_ints")->value.AsObject();
  EXPECT_EQ(ints->class_name,
            "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
            "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, "
            "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
  // Collected in stored order, so the comparison covers the order of the members as well as their
  // presence.
  std::vector<std::string> names;
  for (const auto& member : ints->members) names.emplace_back(member.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
  const auto* pairs = ints->Find("KeyValuePairs")->value.AsArray();
  const Object* first = pairs->elements[0].AsObject();
  EXPECT_TRUE(first->class_name.starts_with("System.Collections.Generic.KeyValuePair`2[["));
  EXPECT_EQ(*first->Find("key")->value.AsString(), "GamePattern");

  const Object* needs = root.Find("attributes")->value.AsObject();
  const Object* key = needs->Find("KeyValuePairs")
                          ->value.AsArray()
                          ->elements[0]
                          .AsObject()
                          ->Find("key")
                          ->value.AsObject();
  EXPECT_EQ(key->class_name, "Vessaro.AttributeType");
  EXPECT_EQ(key->Find("value__")->value.AsPrimitive()->integer, 4);

  const Object* empty = root.Find("tech_progress")->value.AsObject();
  EXPECT_EQ(empty->Find("KeyValuePairs"), nullptr) << "an empty map has no pairs";
  EXPECT_EQ(empty->Find("HashSize")->value.AsPrimitive()->integer, 0);
  // Walks from the root to the first city's value and on to its list of allies, to check the order
  // of a list's members.
  const Object* list = root.Find("citys")
                           ->value.AsObject()
                           ->Find("KeyValuePairs")
                           ->value.AsArray()
                           ->elements[0]
                           .AsObject()
                           ->Find("value")
                           ->value.AsObject()
                           ->Find("allys")
                           ->value.AsObject();
  EXPECT_EQ(list->members[0].name, "_items");
  EXPECT_EQ(list->members[1].name, "_size");
  EXPECT_EQ(list->members[2].name, "_version");
}

/// Builds a save stream by hand, as an older or a hostile writer would.
struct HandMade {
  // Must be declared before root: members are initialised in declaration order, and root's
  // initialiser already calls graph.NewObject.
  Graph graph;
  Object* root;
  HandMade() : root(graph.NewObject("Vessaro.SaveData", Vessaro::kSaveLibrary)) {
    graph.root = root;
  }
  // Adds a map to the root under the given name, with nothing but its pairs: no version, comparer
  // or size. The type arguments in its class name are placeholders, yet the tests below expect
  // such maps to be read. A default Value as key or value stands for a null.
  Object* Map(std::string_view name, TypeSpec key, TypeSpec value,
              const std::vector<std::pair<Engine::Nrbf::Value, Engine::Nrbf::Value>>& entries) {
    Object* map = graph.NewObject("System.Collections.Generic.Dictionary`2[[x],[y]]");
    auto* pairs = graph.NewArray(TypeSpec::SystemClass("P"));
    for (const auto& [k, v] : entries) {
      Object* pair = graph.NewObject("P");
      // Marks the pair as embedded in the array, not as a separate object that other records refer
      // to.
      pair->by_value = true;
      pair->Add("key", key, k);
      pair->Add("value", value, v);
      pairs->elements.emplace_back(pair);
    }
    map->Add("KeyValuePairs", TypeSpec::SystemClass("P[]"), pairs);
    root->Add(name, TypeSpec::SystemClass(map->class_name), map);
    return map;
  }
  // Sends the graph through real bytes, so the test covers parsing as well as the conversion to
  // SaveData. On failure the result is null and the reason is in error.
  std::unique_ptr<SaveData> Read(std::string* error) {
    return Vessaro::ReadSave(Bytes(Engine::Nrbf::Write(graph)), error);
  }
};

TEST(SaveFormat, AnOlderFileReadsMissingFieldsAsZeroAndSkipsUnknownOnes) {
  HandMade file;
  file.root->Add("day", TypeSpec::Primitive(PrimitiveType::Int32),
                 Engine::Nrbf::Primitive::Int32(4));
  file.root->Add("retired_field", TypeSpec::String(), std::string_view("ignored"));
  Object* building = file.graph.NewObject("Vessaro.SaveConstructionData", Vessaro::kSaveLibrary);
  building->Add("id", TypeSpec::String(), std::string_view("house"));
  file.Map("buildings", TypeSpec::String(), TypeSpec::Class("Vessaro.SaveConstructionData", "L"),
           {{std::string_view("b1"), building}});
  std::string error;
  auto read = file.Read(&error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->day, 4);
  EXPECT_EQ(read->day_time, 0) << "missing numbers read as zero, not as a new game's values";
  EXPECT_FALSE(read->first_play);
  EXPECT_FALSE(read->current_scene.has_value()) << "missing texts read as absent";
  EXPECT_TRUE(read->item_equips.empty()) << "repaired only by FixData";
  // Reading leaves the missing slot arrays empty. FixData is what brings them to 11 and 7 entries,
  // so code that indexes slots has to run after it.
  read->FixData();
  EXPECT_EQ(read->item_equips.size(), 11u);
  EXPECT_EQ(read->techRandom.size(), 7u);
  ASSERT_TRUE(read->HasBuilding("b1"));
  EXPECT_EQ(read->GetBuilding("b1").id, "house");
  EXPECT_FALSE(read->GetBuilding("b1").built) << "a field the file lacks reads false";
}

// Damage inside a sound file must not cost the player the whole save: the read has to succeed,
// with the bad parts dropped or left at their defaults.
TEST(SaveFormat, DamagedContentIsRepairedOrDropped) {
  HandMade file;
  // Null and foreign records in maps, a map without pairs, short slot arrays, null sub-records.
  Object* foreign = file.graph.NewObject("Evil.Payload", "Evil");
  Object* good = file.graph.NewObject("Vessaro.SaveColonistData", Vessaro::kSaveLibrary);
  good->Add("nameEn", TypeSpec::String(), std::string_view("Ali"));
  // Of four entries only "good" may survive: the others have a null value, a record of another
  // class and a null key. The last one reuses the good record, so it must be dropped without
  // counting as a second use, or the file would be refused like the one in the next test.
  file.Map("colonists", TypeSpec::String(), TypeSpec::Object(),
           {{std::string_view("null"), {}},
            {std::string_view("foreign"), foreign},
            {std::string_view("good"), good},
            {{}, good}});
  Object* no_pairs = file.graph.NewObject("System.Collections.Generic.Dictionary`2[[a],[b]]");
  file.root->Add("inventories", TypeSpec::SystemClass(no_pairs->class_name), no_pairs);
  Object* city = file.graph.NewObject("Vessaro.SaveCityData", Vessaro::kSaveLibrary);
  city->Add("allys", TypeSpec::Object(), Engine::Nrbf::Value());
  file.Map("citys", TypeSpec::String(), TypeSpec::Object(), {{std::string_view("aleppo"), city}});
  auto* short_slots = file.graph.NewArray(TypeSpec::Class("Vessaro.SaveEquipItemData", "L"));
  // Two null slots where 11 are expected. FixData has to extend the array, and the added slots
  // must be null as well, which the check on slot 10 shows.
  short_slots->elements.resize(2);
  file.root->Add("item_equips", TypeSpec::Class("Vessaro.SaveEquipItemData[]", "L"), short_slots);
  // A null here and a foreign record in quest_data must both end up as empty defaults, so no
  // trigger counts exist and the status of an unknown quest is 0.
  file.root->Add("event_data", TypeSpec::Object(), Engine::Nrbf::Value());
  file.root->Add("quest_data", TypeSpec::Object(), foreign);

  std::string error;
  auto read = file.Read(&error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->colonists.Keys(), (std::vector<std::string>{"good"}));
  EXPECT_EQ(read->GetColonist("good").nameEn, "Ali");
  EXPECT_TRUE(read->inventories.empty());
  EXPECT_TRUE(read->citys.Find("aleppo")->allys.empty());
  read->FixData();
  EXPECT_EQ(read->item_equips.size(), 11u);
  EXPECT_EQ(read->GetEquip(10), nullptr);
  EXPECT_TRUE(read->event_data.trigger_counts.empty());
  EXPECT_EQ(read->quest_data.GetQuestStatus("any"), 0);
}

// The counterpart to the repairs above: a wrong root class, a shared record or a cut-off stream
// rejects the file as a whole, and ReadSave returns null.
TEST(SaveFormat, RefusesFilesThatAreNotSoundSaves) {
  std::string error;
  {
    Graph graph;
    // A class the save does use, but not as its root, so the refusal depends on the root's class
    // and not on an unknown name.
    graph.root = graph.NewObject("Vessaro.SaveColonistData", Vessaro::kSaveLibrary);
    EXPECT_FALSE(Vessaro::ReadSave(Bytes(Engine::Nrbf::Write(graph)), &error));
    EXPECT_NE(error.find("not a save"), std::string::npos) << error;
  }
  {
    // One record referenced from many entries would make a small file expand.
    HandMade file;
    Object* shared = file.graph.NewObject("Vessaro.SaveColonistData", Vessaro::kSaveLibrary);
    file.Map("colonists", TypeSpec::String(), TypeSpec::Object(),
             {{std::string_view("a"), shared}, {std::string_view("b"), shared}});
    EXPECT_FALSE(file.Read(&error));
    EXPECT_NE(error.find("referenced twice"), std::string::npos) << error;
  }
  std::string bytes = Vessaro::WriteSave(MakeSampleSave(3, 3, 9));
  // Tries prefixes of 0, 11, 22 and so on bytes, so the cut falls at many different points within
  // records. The condition keeps each prefix shorter than the full save, which would be read
  // successfully.
  for (std::size_t length = 0; length < bytes.size(); length += 11) {
    EXPECT_FALSE(Vessaro::ReadSave(Bytes(bytes.substr(0, length)), &error)) << length;
  }
}

}  // namespace
