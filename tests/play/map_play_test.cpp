/*
 * Plays one new colony through the driver, from the opening dialogue to the map panel, and checks
 * what the clicks change in the panel, the city relationship and the stock. The steps build on
 * each other: the opening must be cleared before the map is used, and Kufa must be chosen before
 * its gift can be given.
 */
#include <gtest/gtest.h>

#include "campaign/army/army_manager.h"
#include "campaign/map/map_manager.h"
#include "campaign/map/map_panel.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/save/save_data.h"
#include "engine/widgets/text_field.h"
#include "play_driver.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

// A new colony of Baghdad, begun in its own scene: the map knows it as home.
TEST(MapPlay, BaghdadIsHomeAndKufaItsTributaryWhoseFavourAGiftWins) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  // The steward's opening words come first, then the offer of a guided start, declined.
  while (play.Find("DialoguePanel/Ok")) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.5f);
  }
  if (play.Find("NoviceGuide/TipPanel/Skip")) {
    play.Click("NoviceGuide/TipPanel/Skip");
    play.Seconds(0.5f);
  }
  ASSERT_NE(ArmyManager::originCity, nullptr);
  EXPECT_EQ(ArmyManager::originCity->id, "bagdad");
  // Comparing with a filled optional makes an unset start city fail the check instead of being
  // dereferenced.
  EXPECT_EQ(SaveData::Get()->start_city_id, std::optional<std::string>("bagdad"));

  ASSERT_NE(MapPanel::Get(), nullptr);
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/bagdad"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("MapPanel/Frame/Desc"), nullptr) << "the home city cannot be chosen";

  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/kufa"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Owner"), "Baghdad");
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Defence"), "45");
  // Trade is absent before the gift; the last check finds it once the relationship stands at 30.
  EXPECT_EQ(play.Find("MapPanel/Frame/Desc/Actions/Trade"), nullptr);

  const ItemData* incense = ItemData::Get("incense");
  ASSERT_TRUE(incense);
  // Counted before giving, so the later check holds for any starting stock of two or more: 5 held
  // would leave 3.
  const int held = Inventory::GetGlobal()->CountItem(incense);
  ASSERT_GE(held, 2) << "the caravan carries incense for a first gift";
  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Gift"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/GiftItems/Gift1"));
  play.Seconds(0.5f);
  // The count is set straight into the field, without key events, and has to be there before
  // Confirm is clicked.
  play.Find("MapPanel/Gift/Box/Count")->GetComponent<Engine::TextField>()->SetText("2");
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Confirm"));
  play.Seconds(0.5f);
  EXPECT_EQ(MapManager::GetCityRelationship(CityData::Get("kufa")), 30);
  EXPECT_EQ(Inventory::GetGlobal()->CountItem(incense), held - 2);
  EXPECT_NE(play.Find("MapPanel/Frame/Desc/Actions/Trade"), nullptr);
}

}  // namespace
}  // namespace Vessaro::Play
