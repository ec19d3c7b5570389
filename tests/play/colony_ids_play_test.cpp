/*
 * Plays real scenes through PlayDriver to check that building and shop state survives a save and
 * load. One check runs once per listed scene and needs a non-empty UID on every registered
 * building. The other two change the running game, save to the slot "ids", load it back and look
 * the state up again by name. Frames are stepped after each change so the game can act on it
 * before the next check.
 */
#include <gtest/gtest.h>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "play_driver.h"
#include "units/combat/destructible.h"
#include "world/buildings/construction.h"

namespace Vessaro::Play {
namespace {

// A building the game can change must have an id to be saved under: without one, one that fell
// stands again after a load.
class ColonyIds : public testing::TestWithParam<const char*> {};

TEST_P(ColonyIds, EveryBuildingHasAnIdToBeSavedUnder) {
  PlayDriver play({.scene = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(3);
  // With no buildings the loop below would pass without checking anything.
  ASSERT_FALSE(Construction::GetAll().Empty());
  for (Construction* building : Construction::GetAll().Snapshot())
    EXPECT_FALSE(building->UID().empty()) << building->object().name() << " has no id";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ColonyIds, testing::Values("Bagdad", "Damascus"));

TEST(ColonyIds, TheBazaarThatFellStaysDownAfterALoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(3);
  Engine::SceneObject* bazaar = play.Find("Bazzar");
  ASSERT_NE(bazaar, nullptr);
  ASSERT_NE(bazaar->GetComponent<Destructible>(), nullptr);
  bazaar->GetComponent<Destructible>()->Kill(false);
  play.Seconds(5);
  // The bazaar must be gone before the save, or the last check would say nothing about the load.
  ASSERT_EQ(play.Find("Bazzar"), nullptr);
  ASSERT_TRUE(TheGame::Get()->Save("ids"));
  ASSERT_TRUE(TheGame::Load("ids"));
  play.Frames(3);
  EXPECT_EQ(play.Find("Bazzar"), nullptr) << "the bazaar stands again after the load";
}

// A load is not a new day: the bazaar keeps the stock it restocked that morning.
TEST(ColonyIds, TheBazaarKeepsItsStockAcrossALoad) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(3);
  SaveData::Get()->day = 3;
  play.Frames(3);
  const InventoryData* shop = SaveData::Get()->inventories.Find("bazzar");
  ASSERT_NE(shop, nullptr);
  // Held by value as the baseline, since shop is looked up afresh after the load.
  const auto before = shop->items;
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(TheGame::Get()->Save("ids"));
  ASSERT_TRUE(TheGame::Load("ids"));
  play.Frames(3);
  shop = SaveData::Get()->inventories.Find("bazzar");
  ASSERT_NE(shop, nullptr);
  std::string lost;
  // Collects ids that are missing or whose count differs: 5 before and 4 now adds the id, as would
  // 6.
  for (const auto& [id, count] : before) {
    const std::int32_t* now = shop->items.Find(id);
    if (!now || *now != count) lost += " " + id;
  }
  EXPECT_EQ(lost, "") << "the bazaar restocked on the load";
  // The loop only walks the old ids, so an added item shows up only here.
  EXPECT_EQ(shop->items.size(), before.size());
}

}  // namespace
}  // namespace Vessaro::Play
