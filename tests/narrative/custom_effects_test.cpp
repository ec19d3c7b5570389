/*
 * Checks the custom effects and the custom condition used around raids by calling DoEffect and
 * IsMet directly, with no event running. Gathering switches zones off and keeps their worker
 * numbers in the save under each zone's uid; assigning reads those numbers back and removes them.
 * The colony's save is therefore the state the two effects share, and they must run in that order.
 * Saving goes to a temporary folder, so the tests can look at real files.
 */
#include "narrative/custom/custom_events.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/definitions/custom_datas.h"
#include "core/ids/unique_id.h"
#include "core/save/save_services.h"
#include "core/save/save_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "story_fixture.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro::Events {
namespace {

/// Harvest zones of a colony whose game is saved in a folder of its own.
class RaidTest : public StoryTest {
 protected:
  void SetUp() override {
    preferences = std::make_unique<Engine::Preferences>(folder.File("preferences.json"));
    // Set before the base fixture and the new game, so that whatever they save or load goes to
    // this folder.
    SetSaveServices({folder.Path(), preferences.get()});
    StoryTest::SetUp();
    save = SaveData::NewGame("caravan");
    gather.custom_effect_type = CustomEffectType::GatherColonists;
    assign.custom_effect_type = CustomEffectType::AssignColonists;
    snapshot.custom_effect_type = CustomEffectType::GatherColonistsDelay;
  }
  void TearDown() override {
    StoryTest::TearDown();
    SaveData::Unload();
    // Comes last because the services hold a raw pointer to preferences, which is destroyed with
    // the fixture; tearing down and unloading still run with the services in place.
    SetSaveServices({});
  }
  Zone* AddZone(const std::string& uid, int workers) {
    Engine::SceneObject* object = world.CreateObject("Zone " + uid);
    object->SetActive(false);
    object->AddComponent<UniqueID>()->uid = uid;
    auto* workable = object->AddComponent<Workable>();
    workable->workers_max = 5;
    workable->workers = workers;
    Zone* zone = object->AddComponent<Zone>();
    object->SetActive(true);
    Frame();
    // Set again after the first frame, so the test starts from this number whatever activation did
    // to it.
    workable->workers = workers;
    return zone;
  }

  TempFolder folder;
  std::unique_ptr<Engine::Preferences> preferences;
  EventsCustomEffects gather, assign, snapshot;
};

TEST_F(RaidTest, GatheringEmptiesZonesAndAssigningRestoresThemEvenWithoutACopyOfTheColony) {
  Zone* fields = AddZone("fields0001a", 3);
  Zone* grove = AddZone("grove00001b", 2);
  gather.DoEffect();
  EXPECT_FALSE(fields->object().activeSelf());
  EXPECT_EQ(fields->workable->workers, 0);
  EXPECT_EQ(save->GetCustomInt("fields0001a"), 3);
  EXPECT_EQ(save->GetCustomInt("grove00001b"), 2);

  // The raid starts again after a load and gathers once more: the kept quotas stay.
  gather.DoEffect();
  // The zone has 0 workers by now, so storing its number a second time would replace the 3 with 0.
  EXPECT_EQ(save->GetCustomInt("fields0001a"), 3);

  // Makes sure there is no copy of the colony to read from: the numbers in the save must be
  // enough.
  ASSERT_FALSE(SaveSystem::DoesFileExist(CustomDatas::EVENT_EFFECT_SAVE));
  assign.DoEffect();
  EXPECT_TRUE(fields->object().activeSelf());
  EXPECT_EQ(fields->workable->workers, 3);
  EXPECT_EQ(grove->workable->workers, 2);
  EXPECT_FALSE(save->HasCustomInt("fields0001a"));
}

TEST_F(RaidTest, TheCopyBeforeARaidLeavesTheGamesNameAndLastSaveAlone) {
  // Gives the game a name and a last save first, so there is something the snapshot could wrongly
  // replace.
  ASSERT_TRUE(SaveData::Save("caravan"));
  snapshot.DoEffect();
  EXPECT_TRUE(SaveSystem::DoesFileExist(CustomDatas::EVENT_EFFECT_SAVE));
  EXPECT_EQ(SaveData::Get()->filename.value_or(""), "caravan");
  EXPECT_EQ(SaveSystem::GetLastSave(), "caravan");
}

TEST_F(RaidTest, EnvironmentChanceHoldsAlwaysWhenRuinedAndNeverWhenSound) {
  EventsCustomConditions disaster;
  disaster.custom_condition_type = CustomConditionType::EnviromentValuePositiveProbability;
  save->SetCustomInt(CustomDatas::ENVIRONMENT_VALUE, 0);
  // The answer comes from chance, so one call proves little; fifty in a row must agree at each
  // end.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(disaster.IsMet());
  save->SetCustomInt(CustomDatas::ENVIRONMENT_VALUE, 25);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(disaster.IsMet());
}

}  // namespace
}  // namespace Vessaro::Events
