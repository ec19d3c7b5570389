/*
 * Follows one city from foreign market to conquest and back to its market, checking the prices
 * before and after. OpenCity brings up the city's page on the map, which GiveIncense and BuyOneAt
 * then work from. BuyOneAt reads the whole market through MarketPrices, compares it with the
 * expected factor and returns the gold spent, so the two purchases can be compared at the end. The
 * favour and the defence are noted before the attack, because later checks are measured against
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "core/save/save_data.h"
#include "engine/actors/animal.h"
#include "engine/math/rounding.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"
#include "play_driver.h"
#include "ui/shop/shop_slot.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"
#include "world/inventory/inventory.h"

namespace Vessaro::Play {
namespace {

/// A good on sale in the open city market, with the price its slot shows.
struct OnSale {
  // The widget path of the slot, kept so that the good can be clicked later.
  std::string slot;
  const ItemData* good = nullptr;
  int shown = -1;
};

std::vector<OnSale> MarketPrices(PlayDriver& play) {
  std::vector<OnSale> found;
  // Slots that are missing, empty or without a price label are left out, so the result can hold
  // fewer than 14 goods.
  for (int slot = 0; slot < 14; ++slot) {
    const std::string name = "ShopPanel/Buy/S" + std::to_string(slot);
    Engine::SceneObject* cell = play.Find(name);
    auto* sale = cell ? cell->GetComponent<ShopSlot>() : nullptr;
    if (!sale || !sale->GetItem() || !sale->cost) continue;
    found.push_back({name, sale->GetItem(), std::stoi(sale->cost->text())});
  }
  return found;
}

// Does nothing unless VESSARO_PLAY_SHOTS is set. The folder is used as named and is not created
// here.
void Shot(PlayDriver& play, const std::string& name) {
  if (const char* folder = std::getenv("VESSARO_PLAY_SHOTS"))
    play.app().window().Grab().SavePng(std::string(folder) + "/" + name + ".png");
}

int Held(const char* id) { return Inventory::GetGlobal()->CountItem(ItemData::Get(id)); }

void OpenCity(PlayDriver& play, const char* city) {
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click(std::string("MapPanel/Frame/Chart/Map/") + city));
  play.Seconds(0.5f);
}

// Needs the city's page open. The gift is chosen by its place in the list, and the count is set on
// the field directly.
void GiveIncense(PlayDriver& play, int count) {
  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Gift"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/GiftItems/Gift1"));
  play.Seconds(0.5f);
  play.Find("MapPanel/Gift/Box/Count")
      ->GetComponent<Engine::TextField>()
      ->SetText(std::to_string(count));
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Confirm"));
  play.Seconds(0.5f);
}

/// Opens the city's market from the map, checks every price shown against the factor, buys one
/// of the first good and returns what it cost.
int BuyOneAt(PlayDriver& play, float factor) {
  // EXPECT is used throughout, because a failing ASSERT returns without a value and does not
  // compile in a function that returns int.
  EXPECT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Trade"));
  play.Seconds(0.5f);
  Shot(play, factor > 1 ? "market_foreign" : "market_own");
  const std::vector<OnSale> prices = MarketPrices(play);
  EXPECT_FALSE(prices.empty()) << "the market sells something";
  // Without goods there is no first slot to click; -1 also fails the caller's check for a cost
  // above zero.
  if (prices.empty()) return -1;
  for (const OnSale& sale : prices) {
    // Prices are cut, not rounded: at trade cost 30, the factor 1.25 gives 37.5, shown as 37, and
    // 0.65 gives 19.5, shown as 19.
    EXPECT_EQ(sale.shown,
              Engine::Math::TruncToInt(factor * static_cast<float>(sale.good->trade_cost)))
        << sale.good->id << " at trade cost " << sale.good->trade_cost;
  }
  const int gold = Held("gold");
  EXPECT_TRUE(play.Click(prices.front().slot));
  play.Seconds(0.3f);
  EXPECT_TRUE(play.Click("ShopPanel/Desc/Button"));
  play.Seconds(0.3f);
  EXPECT_TRUE(play.Click("ShopPanel/Close"));
  play.Seconds(0.5f);
  // Gold before less gold after, so the cost is positive. It equals the price only if nothing else
  // changes the gold in between.
  return gold - Held("gold");
}

// Hama, a city of Damascus: its market sells at a stranger's price until Baghdad's army takes it,
// and then at a subject's. The conquest is war, costs ten of favour and meets the garrison whole
// in every row.
TEST(ConquestMarketPlay, ACityTakenByConquestSellsAtTheOwnCitysPrice) {
  // Drops any game data already loaded in this process before the driver starts.
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  SoldierManager* soldiers = SoldierManager::Get();
  ASSERT_NE(soldiers, nullptr);
  // Fills up to eleven, whatever the colony starts with: one soldier there means ten lancers more.
  // The four swordsmen then make the fifteen checked below.
  soldiers->CreateAllSoldier(ItemData::Get("lancer"), 11 - Soldier::CountPopulation());
  soldiers->CreateAllSoldier(ItemData::Get("swordsman"), 4);
  play.Seconds(0.5f);
  ASSERT_EQ(Soldier::CountPopulation(), 15);

  CityData* hama = CityData::Get("hama");
  ASSERT_TRUE(hama);
  // Read while the city is still whole; a defence of 20 would mean 60 enemies in the battle.
  const int defence = MapManager::GetCityDefence(hama);
  OpenCity(play, "hama");
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Owner"), "Damascus");
  GiveIncense(play, 2);
  // Read after the gift, so that the ten lost by the attack are measured from the raised favour.
  const int favour = MapManager::GetCityRelationship(hama);
  ASSERT_GT(favour, 0) << "the gift opens the market";
  const int foreign = BuyOneAt(play, 1.25f);
  EXPECT_GT(foreign, 0);

  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Attack"));
  // Waits for the battle scene in steps of a quarter second, ten seconds at most, and goes on as
  // soon as it is there.
  for (int i = 0; i < 40 && SceneNav::GetCurrentScene() != "Battle_Desert03Mobile"; ++i)
    play.Seconds(0.25f);
  ASSERT_EQ(SceneNav::GetCurrentScene(), "Battle_Desert03Mobile");
  EXPECT_EQ(MapManager::GetCityRelationship(hama), favour - 10);
  EXPECT_TRUE(MapManager::IsWaring(ArmyManager::originCity, hama));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Enemies"), std::to_string(3 * defence))
      << "the whole defence to each of three rows";

  BattleManager* battle = BattleManager::Instance();
  ASSERT_NE(battle, nullptr);
  // The loop walks over a copy, so an enemy that leaves the manager's list as it dies cannot upset
  // the iteration.
  for (const auto& enemy : std::vector(battle->Enemies)) {
    // The battle is not fought out: each enemy with an animal controller is put straight into its
    // death state, and the victory has to follow from that.
    if (auto* animal = enemy ? enemy->GetComponent<Engine::Actors::AnimalController>() : nullptr)
      animal->ActivateState(Engine::Actors::StateId::Death);
  }
  for (int i = 0; i < 40 && !play.Find("BattleCanvas/Victory"); ++i) play.Seconds(0.25f);
  ASSERT_NE(play.Find("BattleCanvas/Victory"), nullptr);
  Shot(play, "victory");
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  for (int i = 0; i < 40 && SceneNav::GetCurrentScene() != "Bagdad"; ++i) play.Seconds(0.25f);
  ASSERT_EQ(SceneNav::GetCurrentScene(), "Bagdad");
  play.Seconds(1);
  // The loot panel may or may not appear; when it does, it is cleared away before the map is
  // opened.
  if (play.Find("LootPanel/Collect")) play.Click("LootPanel/Collect");
  play.Seconds(0.5f);

  OpenCity(play, "hama");
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Owner"), "Baghdad");
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Defence"), "0");
  Shot(play, "conquered");
  // A fallen city sues for peace; its favour, lowered by the attack, is still above nothing.
  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Peace"));
  play.Seconds(0.5f);
  EXPECT_FALSE(MapManager::IsWaring(ArmyManager::originCity, hama));
  // The same purchase at the subject's factor. A good of trade cost 30 that cost 37 before now
  // costs 19.
  const int own = BuyOneAt(play, 0.65f);
  EXPECT_GT(own, 0);
  EXPECT_LT(own, foreign);
}

}  // namespace
}  // namespace Vessaro::Play
