#include <gtest/gtest.h>

#include <string>

#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "online/ads/app_info.h"

namespace {

/// Points the data folder at a fresh folder for the test and back afterwards.
struct AppInfoFixture : ::testing::Test {
  TempFolder folder;
  std::string previous = Engine::Storage::DataFolder();
  void SetUp() override { ASSERT_TRUE(Engine::Storage::SetDataFolder(folder.Path())); }
  void TearDown() override {
    if (!previous.empty()) Engine::Storage::SetDataFolder(previous);
  }
  void Write(const std::string& text) {
    ASSERT_TRUE(Engine::Storage::WriteAtomic(folder.File("appinfo.txt"), text));
  }
};

TEST_F(AppInfoFixture, WithNoFileTheBuiltInConfigurationApplies) {
  Quolly::AppInfo info = Quolly::Util::GetAppInfo();
  EXPECT_EQ(info.appId.size(), 5u);
  EXPECT_EQ(info.id.size(), 3u);
  EXPECT_TRUE(info.userId.empty());
  ASSERT_TRUE(info.slotIds);
  ASSERT_EQ(info.slotIds->size(), 5u);
  const int types[] = {2, 1, 4, 5, 7};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*info.slotIds)[i].adType, types[i]);
    EXPECT_EQ((*info.slotIds)[i].adSlotId.size(), 16u);
  }
}

TEST_F(AppInfoFixture, AFileOverridesAndMissingMembersKeepDefaults) {
  Write(R"({"data":{"appId":"55555","extra":1}})");
  Quolly::AppInfo info = Quolly::Util::GetAppInfo();
  EXPECT_EQ(info.appId, "55555");
  EXPECT_FALSE(info.slotIds);
  EXPECT_TRUE(info.userId.empty());
  EXPECT_FALSE(info.customDevice);
}

TEST_F(AppInfoFixture, AnUnusableFileFallsBackToTheBuiltInOne) {
  std::string built_in = Quolly::Util::GetAppInfo().appId;
  for (const char* text : {"not json", "[1,2]", R"({"msg":"no data"})", R"({"data":"x"})"}) {
    Write(text);
    EXPECT_EQ(Quolly::Util::GetAppInfo().appId, built_in) << text;
  }
}

TEST(AppInfoTargeting, ParsesGroupsAndLocations) {
  auto pairs = Quolly::Util::ParseCustomGroup("a-1,b,c-2-3");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], std::make_pair(std::string("a"), std::string("1")));

  auto location = Quolly::Util::ParseLocation("113.2,23.1");
  ASSERT_TRUE(location);
  EXPECT_DOUBLE_EQ(location->first, 113.2);
  EXPECT_DOUBLE_EQ(location->second, 23.1);
  EXPECT_FALSE(Quolly::Util::ParseLocation("east,23.1"));
}

}  // namespace
