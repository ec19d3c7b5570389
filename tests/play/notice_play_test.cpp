/*
 * Plays one colony through a PlayDriver and checks that a finished building, a completed
 * technology and a shrinking stock each show up as a row of the message feed. The events are
 * caused directly on the game objects, then half a second of frames is played before the labels
 * are read. The steps share one running game, so their order matters: the feed is opened first
 * because only active rows are collected, and each check of the front row relies on its own event
 * being the latest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "play_driver.h"
#include "ui/hud/message_panel.h"
#include "units/colonists/colonist.h"
#include "units/needs/colonist_attribute.h"
#include "world/buildings/construction.h"
#include "world/housing/house.h"
#include "world/inventory/inventory.h"
#include "world/research/tech_manager.h"
#include "world/workshops/workable.h"

namespace Vessaro::Play {
namespace {

/// The feed's rows on screen, newest first.
std::vector<std::string> FeedRows() {
  std::vector<std::string> rows;
  MessagePanel* feed = MessagePanel::Get();
  if (!feed) return rows;
  // Empty slots and rows hidden by themselves or by a parent are skipped; the order of
  // message_lines is kept.
  for (const auto& line : feed->message_lines) {
    if (line && line->object().activeInHierarchy()) rows.push_back(line->message->text());
  }
  return rows;
}

// A finished house, a finished research and a stock running low each reach the feed.
TEST(NoticePlay, TheFeedTellsOfABuildingAResearchAndAStockRunningLow) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(play.Click("Toggle")) << "the player opens the feed";
  play.Seconds(0.5f);
  ASSERT_TRUE(MessagePanel::Get() && MessagePanel::Get()->IsVisible());

  const int cap = House::CountMaxPopulation();
  Construction* house =
      Construction::Create(ConstructionData::Get("house"), glm::vec3(-10, 3.4f, 12));
  ASSERT_TRUE(house);
  house->OnPlaced();
  house->FinishProgress();
  play.Seconds(0.5f);
  EXPECT_EQ(House::CountMaxPopulation(), cap + 4) << "a house of four adds four to the cap";
  ASSERT_FALSE(FeedRows().empty());
  EXPECT_EQ(FeedRows().front(), "House successfully built !");

  TechData* basic = nullptr;
  for (TechData* tech : TechData::GetAll()) {
    // The first match wins, though the loop runs on; the test for empty groups must come before
    // front().
    if (!basic && !tech->groups.empty() && tech->groups.front()->id == "tech_basic") basic = tech;
  }
  ASSERT_TRUE(basic);
  ASSERT_GT(Colonist::GetAll().Count(), 0u);
  ColonistAttribute* needs = Colonist::GetAll().At(0)->GetAttributes();
  ASSERT_TRUE(needs);
  // Set to a known 50 and checked before another frame runs, so the gain reads exactly: 50 + 6 =
  // 56.
  needs->SetAttribute(AttributeType::Happiness, 50);
  TechManager::Get()->CompleteTech(basic);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Happiness), 56)
      << "a basic technology cheers every colonist by 6";
  play.Seconds(0.5f);
  EXPECT_EQ(FeedRows().front(), basic->GetTitle() + " successfully developed !");

  // An advanced one cheers by 9; the statistics pay 900 gold, and only the first time.
  TechData* statistic = TechData::Get("tech_mathematical_statistic");
  ASSERT_TRUE(statistic);
  const ItemData* gold = ItemData::Get("gold");
  const int gold_before = Inventory::GetGlobal()->CountItem(gold);
  needs->SetAttribute(AttributeType::Happiness, 50);
  TechManager::Get()->CompleteTech(statistic);
  // The second completion must change nothing: happiness ends at 59, not 68, and the gold grows by
  // 900, not 1800.
  TechManager::Get()->CompleteTech(statistic);
  EXPECT_FLOAT_EQ(needs->GetAttributeValue(AttributeType::Happiness), 59);
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(gold), gold_before + 900);
  play.Seconds(0.5f);
  EXPECT_EQ(FeedRows().front(), statistic->GetTitle() + " successfully developed !");

  // From day 2 a watched group that has run low, but not out, is announced.
  Inventory* stock = Inventory::GetGlobal();
  ASSERT_FALSE(stock->event_groups_low_threshold.empty()) << "the colony watches its stores";
  // The wood: the soldiers' upkeep of the new day may eat up the food before it is counted.
  const GroupSet watched = stock->event_groups_low_threshold.back();
  // Takes out whatever the colony holds of the group, so the single piece added below is low but
  // not zero.
  for (const ItemSet& held : stock->GetItems(watched.group))
    stock->AddItem(held.item, -held.quantity);
  const ItemData* member = nullptr;
  for (ItemData* item : ItemData::GetAll()) {
    if (!member && item->HasGroup(watched.group)) member = item;
  }
  ASSERT_TRUE(member);
  stock->AddItem(member, 1);
  SaveData::Get()->day = 2;
  play.Seconds(0.5f);
  // The whole feed is searched, since the new day may put other rows in front. One variable holds
  // it because FeedRows() builds a new vector on each call, and both iterators must come from the
  // same one.
  const std::vector<std::string> rows = FeedRows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), watched.group->GetTitle() + " is almost depleted!"),
            rows.end());
}

}  // namespace
}  // namespace Vessaro::Play
