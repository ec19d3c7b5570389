#include <gtest/gtest.h>

#include <cstdlib>

#include "core/save/save_data.h"
#include "core/save/save_format.h"
#include "core/save/save_services.h"
#include "core/save/save_system.h"
#include "engine/storage/files.h"
#include "sample_save.h"

namespace {

using Vessaro::AttributeType;

// tests/data/day3.colony is a save written by an earlier build. Every later build must read it.
// VESSARO_WRITE_FIXTURES=1 writes it anew from the sample record, for when the file is replaced
// on purpose.
class Day3Save : public testing::Test {
 protected:
  void SetUp() override {
    Vessaro::SaveServices services;
    services.folder = VESSARO_TEST_DATA;
    Vessaro::SetSaveServices(services);
  }
  void TearDown() override { Vessaro::SetSaveServices({}); }
};

TEST_F(Day3Save, IsWrittenOnRequest) {
  if (!std::getenv("VESSARO_WRITE_FIXTURES")) GTEST_SKIP() << "set VESSARO_WRITE_FIXTURES=1";
  ASSERT_TRUE(Vessaro::SaveSystem::SaveFile("day3", MakeSampleSave(40, 25, 120)));
}

TEST_F(Day3Save, StillReads) {
  auto data = Vessaro::SaveSystem::LoadFile("day3");
  ASSERT_TRUE(data) << "see the log for the reason";
  data->FixData();
  EXPECT_EQ(data->filename, "day3");
  EXPECT_EQ(data->current_scene, "Baghdad");
  EXPECT_EQ(data->day, 3);
  EXPECT_FALSE(data->IsNewGame());
  EXPECT_EQ(data->colonists.size(), 40u);
  EXPECT_EQ(data->buildings.size(), 25u);
  EXPECT_EQ(data->GetColonist("C00000005x").nameEn, "Ali 5");
  EXPECT_EQ(data->GetColonist("C00000005x").GetAttributeValue(AttributeType::Hunger), 55);
  EXPECT_FALSE(data->GetBuilding("B000009").built);
  EXPECT_EQ(data->GetBuilding("B000007").upgraded_from, "tent");
  EXPECT_EQ(data->GetGlobalInventory().GetQuantity("dinar"), 1320);
  EXPECT_EQ(data->GetCustomInt("environment_init_water_sum"), 1500);
  EXPECT_EQ(data->GetCustomString("happy_circle_open"), "true");
  EXPECT_EQ(data->event_data.GetTriggerCount("caravan_arrives"), 2);
  EXPECT_TRUE(data->quest_data.IsQuestActive("first_harvest"));
  EXPECT_EQ(data->citys.Find("damascus")->relationshipWithPlayer, -20);
  EXPECT_EQ(data->GetEquip(0)->equipId, "iron_sword");
  EXPECT_EQ(data->GetRandomTech(6)->RandomTechId, "masonry");
  EXPECT_TRUE(data->IsObjectRemoved("tree_004"));
  EXPECT_TRUE(data->IsObjectHidden("ruin_001"));
}

}  // namespace
