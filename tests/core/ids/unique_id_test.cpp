/*
 * Exercises how an object's id ties it to the save, from drawing ids to the values, registry
 * entries and hidden state kept under them. Values pass through the component into the current
 * SaveData under a key built from id and tag, so a test can write on one side and check on the
 * other. The registry takes an id when its component wakes, which makes the order of setting the
 * id and waking the object matter. Tests that compare drawn ids seed the shared random source
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/ids/unique_id.h"
#include "core/save/save_fixture.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"

namespace Vessaro {
namespace {

class UniqueIDTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    SaveData::NewGame("ids");
  }

  /// A placed object: its id is set before it wakes, as a scene file sets it.
  UniqueID* Place(const std::string& name, const std::string& uid) {
    Engine::SceneObject* object = world_.CreateObject(name);
    // Inactive while the component is added, so that waking waits until the id is in place.
    object->SetActive(false);
    auto* id = object->AddComponent<UniqueID>();
    id->uid = uid;
    object->SetActive(true);
    return id;
  }

  Engine::World world_;
};

TEST_F(UniqueIDTest, ValuesLiveInTheSaveUnderIdAndTag) {
  UniqueID* well = Place("Well", "W1");
  EXPECT_EQ(well->GetSubUID("workers"), "W1_workers");
  well->SetInt("workers", 3);
  well->SetFloat("progress", 0.5f);
  well->SetString("owner", "kin");
  EXPECT_EQ(SaveData::Get()->GetCustomInt("W1_workers"), 3);
  EXPECT_EQ(well->GetInt("workers"), 3);
  EXPECT_FLOAT_EQ(well->GetFloat("progress"), 0.5f);
  EXPECT_EQ(well->GetString("owner"), "kin");
  EXPECT_TRUE(well->HasInt("workers"));
  // Each value type has its own store: the int under this tag does not count as a float.
  EXPECT_FALSE(well->HasFloat("workers"));

  well->RemoveSubUID("progress");
  EXPECT_FALSE(well->HasFloat("progress"));

  // The id's cache is what RemoveAllSubUIDs removes: a fresh component knows no tags yet.
  SaveData::Get()->SetCustomInt("W1_old", 7);
  UniqueID* again = Place("Again", "W1");
  again->RemoveAllSubUIDs();
  EXPECT_EQ(SaveData::Get()->GetCustomInt("W1_workers"), 3);
  well->RemoveAllSubUIDs();
  EXPECT_FALSE(SaveData::Get()->HasCustomInt("W1_workers"));
  EXPECT_FALSE(SaveData::Get()->HasCustomString("W1_owner"));
  // This key was written straight to the save, so the cache of `well` never held it and it
  // survives.
  EXPECT_EQ(SaveData::Get()->GetCustomInt("W1_old"), 7);

  // Without an id nothing is stored and defaults are read.
  UniqueID* loose = Place("Loose", "");
  loose->SetInt("workers", 3);
  EXPECT_EQ(loose->GetInt("workers"), 0);
  EXPECT_EQ(loose->GetSubUID("workers"), "");
  EXPECT_FALSE(SaveData::Get()->HasCustomInt(""));
}

TEST_F(UniqueIDTest, RegistryHoldsPlacedIdsOnly) {
  UniqueID* gate = Place("Gate", "G1");
  EXPECT_EQ(UniqueID::GetByID("G1"), &gate->object());
  // SetUID moves the registry entry along with the id, unlike a plain write to the field.
  gate->SetUID("G2");
  EXPECT_FALSE(UniqueID::HasID("G1"));
  EXPECT_TRUE(UniqueID::HasID("G2"));

  // A run-time object takes its id after it woke, straight into the field.
  UniqueID* made = Place("Made", "");
  made->uid = UniqueID::GenerateRuntimeUID();
  EXPECT_FALSE(UniqueID::HasID(made->uid));

  gate->object().DestroyImmediate();
  EXPECT_FALSE(UniqueID::HasID("G2"));
  EXPECT_EQ(UniqueID::GetByID("G2"), nullptr);
}

TEST_F(UniqueIDTest, GeneratedIdsHaveElevenToSixteenCharactersOfTheAlphabet) {
  std::set<char> seen;
  std::set<std::size_t> lengths;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is exclusive, so lengths run from 11 to 16. At an average of 13.5, 2000 ids
    // give about 27,000 characters, enough for both end lengths and all 62 characters to turn up.
    std::string id = UniqueID::GenerateUniqueID(11, 17);
    lengths.insert(id.size());
    for (char c : id) {
      ASSERT_NE(UniqueID::kAlphabet.find(c), std::string_view::npos) << id;
      seen.insert(c);
    }
  }
  EXPECT_EQ(*lengths.begin(), 11u);
  EXPECT_EQ(*lengths.rbegin(), 16u);
  EXPECT_EQ(seen.size(), 62u);
}

TEST_F(UniqueIDTest, RunTimeIdsNeverRepeatOneTheSaveKnowsAfterAReseed) {
  // Every scene start reseeds the shared source the same way, so a plain draw repeats.
  Engine::Random::Shared().Seed(42);
  std::string first = UniqueID::GenerateRuntimeUID();
  // Asking for the building creates its record, which is how the save comes to know the id.
  SaveData::Get()->GetBuilding(first).scene = "Bagdad";
  Engine::Random::Shared().Seed(42);
  // Proves that the reseed alone would repeat the id; otherwise the checks below could pass by
  // luck.
  EXPECT_EQ(UniqueID::GenerateUniqueID(11, 17), first);

  Engine::Random::Shared().Seed(42);
  std::string second = UniqueID::GenerateRuntimeUID();
  EXPECT_NE(second, first);
  SaveData::Get()->RemoveObject(second);  // a removed object's id stays taken too
  Engine::Random::Shared().Seed(42);
  std::string third = UniqueID::GenerateRuntimeUID();
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST_F(UniqueIDTest, GenerateAllKeepsTheFirstHolderAndDrawsFromTheSeed) {
  auto make = [&](const char* name, const char* prefix, const char* uid) {
    Engine::SceneObject* object = world_.CreateObject(name);
    auto* id = object->AddComponent<UniqueID>();
    id->uid_prefix = prefix;
    id->uid = uid;
    return id;
  };
  // The list covers a first holder, a duplicate, an empty id and a null entry, which must be
  // skipped.
  std::vector<UniqueID*> ids = {make("a", "tree_", "A"), make("b", "tree_", "A"),
                                make("c", "rock_", ""), nullptr};
  Engine::Random::Shared().Seed(7);
  UniqueID::GenerateAll(ids);
  EXPECT_EQ(ids[0]->uid, "A");
  EXPECT_TRUE(ids[1]->uid.starts_with("tree_"));
  EXPECT_TRUE(ids[2]->uid.starts_with("rock_"));
  EXPECT_NE(ids[1]->uid, ids[2]->uid);
  // Five characters of prefix plus at least eleven drawn ones.
  EXPECT_GE(ids[2]->uid.size(), 5u + 11u);

  // The same seed gives the same world.
  std::vector<std::string> drawn = {ids[1]->uid, ids[2]->uid};
  UniqueID::ClearAll(ids);
  EXPECT_EQ(ids[0]->uid, "");
  // Restores the starting ids, as the same seed gives the same result only if the same entries
  // need a draw in the same order.
  ids[0]->uid = ids[1]->uid = "A";
  Engine::Random::Shared().Seed(7);
  UniqueID::GenerateAll(ids);
  EXPECT_EQ(ids[1]->uid, drawn[0]);
  EXPECT_EQ(ids[2]->uid, drawn[1]);
}

TEST_F(UniqueIDTest, AHiddenObjectStaysHiddenAfterSavingAndLoading) {
  UniqueID* cart = Place("Cart", "C1");
  cart->Hide();
  EXPECT_FALSE(cart->object().activeSelf());
  ASSERT_TRUE(SaveData::Save("ids"));
  // Dropping the data in memory means the hidden state below can only come from the written save.
  SaveData::Unload();
  ASSERT_TRUE(SaveData::Load("ids"));

  Engine::World next;
  Engine::SceneObject* object = next.CreateObject("Cart");
  object->AddComponent<UniqueID>()->uid = "C1";  // set before its first frame, as a scene sets it
  next.Step(0.016f);
  EXPECT_FALSE(object->activeSelf());
  object->GetComponent<UniqueID>()->Show();
  EXPECT_TRUE(object->activeSelf());
  // Show also clears the record in the save, not just the object's active flag.
  EXPECT_FALSE(SaveData::Get()->IsObjectHidden("C1"));
}

TEST_F(UniqueIDTest, APlacedObjectWithoutIdIsReportedAtStart) {
  Engine::Log::Capture log;
  Place("Well", "");
  world_.Step(0.016f);
  EXPECT_TRUE(
      log.Contains("UID is empty on Well. Make sure to generate UIDs with Vessaro->Generate UID"));
}

}  // namespace
}  // namespace Vessaro
