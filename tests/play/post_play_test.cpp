/*
 * Checks two buildings that the player works through the info panel: the bazaar and the pioneer
 * flag. Each test selects its building in code, clicks the panel's button as a player would, and
 * then reads the result from the game objects. The bazaar test goes on to step through a week by
 * writing the day into the save data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/label.h"
#include "play_driver.h"
#include "ui/bazaar/exchange_panel.h"
#include "ui/hud/message_panel.h"
#include "world/buildings/construction.h"
#include "world/housing/pioneer_flag.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/objects/world_links.h"
#include "world/selection/selectable.h"
#include "world/trade/trade_building.h"

namespace Vessaro::Play {
namespace {

// Buildings without data are passed over; the first with this id is returned, or null when there
// is none.
Construction* BuildingOf(std::string_view id) {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id) return building;
  }
  return nullptr;
}

// The bazaar stops the clock while it is open, trades at its prices and has new goods next day.
TEST(PostPlay, TheBazaarStopsTheClockTradesAtItsPricesAndRestocksTheNextDay) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* bazaar = BuildingOf("bazzar");
  ASSERT_TRUE(bazaar);
  bazaar->GetSelectable()->Select();
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("InfoPanel/Trade"));
  play.Seconds(0.5f);
  ASSERT_TRUE(ExchangePanel::IsAnyVisible());
  EXPECT_TRUE(TheGame::Get()->IsPaused()) << "the clock stands while the player bargains";

  const Exchange* post = bazaar->GetComponent<Exchange>();
  const ItemData* salt = ItemData::Get("salt");  // costs 5
  EXPECT_EQ(post->GetBuyCost(salt), 5);
  EXPECT_EQ(post->GetSellCost(salt), 2);
  EXPECT_EQ(post->GetSellCost(ItemData::Get("olive_oil")), 18) << "a luxury of the city: 3 x 6";
  // The panel has to close before the days are stepped through, because the clock stands while it
  // is open.
  ASSERT_TRUE(play.Click("ExchangePanel/Close"));
  play.Seconds(0.5f);
  EXPECT_FALSE(TheGame::Get()->IsPaused());

  Inventory* stall = bazaar->GetComponent<Inventory>();
  bool herbs_seen = false;
  // Seven market days, 2 to 8. Two frames after each change let the game notice the new day before
  // the stall is read.
  for (int day = 2; day <= 8; ++day) {
    SaveData::Get()->day = day;
    play.Frames(2);
    const std::vector<ItemSet> stock = stall->GetItems();
    EXPECT_GE(stock.size(), 5u) << "day " << day;
    for (const ItemSet& held : stock) {
      EXPECT_FALSE(held.item->HasGroup(post->CitySpecialGroup)) << held.item->id;
      // Herbs need not be there each day: their quantity is checked when they are, from 5 to 9,
      // and one appearance in the week is enough.
      if (held.item->id != "food_herb") continue;
      herbs_seen = true;
      EXPECT_GE(held.quantity, 5);
      EXPECT_LE(held.quantity, 9);
    }
  }
  EXPECT_TRUE(herbs_seen) << "herbs come to market within a week";
}

// The flag's button gathers the idle colonists near it, at most as many as it has places.
TEST(PostPlay, AssemblingSendsIdleColonistsToTheFlagAndTellsTheFeed) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  // Opens the feed, as the rows read at the end count only while they are active.
  ASSERT_TRUE(play.Click("Toggle"));
  Construction* flag =
      Construction::Create(ConstructionData::Get("pioneer_flag"), glm::vec3(-6, 3.4f, 6));
  ASSERT_TRUE(flag);
  flag->GetSelectable()->Select();
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("InfoPanel/Assemble"));
  play.Seconds(0.5f);
  const Interactable* spot = flag->GetInteractable();
  // Counts the colonists targeting the spot, so half a second is enough: they need not have
  // arrived.
  const int gathering = WorldLinks::Get().count_targeting(*spot);
  EXPECT_GT(gathering, 0);
  EXPECT_LE(gathering, spot->use_max);
  std::vector<std::string> rows;
  for (const auto& line : MessagePanel::Get()->message_lines) {
    if (line && line->object().activeInHierarchy()) rows.push_back(line->message->text());
  }
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "集结");
}

}  // namespace
}  // namespace Vessaro::Play
