// The world map's diplomacy and the trading screens, played in the Baghdad colony as a player
// reaches them: the chart, gifts, a city's market, the daily news of the cities, peace, the
// bazaar, the barracks, the library's draw and a house's upgrade. With VESSARO_TOUR_DIR set, the
// screens are also kept as pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "campaign/army/army_manager.h"
#include "campaign/map/gift_slots.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/hud/message_panel.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_slot.h"
#include "ui/widgets/craft_slot.h"
#include "units/soldiers/barrack.h"
#include "units/soldiers/soldier.h"
#include "units/soldiers/soldier_manager.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

void Shot(PlayDriver& play, const std::string& name) {
  const char* dir = std::getenv("VESSARO_TOUR_DIR");
  if (!dir) return;
  const std::filesystem::path folder = std::filesystem::path(dir) / "trade";
  std::filesystem::create_directories(folder);
  play.app().window().Grab().SavePng((folder / (name + ".png")).string());
}

std::optional<glm::vec2> OnScreen(PlayDriver& play, std::string_view name) {
  const Engine::SceneObject* object = play.Find(name);
  return object ? play.app().ui().ScreenPointOf(*object) : std::nullopt;
}

/// Presses the pointer at one place, moves it in steps to another and lets go there.
void Drag(PlayDriver& play, glm::vec2 from, glm::vec2 to) {
  play.app().Inject(Engine::PointerMoveEvent{from, glm::vec2(0)});
  play.Frames(1);
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, true, from});
  play.Frames(1);
  glm::vec2 at = from;
  for (int step = 1; step <= 10; ++step) {
    const glm::vec2 next = from + (to - from) * (static_cast<float>(step) / 10);
    play.app().Inject(Engine::PointerMoveEvent{next, next - at});
    at = next;
    play.Frames(1);
  }
  play.app().Inject(Engine::MouseButtonEvent{Engine::MouseButton::Left, false, to});
  play.Frames(2);
}

[[maybe_unused]] int Held(const char* id) {
  return Inventory::GetGlobal()->CountItem(ItemData::Get(id));
}

[[maybe_unused]] std::vector<std::string> FeedRows() {
  std::vector<std::string> rows;
  for (const auto& line : MessagePanel::Get()->message_lines) {
    if (line && line->object().activeInHierarchy()) rows.push_back(line->message->text());
  }
  return rows;
}

[[maybe_unused]] bool Pressable(PlayDriver& play, std::string_view name) {
  const Engine::SceneObject* object = play.Find(name);
  const Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
  return button && button->interactable && button->enabled();
}

/// The name of the gift slot showing the good, or empty.
std::string GiftSlotOf(PlayDriver& play, const char* id) {
  for (int i = 1; i <= 5; ++i) {
    std::string name = "MapPanel/Gift/Box/GiftItems/Gift" + std::to_string(i);
    const Engine::SceneObject* object = play.Find(name);
    const GiftItemSlot* slot = object ? object->GetComponent<GiftItemSlot>() : nullptr;
    if (slot && slot->GetItem() && slot->GetItem()->id == id) return name;
  }
  return {};
}

/// The name of the shown slot of a trading screen's grid ("Buy" or "Sell") holding the good.
std::string ShopSlotOf(PlayDriver& play, const std::string& screen, const std::string& grid,
                       const char* id) {
  for (int i = 0; i < 14; ++i) {
    std::string name = fmt::format("{}/{}/S{}", screen, grid, i);
    const Engine::SceneObject* object = play.Find(name);
    const ShopSlot* slot = object ? object->GetComponent<ShopSlot>() : nullptr;
    if (slot && slot->active && slot->GetItem() && slot->GetItem()->id == id) return name;
  }
  return {};
}

/// Gives the chosen city `count` of the good, typed into the gift dialog's field.
void Give(PlayDriver& play, const char* id, std::string_view count) {
  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Gift"));
  play.Seconds(0.3f);
  const std::string slot = GiftSlotOf(play, id);
  ASSERT_FALSE(slot.empty()) << "a held gift is offered";
  ASSERT_TRUE(play.Click(slot));
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Count"));
  for (int i = 0; i < 8; ++i) play.Press(Engine::Key::Backspace);
  play.Type(count);
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Confirm"));
  play.Seconds(0.3f);
}

/// Lets the clock run over midnight into the next day.
void PassADay(PlayDriver& play) {
  const int day = SaveData::Get()->day;
  SaveData::Get()->day_time = 23.99f;
  for (int frame = 0; frame < 600 && SaveData::Get()->day == day; ++frame) {
    // A story event that holds the clock is read, or answered with its first choice.
    if (play.Find("DialoguePanel/Ok")) play.ReadOpening();
    for (const char* choice : {"Choice1", "Choice2", "Choice3"}) {
      const std::string name = std::string("DialoguePanel/Choices/") + choice;
      if (Pressable(play, name)) {
        play.Click(name);
        break;
      }
    }
    play.Frames(1);
  }
  if (SaveData::Get()->day != day + 1) Shot(play, "stuck_on_day_" + std::to_string(day));
  ASSERT_EQ(SaveData::Get()->day, day + 1);
  play.Frames(2);
}

/// The first feed row that begins with the text, or empty.
std::string RowStarting(const std::string& text) {
  for (const std::string& row : FeedRows()) {
    if (row.rfind(text, 0) == 0) return row;
  }
  return {};
}

Construction* BuildingOf(std::string_view id) {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id && !building->IsRemoved()) return building;
  }
  return nullptr;
}

/// Chooses the building alone, as a click on it does, and lets its selection panel open.
void Choose(PlayDriver& play, Construction& building) {
  Selectable::UnselectAll();
  building.GetSelectable()->Select();
  play.Seconds(0.5f);
}

/// Chooses the building and presses the selection panel's button.
void OpenAt(PlayDriver& play, Construction* building, const char* button) {
  ASSERT_TRUE(building);
  Choose(play, *building);
  ASSERT_TRUE(play.Click(std::string("InfoPanel/") + button)) << button;
  play.Seconds(0.5f);
}

/// A finished building of the kind, put up at once.
Construction* PutUp(const char* id, glm::vec3 at) {
  Construction* made = Construction::Create(ConstructionData::Get(id), at);
  if (!made) return nullptr;
  made->OnPlaced();
  made->FinishProgress();
  return made;
}

void SetHeld(const char* id, int count) {
  Inventory::GetGlobal()->AddItem(ItemData::Get(id), count - Held(id));
}

constexpr const char* kDesc = "MapPanel/Frame/Desc";
constexpr const char* kInfo = "MapPanel/Frame/Desc/CityInfo";
constexpr const char* kActions = "MapPanel/Frame/Desc/Actions";

// Basra lies past the chart's right edge until the player drags the chart; its description opens
// once it is in sight. Gifts win Homs's favour, and its market trades at a foreign city's prices
// while the clock stands.
TEST(TradePlay, TheChartDragsToBasraAndAGiftOpensHomssMarket) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  Shot(play, "01_map");

  // Basra's seal stands outside the chart's frame: a click there finds something else.
  const auto chart = OnScreen(play, "MapPanel/Frame/Chart");
  const auto basra = OnScreen(play, "MapPanel/Frame/Chart/Map/basra");
  ASSERT_TRUE(chart && basra);
  play.Click("MapPanel/Frame/Chart/Map/basra");
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find(kDesc), nullptr);
  Drag(play, *chart + glm::vec2(150, 0), *chart + glm::vec2(-150, 0));
  play.Seconds(0.3f);
  Shot(play, "02_map_dragged");
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/basra"));
  play.Seconds(0.5f);
  ASSERT_NE(play.Find(kDesc), nullptr) << "Basra is described once in sight";
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Owner"), "Baghdad");
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Defence"), "60");
  Shot(play, "03_basra");
  Drag(play, *chart + glm::vec2(-150, 0), *chart + glm::vec2(150, 0));

  // Homs, a city of Damascus, thinks nothing of Baghdad yet: no trade.
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/homs"));
  play.Seconds(0.3f);
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Owner"), "Damascus");
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Relationship"), "0");
  EXPECT_EQ(play.Find(std::string(kActions) + "/Trade"), nullptr);
  Inventory::GetGlobal()->AddItem(ItemData::Get("incense"), 10 - Held("incense"));
  // Typed counts that are no gift change nothing.
  for (const char* refused : {"-3", "", "999999"}) {
    Give(play, "incense", refused);
    EXPECT_EQ(MapManager::GetCityRelationship(CityData::Get("homs")), 0) << refused;
    EXPECT_EQ(Held("incense"), 10) << refused;
    play.Click("MapPanel/Gift/Box/Refuse");
  }
  Give(play, "incense", "3");
  Shot(play, "04_homs_gift");
  EXPECT_EQ(play.Find("MapPanel/Gift/Box"), nullptr) << "the dialog closes on a gift";
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Relationship"), "45");
  EXPECT_EQ(Held("incense"), 7);
  EXPECT_NE(play.Find(std::string(kActions) + "/Trade"), nullptr);
  EXPECT_EQ(play.Find(std::string(kActions) + "/Ally"), nullptr);
  Give(play, "incense", "4");
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Relationship"), "100");
  ASSERT_TRUE(play.Click(std::string(kActions) + "/Ally"));
  play.Seconds(0.3f);
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Ally"), "Baghdad ");
  EXPECT_EQ(play.Find(std::string(kActions) + "/Ally"), nullptr);

  // Homs's market: a foreign city's prices, and the clock stands while the player bargains.
  Inventory::GetGlobal()->AddItem(ItemData::Get("yarn"), 5 - Held("yarn"));
  Inventory::GetGlobal()->AddItem(ItemData::Get("gold"), 1000 - Held("gold"));
  ASSERT_TRUE(play.Click(std::string(kActions) + "/Trade"));
  play.Seconds(0.5f);
  Shot(play, "05_homs_market");
  ASSERT_TRUE(ShopPanel::IsAnyVisible());
  EXPECT_EQ(play.Text("ShopPanel/Heading"), "Local Market");
  const float hour = SaveData::Get()->day_time;
  play.Seconds(1);
  EXPECT_EQ(SaveData::Get()->day_time, hour) << "the clock stands";
  const std::string bought = ShopSlotOf(play, "ShopPanel", "Buy", "yarn");
  const std::string sold = ShopSlotOf(play, "ShopPanel", "Sell", "yarn");
  ASSERT_FALSE(bought.empty());
  ASSERT_FALSE(sold.empty());
  EXPECT_EQ(play.Text(bought + "/Cost"), "8") << "yarn costs 7: 1.25 x 7, fraction dropped";
  EXPECT_EQ(play.Text(sold + "/Cost"), "3") << "half of 7, fraction dropped";

  ASSERT_TRUE(play.Click(bought));
  play.Seconds(0.15f);
  const int in_stock = ShopPanel::Get()->CityCountItem(ItemData::Get("yarn"));
  std::vector<std::string> counts{play.Text("ShopPanel/Desc/Quantity/Count")};
  std::vector<std::string> expected{"1"};
  for (int n = 11; expected.back() != std::to_string(in_stock); n += 10) {
    expected.push_back(std::to_string(std::min(n, in_stock)));
    ASSERT_TRUE(play.Click("ShopPanel/Desc/Quantity/Add"));
    play.Seconds(0.15f);  // the label follows at the screen's next refresh
    counts.push_back(play.Text("ShopPanel/Desc/Quantity/Count"));
  }
  EXPECT_EQ(counts, expected) << in_stock << " in stock";
  Shot(play, "06_homs_yarn");
  const int budget = SaveData::Get()->GetCity("homs").CityDailySpendingLimit;
  ASSERT_TRUE(play.Click("ShopPanel/Desc/Button"));
  play.Seconds(0.2f);
  EXPECT_EQ(Held("yarn"), 5 + in_stock);
  EXPECT_EQ(Held("gold"), 1000 - 8 * in_stock);
  EXPECT_EQ(SaveData::Get()->GetCity("homs").CityDailySpendingLimit, budget + 8 * in_stock);
  ASSERT_TRUE(play.Click("ShopPanel/Close"));
  play.Seconds(1);
  EXPECT_GT(SaveData::Get()->day_time, hour) << "the clock runs again";
}

// A day passes: Baghdad's tributaries pay, a city that has come to hate Baghdad declares war and
// then attacks daily, and a strong city at war refuses peace until its walls are down to 5.
TEST(TradePlay, TributeWarAndPeaceFollowTheDays) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(play.Click("Toggle")) << "the player opens the feed";
  CityData* homs = CityData::Get("homs");
  ASSERT_TRUE(homs);

  // Full granaries: the soldiers' daily bread does not eat the tribute.
  Inventory::GetGlobal()->AddItem(ItemData::Get("bread"), 5000);
  Inventory::GetGlobal()->AddItem(ItemData::Get("barley"), 5000);
  std::map<std::string, int> before;
  for (ItemData* item : ItemData::GetAll())
    before[item->id] = Inventory::GetGlobal()->CountItem(item);
  PassADay(play);
  Shot(play, "07_tribute");
  for (const char* city : {"Kufa", "Basra"}) {
    // "<city> paid tribute to you with <n> <item>"
    const std::string opening = std::string(city) + " paid tribute to you with ";
    const std::string row = RowStarting(opening);
    ASSERT_FALSE(row.empty()) << city;
    const std::string rest = row.substr(opening.size());
    const int count = std::stoi(rest);
    const std::string title = rest.substr(rest.find(' ') + 1);
    const ItemData* paid = nullptr;
    for (ItemData* item : ItemData::GetAll()) {
      if (item->GetTitle() == title) paid = item;
    }
    ASSERT_TRUE(paid) << row;
    // Only the cavalry's ten of grain may come out of it the same day.
    const int after = Inventory::GetGlobal()->CountItem(paid);
    EXPECT_GT(after, before[paid->id]) << row;
    EXPECT_GE(after, before[paid->id] + count - 10) << row;
  }

  // Homs has come to hate Baghdad.
  MapManager::AddCityRelationship(homs, -50 - MapManager::GetCityRelationship(homs));
  PassADay(play);
  EXPECT_FALSE(RowStarting("Homs has declared war on you!").empty());
  CityData* home = ArmyManager::originCity;
  ASSERT_TRUE(home);
  EXPECT_TRUE(MapManager::IsWaring(home, homs));
  PassADay(play);
  EXPECT_FALSE(RowStarting("Homs is attacking your city!").empty());
  const std::vector<std::string> rows = FeedRows();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Homs has declared war on you!"), 1)
      << "no second declaration";
  Shot(play, "08_attack");
  play.ReadOpening();  // the watch captain's warning of the rebels

  // Peace: refused by a city that dislikes Baghdad while its walls stand above 5.
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/homs"));
  play.Seconds(0.3f);
  EXPECT_NE(play.Find("MapPanel/Frame/Desc/TopCityInfo/CityFightState"), nullptr);
  EXPECT_EQ(play.Find(std::string(kActions) + "/Trade"), nullptr);
  MapManager::AddCityRelationship(homs, -10 - MapManager::GetCityRelationship(homs));
  MapManager::AddCityDefence(homs, 6 - MapManager::GetCityDefence(homs));
  ASSERT_TRUE(play.Click(std::string(kActions) + "/Peace"));
  play.Seconds(0.3f);
  Shot(play, "09_peace_refused");
  EXPECT_NE(play.Find("MapPanel/Tips"), nullptr);
  EXPECT_TRUE(MapManager::IsWaring(home, homs));
  ASSERT_TRUE(play.Click("MapPanel/Tips/Box/Close"));
  play.Seconds(0.3f);
  MapManager::AddCityDefence(homs, -1);
  ASSERT_TRUE(play.Click(std::string(kActions) + "/Peace"));
  play.Seconds(0.3f);
  EXPECT_FALSE(MapManager::IsWaring(home, homs));
  EXPECT_EQ(play.Find(std::string(kActions) + "/Peace"), nullptr);
  EXPECT_NE(play.Find("MapPanel/Frame/Desc/TopCityInfo/CityPeaceState"), nullptr);
}

// Escape over the bazaar brings up the pause menu above it; the next press puts the menu away
// and leaves the trade open, still holding the game's pause.
TEST(TradePlay, EscapeOverTheBazaarTogglesThePauseMenuAboveIt) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  OpenAt(play, BuildingOf("bazzar"), "Trade");
  ASSERT_TRUE(play.Find("ExchangePanel"));
  play.Press(Engine::Key::Escape);
  play.Seconds(0.5f);
  Shot(play, "escape_on_bazaar");
  EXPECT_NE(play.Find("PauseMenu"), nullptr) << "Escape is not lost on the bazaar";
  play.Press(Engine::Key::Escape);
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("PauseMenu"), nullptr);
  EXPECT_NE(play.Find("ExchangePanel"), nullptr);
  EXPECT_TRUE(TheGame::Get()->IsPaused()) << "the trade still holds the game";
}

// The offer of timed speed opens over the panel of the chosen building, whose edge it crosses: the
// whole of its "Not now" answers.
TEST(TradePlay, TheSpeedOfferLiesAboveTheBuildingsPanel) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* bazaar = BuildingOf("bazzar");
  ASSERT_NE(bazaar, nullptr);
  Choose(play, *bazaar);
  ASSERT_NE(play.Find("InfoPanel"), nullptr);
  play.Press(Engine::Key::Digit3);
  play.Seconds(0.2f);
  ASSERT_NE(play.Find("AdNotice"), nullptr);
  Engine::SceneObject* close = play.Find("AdNotice/Close");
  ASSERT_NE(close, nullptr);
  const std::optional<glm::vec2> middle = play.app().ui().ScreenPointOf(*close);
  ASSERT_TRUE(middle);
  const float half = close->GetComponent<Engine::RectTransform>()->RectSize().x / 2;
  ASSERT_TRUE(play.ClickAt(middle->x + half - 8, middle->y));
  EXPECT_EQ(play.Find("AdNotice"), nullptr) << "the button's right end is not under the panel";
  EXPECT_NE(play.Find("InfoPanel"), nullptr);
}

// Research, the economy and the history open over the panel of the chosen building, which stays.
TEST(TradePlay, TheBottomBarsPanelsOpenOverTheChosenBuildingsPanel) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  Construction* bazaar = BuildingOf("bazzar");
  ASSERT_NE(bazaar, nullptr);
  for (const char* button : {"Tech", "Resources", "History"}) {
    Choose(play, *bazaar);
    Engine::SceneObject* chosen = play.Find("InfoPanel");
    ASSERT_NE(chosen, nullptr);
    const std::optional<glm::vec2> middle = play.app().ui().ScreenPointOf(*chosen);
    ASSERT_TRUE(middle);
    // Near its left edge, which each of the three reaches over.
    const glm::vec2 inside(
        middle->x - chosen->GetComponent<Engine::RectTransform>()->RectSize().x / 2 + 30,
        middle->y);
    ASSERT_TRUE(play.Click(std::string("MainBar/") + button));
    play.Seconds(0.5f);
    EXPECT_NE(play.Find("InfoPanel"), nullptr) << button;
    const std::vector<Engine::UiHit> hits = play.app().ui().HitTest(inside);
    ASSERT_FALSE(hits.empty()) << button;
    bool on_chosen = false;
    for (Engine::SceneObject* at = hits.front().object; at; at = at->parent())
      on_chosen = on_chosen || at == chosen;
    EXPECT_FALSE(on_chosen) << button << " opens under the building's panel";
  }
}

// The bazaar pays out of Baghdad's daily purse until it is spent and refills it each morning;
// the barracks recruit at the craft cost up to the cap; the library draws a technology and
// rests; a house's upgrade turns its cost white when held and closes both panels when begun.
TEST(TradePlay, TheBazaarBarracksLibraryAndUpgradesOfTheColony) {
  SaveData::Unload();
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();

  // Olive oil is a luxury of the city: the bazaar pays 3 x 6 for it.
  SetHeld("olive_oil", 1000);
  OpenAt(play, BuildingOf("bazzar"), "Trade");
  ASSERT_TRUE(play.Find("ExchangePanel"));
  const std::string oil = ShopSlotOf(play, "ExchangePanel", "Sell", "olive_oil");
  ASSERT_FALSE(oil.empty());
  ASSERT_TRUE(play.Click(oil));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(play.Click("ExchangePanel/Desc/Quantity/Add"));
  play.Seconds(0.15f);
  EXPECT_EQ(play.Text("ExchangePanel/Desc/Price"), "558") << "31 x 18";
  const int purse = SaveData::Get()->GetCity("bagdad").CityDailySpendingLimit;
  int sales = 0;
  while (Pressable(play, "ExchangePanel/Desc/Button") && sales < 50) {
    ASSERT_TRUE(play.Click("ExchangePanel/Desc/Button"));
    play.Seconds(0.15f);
    ++sales;
  }
  EXPECT_EQ(sales, purse / 558);
  const int left = purse - sales * 558;
  EXPECT_EQ(play.Text("ExchangePanel/Budget"), std::to_string(left));
  Shot(play, "10_bazaar_spent");
  play.Click("ExchangePanel/Desc/Button");
  play.Seconds(0.15f);
  EXPECT_EQ(Held("olive_oil"), 1000 - 31 * sales) << "the purse refuses the sale";
  EXPECT_EQ(SaveData::Get()->GetCity("bagdad").CityDailySpendingLimit, left);
  ASSERT_TRUE(play.Click("ExchangePanel/Close"));
  play.Seconds(0.3f);
  PassADay(play);
  EXPECT_EQ(SaveData::Get()->GetCity("bagdad").CityDailySpendingLimit, 8000);
  SaveData::Get()->day = 14;
  PassADay(play);
  EXPECT_EQ(SaveData::Get()->GetCity("bagdad").CityDailySpendingLimit, 20000) << "from day 15";

  // The barracks: a recruit pays the soldier's craft cost, and a soldier stands behind them.
  Construction* barracks = BuildingOf("barrack");
  OpenAt(play, barracks, "Recruit");
  ASSERT_TRUE(play.Find("BarrackPanel"));
  // The barracks are paid in coin, not in the markets' gold, and show its picture.
  for (const char* money : {"BarrackPanel/GoldIcon", "BarrackPanel/Buy/S0/Coin"})
    EXPECT_EQ(play.Find(money)->GetComponent<Engine::UiImage>()->sprite, "icons/items/coin.png")
        << money;
  ASSERT_TRUE(play.Click("BarrackPanel/Buy/S0"));
  play.Seconds(0.15f);
  EXPECT_EQ(play.Text("BarrackPanel/Desc/Button/Text"), "RECRUIT");
  const ShopSlot* offered = play.Find("BarrackPanel/Buy/S0")->GetComponent<ShopSlot>();
  ASSERT_TRUE(offered->GetItem());
  const std::vector<ItemSet> cost = offered->GetItem()->craft_items;
  for (const ItemSet& entry : cost) SetHeld(entry.item->id.c_str(), entry.quantity);
  play.Seconds(0.15f);
  const int soldiers = Soldier::CountPopulation();
  const int cap = BarrackHouse::CountMaxSoldierPopulation();
  ASSERT_LT(soldiers, cap);
  ASSERT_TRUE(Pressable(play, "BarrackPanel/Desc/Button"));
  ASSERT_TRUE(play.Click("BarrackPanel/Desc/Button"));
  play.Seconds(0.3f);
  Shot(play, "11_recruit");
  EXPECT_EQ(Soldier::CountPopulation(), soldiers + 1);
  for (const ItemSet& entry : cost) EXPECT_EQ(Held(entry.item->id.c_str()), 0) << entry.item->id;
  const glm::vec3 behind =
      barracks->object().transform().position() - barracks->object().transform().forward() * 2.0f;
  float nearest = 1e9f;
  for (Soldier* soldier : Soldier::GetAll().All()) {
    const glm::vec3 at = soldier->object().transform().position();
    nearest =
        std::min(nearest, glm::distance(glm::vec2(at.x, at.z), glm::vec2(behind.x, behind.z)));
  }
  EXPECT_LT(nearest, 4.0f) << "a new soldier stands behind the barracks";
  // Recruits up to the cap, and then the button is off.
  for (int i = Soldier::CountPopulation(); i < cap + 1; ++i) {
    for (const ItemSet& entry : cost) SetHeld(entry.item->id.c_str(), entry.quantity);
    play.Seconds(0.15f);
    if (!Pressable(play, "BarrackPanel/Desc/Button")) break;
    play.Click("BarrackPanel/Desc/Button");
    play.Seconds(0.15f);
  }
  EXPECT_EQ(Soldier::CountPopulation(), cap);
  EXPECT_FALSE(Pressable(play, "BarrackPanel/Desc/Button")) << "at the cap";
  ASSERT_TRUE(play.Click("BarrackPanel/Close"));
  play.Seconds(0.3f);

  // The library's draw.
  Construction* library = PutUp("library", glm::vec3(-10, 3.4f, 12));
  SetHeld("gold", 100);
  SetHeld("paper", 20);
  play.Seconds(0.5f);
  OpenAt(play, library, "Research");
  ASSERT_TRUE(play.Find("BuyTechPanel"));
  ASSERT_TRUE(play.Click("BuyTechPanel/Buy/S0"));
  play.Seconds(0.15f);
  const std::string chance = play.Text("BuyTechPanel/Desc/Title");
  EXPECT_NE(chance.find(':'), std::string::npos) << chance;
  EXPECT_EQ(chance.back(), '%') << chance;
  EXPECT_EQ(play.Text("BuyTechPanel/Desc/Button/Text"), "Draw Tech");
  std::map<std::string, int> research;
  for (ItemData* item : ItemData::GetAll()) research[item->id] = Held(item->id.c_str());
  ASSERT_TRUE(Pressable(play, "BuyTechPanel/Desc/Button"));
  ASSERT_TRUE(play.Click("BuyTechPanel/Desc/Button"));
  play.Seconds(0.15f);
  Shot(play, "12_draw");
  int gained = 0;
  for (ItemData* item : ItemData::GetAll()) {
    if (item->id != "gold" && item->id != "paper")
      gained += Held(item->id.c_str()) - research[item->id];
  }
  EXPECT_EQ(gained, 1) << "one research item";
  EXPECT_EQ(Held("gold"), 80);
  EXPECT_EQ(Held("paper"), 15);
  EXPECT_EQ(play.Text("BuyTechPanel/Days"), "Refresh Day ： 3");
  EXPECT_FALSE(Pressable(play, "BuyTechPanel/Desc/Button"));
  ASSERT_TRUE(play.Click("BuyTechPanel/Close"));
  play.Seconds(0.3f);

  // A house's upgrade: its cost shows red until held, and building it closes both panels.
  Construction* house = PutUp("house", glm::vec3(-16, 3.4f, 6));
  ASSERT_TRUE(house);
  // The upgrade may take the house away within the frame: it is watched through a handle.
  const Engine::Handle<Construction> built_house(house);
  play.Seconds(0.5f);
  play.ReadOpening();  // a finished house may answer a quest
  Choose(play, *house);
  ASSERT_TRUE(play.Find("UpgradePanel/Choices/U0"));
  ASSERT_TRUE(play.Click("UpgradePanel/Choices/U0"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Find("UpgradeInfoPanel"));
  SetHeld("wood", 5);
  play.Frames(2);
  Shot(play, "13_upgrade_short");
  const auto colour = [&] {
    return play.Find("UpgradeInfoPanel/Cost/C0")->GetComponent<CraftSlot>()->quantity->colour;
  };
  EXPECT_EQ(colour(), (Engine::Colour{1, 0, 0, 1})) << "5 wood of 10";
  EXPECT_FALSE(Pressable(play, "UpgradeInfoPanel/Build"));
  SetHeld("wood", 40);
  play.Frames(2);
  EXPECT_EQ(colour(), Engine::Colour::White());
  ASSERT_TRUE(Pressable(play, "UpgradeInfoPanel/Build"));
  ASSERT_TRUE(play.Click("UpgradeInfoPanel/Build"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("UpgradeInfoPanel"), nullptr);
  EXPECT_EQ(play.Find("UpgradePanel"), nullptr);
  EXPECT_TRUE(!built_house || built_house->IsRemoved())
      << "the house gives way to the manor's site";
  EXPECT_NE(BuildingOf("manor"), nullptr);
}

// A new game begun in Damascus from the start menu: its colony loads, and on its map its own seal
// cannot be chosen while the others can.
TEST(TradePlay, TheChosenStartCityIsHomeAndItsSealCannotBeChosen) {
  SaveData::Unload();
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(5);
  play.Press(Engine::Key::Escape);
  play.Seconds(1);
  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Modes/TowerDefense"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Map/Damascus"));
  play.Frames(2);
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  for (int i = 0; i < 60 && play.app().world().scene().name() != "Damascus"; ++i)
    play.Seconds(0.25f);
  ASSERT_EQ(play.app().world().scene().name(), "Damascus");
  play.Seconds(1);
  play.ReadOpening();
  ASSERT_TRUE(ArmyManager::originCity);
  EXPECT_EQ(ArmyManager::originCity->id, "damascus");

  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/damascus"));
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find(kDesc), nullptr) << "the home city cannot be chosen";
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/hama"));
  play.Seconds(0.3f);
  ASSERT_NE(play.Find(kDesc), nullptr);
  EXPECT_EQ(play.Text(std::string(kInfo) + "/Owner"), "Damascus");
  Shot(play, "14_damascus_map");
}

}  // namespace
}  // namespace Vessaro::Play
