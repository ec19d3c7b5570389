/*
 * Plays the world map panel as a user would, by clicking its buttons, and compares what it shows
 * with the state of the cities behind it. The fixture loads the real theme, goods, cities and
 * panel from the content folder, starts a game in Baghdad and shows the panel. A test then changes
 * records through MapManager or clicks a part found by its path, and reads back visibility,
 * captions, stock and relations. Changes made behind the panel's back appear after RefreshDesc,
 * and frames are run so that the widgets catch up.
 */
#include "campaign/map/map_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "campaign/army/army_manager.h"
#include "campaign/map/gift_slots.h"
#include "campaign/map/image_drap.h"
#include "campaign/map/map_manager.h"
#include "core/definitions/city_data.h"
#include "core/definitions/definition_source.h"
#include "core/definitions/item_data.h"
#include "core/register_types.h"
#include "core/save/save_data.h"
#include "core/save/save_records.h"
#include "engine/content/database.h"
#include "engine/platform/language.h"
#include "engine/widgets/widget_fixture.h"
#include "support/emptied_list.h"
#include "ui/widgets/craft_slot.h"
#include "world/inventory/inventory.h"

namespace Vessaro {
namespace {

/// The shipped world map in a colony of Baghdad, with the shipped cities and goods, played by
/// clicks on the buttons where they are drawn.
class MapPanelTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The types are registered first, ahead of the content that is loaded and instantiated below.
    RegisterColonyTypes();
    ASSERT_TRUE(theme.Load(VESSARO_SOURCE_DIR "/content"));
    // The theme is current before the base fixture sets up its widgets.
    Engine::Theme::SetCurrent(&theme);
    WidgetTest::SetUp();
    Engine::SetCurrentLanguage("en");
    SetDefinitionSource([this](std::string_view folder) { return content.LoadFolder(folder); });
    ItemData::Load("Data_en");
    CityData::Load("Data_en");
    SaveData::NewGame("map_panel");
    SaveData::Get()->start_city_id = "bagdad";
    // The home city is looked up by id, so the cities must be loaded by now.
    ArmyManager::SetOriginCity(CityData::Get("bagdad"));

    world.CreateObject("World Map")->AddComponent<MapManager>();
    stock = world.CreateObject("Stock")->AddComponent<Inventory>();
    Engine::SceneObject* made = content.Instantiate("ui/map/map_panel", *canvas_object);
    ASSERT_NE(made, nullptr);
    panel = made->GetComponent<MapPanel>();
    Frame();
    panel->Show(true);
    Frame();
  }
  void TearDown() override {
    ArmyManager::originCity = nullptr;
    // The source reads this test's database, which goes with it.
    SetDefinitionSource({});
    SaveData::Unload();
    Engine::Theme::SetCurrent(nullptr);
    Engine::SetCurrentLanguage("en");
  }

  Engine::SceneObject* Part(std::string_view path) { return panel->object().FindChild(path); }
  bool Shown(std::string_view path) {
    // A part that does not exist counts as not shown, and so does a part whose parent is hidden.
    Engine::SceneObject* part = Part(path);
    return part && part->activeInHierarchy();
  }
  std::string Text(std::string_view path) {
    Engine::SceneObject* part = Part(path);
    auto* label = part ? part->GetComponent<Engine::Label>() : nullptr;
    return label ? label->text() : "<none>";
  }
  /// A click, and the pause of a player's hand before the next one.
  void ClickPart(std::string_view path) {
    ASSERT_TRUE(Part(path)) << path;
    Click(At(Part(path)));
    for (int i = 0; i < 24; ++i) Frame();
  }
  void ChooseCity(std::string_view id) {
    ClickPart(std::string("Frame/Chart/Map/") + std::string(id));
  }
  CityData* City(std::string_view id) { return CityData::Get(id); }
  SaveCityData& Record(std::string_view id) { return MapManager::Record(City(id)); }

  // These two lists are members ahead of the theme and the content database, so they are
  // constructed before them and destroyed after them.
  EmptiedList<std::vector<CityData*>> cities_{CityData::clist};
  EmptiedList<std::vector<ItemData*>> items_{ItemData::ilist};
  Engine::Theme theme;
  // The definition source set in SetUp captures this fixture and reads this database, so it must
  // not be called once the fixture is gone.
  Engine::ContentDatabase content{VESSARO_SOURCE_DIR "/content"};
  MapPanel* panel = nullptr;
  Inventory* stock = nullptr;
};

TEST_F(MapPanelTest, ChoosingACityDescribesItAndOffersWhatFitsItsState) {
  EXPECT_FALSE(Shown("Frame/Desc")) << "nothing is described until a city is chosen";
  ChooseCity("bagdad");
  EXPECT_FALSE(Shown("Frame/Desc")) << "the home city cannot be chosen";

  ChooseCity("acre");
  ASSERT_TRUE(Shown("Frame/Desc"));
  EXPECT_EQ(Text("Frame/Desc/TopCityInfo/CityTitle"), "Acre");
  EXPECT_EQ(Text("Frame/Desc/CityInfo/Owner"), "Jerusalem");
  EXPECT_EQ(Part("Frame/Desc/TopCityInfo/CityIcon")->GetComponent<Engine::UiImage>()->sprite,
            "icons/cities/jerusalem.png")
      << "the owner's seal";
  EXPECT_EQ(Text("Frame/Desc/CityInfo/Defence"), "55");
  EXPECT_EQ(Text("Frame/Desc/CityInfo/Relationship"), "0");
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Trade")) << "no trade at relationship 0";
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Ally"));
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Peace"));
  EXPECT_TRUE(Shown("Frame/Desc/Actions/Raid"));
  EXPECT_TRUE(Shown("Frame/Desc/TopCityInfo/CityPeaceState"));
  EXPECT_FALSE(Shown("Frame/Desc/TopCityInfo/CityFightState"));
  EXPECT_TRUE(Part("Frame/Chart/Map/acre/Glow")->GetComponent<Engine::UiImage>()->enabled());

  Record("acre").relationshipWithPlayer = 99;
  Record("acre").defence = 22;  // 0.4 x 55 is exactly 22: too weak to raid
  MapManager::AddAlly(City("acre"), City("cairo"));
  MapManager::AddWar(City("acre"), City("tripoli"));
  // The records were changed directly, so the panel has to be told to read them again.
  panel->RefreshDesc();
  Frame();
  EXPECT_TRUE(Shown("Frame/Desc/Actions/Trade"));
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Ally")) << "99 is not yet 100";
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Raid"));
  // Each name is followed by a space, even the last one.
  EXPECT_EQ(Text("Frame/Desc/CityInfo/Ally"), "Cairo ");
  EXPECT_EQ(Text("Frame/Desc/CityInfo/War"), "Tripoli ");

  Record("acre").relationshipWithPlayer = 100;
  // One point above the 22 that was too weak, so the raid is offered again.
  Record("acre").defence = 23;
  panel->RefreshDesc();
  Frame();
  EXPECT_TRUE(Shown("Frame/Desc/Actions/Raid"));
  ASSERT_TRUE(Shown("Frame/Desc/Actions/Ally"));
  ClickPart("Frame/Desc/Actions/Ally");
  EXPECT_TRUE(MapManager::IsAlly(City("bagdad"), City("acre")));
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Ally"));

  // The alliance made by the click is still in force. War replaces it, and although the
  // relationship remains 100, trade disappears while the offer of peace appears.
  MapManager::AddWar(City("bagdad"), City("acre"));
  panel->RefreshDesc();
  Frame();
  EXPECT_TRUE(Shown("Frame/Desc/Actions/Peace"));
  EXPECT_TRUE(Shown("Frame/Desc/TopCityInfo/CityFightState"));
  EXPECT_FALSE(Shown("Frame/Desc/TopCityInfo/CityPeaceState"));
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Trade")) << "never trade with an enemy";
}

TEST_F(MapPanelTest, PeaceIsRefusedByAStrongCityThatDislikesThePlayer) {
  MapManager::AddWar(City("bagdad"), City("acre"));
  Record("acre").relationshipWithPlayer = -10;
  // The limit lies between 6 and 5 for this city with a full defence of 55: at 6 it refuses, at 5
  // it accepts although it still dislikes the player.
  Record("acre").defence = 6;
  ChooseCity("acre");
  ClickPart("Frame/Desc/Actions/Peace");
  EXPECT_TRUE(Shown("Tips"));
  EXPECT_TRUE(MapManager::IsWaring(City("bagdad"), City("acre")));
  ClickPart("Tips/Box/Close");
  EXPECT_FALSE(Shown("Tips"));

  // No refresh follows this change, so the answer to the next click must come from the record as
  // it stands at that moment.
  Record("acre").defence = 5;
  ClickPart("Frame/Desc/Actions/Peace");
  EXPECT_FALSE(MapManager::IsWaring(City("bagdad"), City("acre")));
  EXPECT_FALSE(Shown("Frame/Desc/Actions/Peace"));
}

TEST_F(MapPanelTest, GiftsWinFavourForGoodsHeldAndNothingElse) {
  const ItemData* incense = ItemData::Get("incense");
  ASSERT_TRUE(incense);
  // Incense is the one gift in stock, so it takes the first slot and the second stays hidden.
  stock->AddItem(incense, 5);
  ChooseCity("acre");
  ClickPart("Frame/Desc/Actions/Gift");
  ASSERT_TRUE(Shown("Gift"));
  EXPECT_TRUE(Shown("Gift/Box/GiftItems/Gift1"));
  EXPECT_FALSE(Shown("Gift/Box/GiftItems/Gift2")) << "gifts not held are not offered";
  EXPECT_EQ(Text("Gift/Box/GiftItems/Gift1/Title"), "Incense");

  ClickPart("Gift/Box/Confirm");
  EXPECT_TRUE(Shown("Gift/Box/Warn2")) << "no gift chosen";

  auto* count = Part("Gift/Box/Count")->GetComponent<Engine::TextField>();
  ClickPart("Gift/Box/GiftItems/Gift1");
  // The first click selects and the second releases. The third, after the check, selects again for
  // the confirmations below.
  ClickPart("Gift/Box/GiftItems/Gift1");
  EXPECT_EQ(panel->giftSelected.Get(), nullptr) << "a second click lets go";
  ClickPart("Gift/Box/GiftItems/Gift1");
  ASSERT_NE(panel->giftSelected.Get(), nullptr);

  // Negative, zero, empty, a word, a fraction, and a number too large for a 64-bit integer. None
  // of them may move goods or favour, and the gift box stays open for the next try.
  for (const char* refused : {"-3", "0", "", "two", "2.5", "99999999999999999999"}) {
    count->SetText(refused);
    ClickPart("Gift/Box/Confirm");
    EXPECT_EQ(stock->CountItem(incense), 5) << refused;
    EXPECT_EQ(MapManager::GetCityRelationship(City("acre")), 0) << refused;
  }
  // A valid number, but more than the 5 held, which brings up the other warning.
  count->SetText("9");
  ClickPart("Gift/Box/Confirm");
  EXPECT_TRUE(Shown("Gift/Box/Warn1"));
  EXPECT_EQ(stock->CountItem(incense), 5);

  count->SetText("3");
  ClickPart("Gift/Box/Confirm");
  // Three incense give 45, so 15 apiece, and 2 of the 5 remain in stock.
  EXPECT_EQ(MapManager::GetCityRelationship(City("acre")), 45);
  EXPECT_EQ(stock->CountItem(incense), 2);
  EXPECT_FALSE(Shown("Gift"));
  EXPECT_TRUE(Shown("Frame/Desc/Actions/Trade")) << "the city will trade now";
}

TEST_F(MapPanelTest, LootShowsItemsBeforeGroupsAndNoMoreThanTheSlots) {
  CityData* acre = City("acre");
  // Copies, because the city's definition is edited in place below and has to be restored.
  const auto kept = acre->loot_items;
  const auto kept_groups = acre->loot_items_groups;
  GroupData food;
  food.title = "Food";
  acre->loot_items_groups = {{&food, 9}};
  ChooseCity("acre");
  ASSERT_EQ(panel->loot_slot.size(), 4u);
  EXPECT_EQ(Text("Frame/Desc/Loots/Loot1/Title"), acre->loot_items[0].item->GetTitle());
  // The city's own three items fill the first slots, which leaves the fourth to the group.
  EXPECT_EQ(Text("Frame/Desc/Loots/Loot4/Title"), "Food");

  // Items come before groups, so wood takes the fourth slot, and stone finds no room, just like
  // the group.
  for (ItemData* item : {ItemData::Get("wood"), ItemData::Get("stone")})
    acre->loot_items.push_back({item, 1});
  panel->RefreshDesc();
  Frame();
  EXPECT_EQ(Text("Frame/Desc/Loots/Loot4/Title"), "Wood") << "the group falls off the end";
  // The group is a local of this test. Putting the old lists back removes the pointer to it before
  // it goes out of scope.
  acre->loot_items = kept;
  acre->loot_items_groups = kept_groups;
}

TEST_F(MapPanelTest, TheChartZoomsOutAndDragsOnlyAtFullSizeWithinAQuarter) {
  auto* map = panel->map.Get();
  auto* drag = map->object().GetComponent<ImageDrap>();
  const glm::vec2 full = map->size();
  panel->OnScaleMap(0);
  // Scale 0 halves the chart and switches dragging off. Scale 1 restores both.
  EXPECT_EQ(map->size(), full * 0.5f);
  EXPECT_FALSE(drag->enabled());
  // Moved off centre while small, so that the return to the middle can be seen after zooming in.
  map->SetPosition({30, 30});
  panel->OnScaleMap(1);
  EXPECT_EQ(map->size(), full);
  EXPECT_EQ(map->position(), glm::vec2(0)) << "the chart returns to the middle";
  EXPECT_TRUE(drag->enabled());

  Frame();
  const glm::vec2 from = At(&map->object()) + glm::vec2(0, -150);  // off every city
  Engine::UiInput input;
  input.pointer = from;
  input.left_down = true;
  Frame(input);
  // The pointer travels left in steps of 60 while the button is held, then far past the edge. The
  // chart must stop after a quarter of its width: one 1200 wide would halt at -300.
  for (float x = from.x; x > 0; x -= 60) MoveTo({x, from.y});
  MoveTo({-500, from.y});
  Release({-500, from.y});
  EXPECT_FLOAT_EQ(map->position().x, -0.25f * full.x);
}

TEST_F(MapPanelTest, AMarchWithNowhereToFightLeavesEverythingAsItWas) {
  auto* army = world.CreateObject("Army")->AddComponent<ArmyManager>();
  ASSERT_EQ(ArmyManager::Get(), army);
  // Four spearmen in the barracks give the march something to take, so a loss would show in the
  // final count.
  SaveData::Get()->GetGlobalBarrackInventory().AddItem("spearman", 4);
  ChooseCity("acre");
  ClickPart("Frame/Desc/Actions/Raid");
  ClickPart("Frame/Desc/Actions/Attack");
  // A march that cannot go ahead must not cost favour, start a war or move soldiers out of the
  // barracks. Any of these done too early would show in the checks here.
  EXPECT_EQ(MapManager::GetCityRelationship(City("acre")), 0);
  EXPECT_FALSE(MapManager::IsWaring(City("bagdad"), City("acre")));
  EXPECT_TRUE(ArmyManager::soldiers.empty());
  EXPECT_EQ(SaveData::Get()->GetGlobalBarrackInventory().GetQuantity("spearman"), 4);
}

TEST_F(MapPanelTest, CaptionsSpeakChinese) {
  Engine::SetCurrentLanguage("zh");
  // The panel was already shown in English, so it is hidden and shown again to pick up its
  // captions in the new language.
  panel->Hide(true);
  Frame();
  panel->Show(true);
  Frame();
  EXPECT_EQ(Text("Frame/Banner/Title"), "世界地图");
  ChooseCity("aleppo");
  EXPECT_EQ(Text("Frame/Desc/TopCityInfo/CityTitle"), "阿勒颇");
  EXPECT_EQ(Text("Frame/Desc/CityInfo/OwnerCaption"), "城主");
  EXPECT_EQ(Text("Frame/Chart/Map/cairo/Plate/Title"), "开罗") << "also the cities off the view";
}

}  // namespace
}  // namespace Vessaro
