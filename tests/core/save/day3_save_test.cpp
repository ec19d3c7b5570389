#include <gtest/gtest.h>

#include "core/save/save_data.h"
#include "core/save/save_services.h"
#include "core/save/save_system.h"

namespace {

using Vessaro::AttributeType;

// tests/data/day3.colony is the save of a game played to its third day by an earlier build (the
// play test CorePlay.WritesTheKeptSaveOfAPlayedGame writes it anew, on request only). Every later
// build must read it.
class Day3Save : public testing::Test {
 protected:
  void SetUp() override {
    Vessaro::SaveServices services;
    services.folder = VESSARO_TEST_DATA;
    Vessaro::SetSaveServices(services);
  }
  void TearDown() override { Vessaro::SetSaveServices({}); }
};

TEST_F(Day3Save, StillReads) {
  auto data = Vessaro::SaveSystem::LoadFile("day3");
  ASSERT_TRUE(data) << "see the log for the reason";
  data->FixData();
  EXPECT_EQ(data->filename, "day3");
  EXPECT_EQ(data->current_scene, "Bagdad");
  EXPECT_EQ(data->day, 3);
  EXPECT_LT(data->day_time, 2) << "saved just after midnight";
  EXPECT_FALSE(data->IsNewGame());
  EXPECT_TRUE(data->IsWorldGenerated());
  ASSERT_GE(data->colonists.size(), 10u);
  for (const auto& [uid, colonist] : data->colonists) {
    EXPECT_TRUE(colonist.nameEn && !colonist.nameEn->empty()) << uid;
    EXPECT_TRUE(colonist.HasAttribute(AttributeType::Hunger)) << uid;
  }
  EXPECT_FALSE(data->buildings.empty());
  // The wolves and the raid of those days left their dead marked for good.
  EXPECT_FALSE(data->removed_ids.empty());
  EXPECT_GT(data->GetGlobalInventory().GetTotal(), 0);
}

}  // namespace
