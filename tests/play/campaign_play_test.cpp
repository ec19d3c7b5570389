#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_manager.h"
#include "campaign/map/map_manager.h"
#include "colony_steps.h"
#include "core/definitions/city_data.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/craft_data.h"
#include "core/definitions/item_data.h"
#include "core/game/scene_nav.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "core/save/save_event_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/temp_folder.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/guide/novice_guide.h"
#include "ui/shop/shop_slot.h"
#include "ui/widgets/craft_slot.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/soldiers/soldier.h"
#include "units/works/colonist_manager.h"
#include "units/works/work_basic.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"
#include "world/quests/quest_data.h"
#include "world/research/tech_manager.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/workshops/factory.h"
#include "world/workshops/workable.h"
#include "world/zones/zone.h"

namespace Vessaro::Play {
namespace {

int Held(const char* id) { return Inventory::GetGlobal()->CountItem(ItemData::Get(id)); }

/// The buildings of a kind, finished or not.
std::vector<Construction*> BuildingsOf(std::string_view id) {
  std::vector<Construction*> found;
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id && !building->GetBuildable()->IsBuilding())
      found.push_back(building);
  }
  return found;
}

/// The building the player is placing, shown under the pointer.
/// Whether the quest list shows that task.
bool QuestShown(PlayDriver& play, std::string_view text) {
  for (int line = 0; line < 6; ++line) {
    if (play.Text("Line" + std::to_string(line) + "/QuestText") == text) return true;
  }
  return false;
}

/// Pans the view with the keys until the place is in the open middle of the screen, then clicks
/// on it there.
bool ClickOnWorld(PlayDriver& play, const glm::vec3& place) {
  for (int tries = 0; tries < 40; ++tries) {
    const std::optional<glm::vec2> at = play.PointerOn(place);
    if (!at) return false;
    if (at->x > 300 && at->x < 940 && at->y > 200 && at->y < 540) return play.ClickAt(at->x, at->y);
    if (at->x <= 300) play.Hold(Engine::Key::A, 0.15f);
    if (at->x >= 940) play.Hold(Engine::Key::D, 0.15f);
    if (at->y <= 200) play.Hold(Engine::Key::W, 0.15f);
    if (at->y >= 540) play.Hold(Engine::Key::S, 0.15f);
    play.Seconds(0.2f);
  }
  return false;
}

Colonist* SelectedColonist() {
  const auto& selected = Selectable::GetAllSelected();
  if (selected.size() != 1 || !selected.front()) return nullptr;
  return selected.front()->object().GetComponent<Colonist>();
}

/// Closes the panel of whatever is selected.
void CloseSelection(PlayDriver& play) {
  for (const char* panel : {"FactoryPanel/Close", "ColonistPanel/Close", "InfoPanel/Close"}) {
    if (play.Find(panel)) play.Click(panel);
  }
  play.Seconds(0.5f);
}

/// Sends the idle colonists who have wandered far from the town back to it, one by one from the
/// idle button, as a player would who sees them standing about in the desert.
void CallIdleHome(PlayDriver& play) {
  for (int colonist = 0; colonist < 12 && play.Find("IdleButton"); ++colonist) {
    play.Click("IdleButton");
    play.Frames(2);
    Colonist* idle = SelectedColonist();
    if (!idle) break;
    const glm::vec3 at = idle->object().transform().position();
    if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(kTownSquare.x, kTownSquare.z)) < 60)
      continue;
    play.Click("MainBar/MainCity");
    play.Frames(3);
    const std::optional<glm::vec2> home = play.PointerOn(kTownSquare);
    if (home) play.RightClickAt(home->x, home->y);
  }
  CloseSelection(play);
}

/// Sends up to `count` idle colonists, one by one from the idle button, to work on `site`, as a
/// player would who wants a building up before the night.
void SendIdleTo(PlayDriver& play, const Construction& site, int count) {
  for (int sent = 0; sent < count && play.Find("IdleButton"); ++sent) {
    play.Click("IdleButton");
    play.Frames(2);
    if (!SelectedColonist()) break;
    play.Click("MainBar/MainCity");
    play.Frames(3);
    const std::optional<glm::vec2> at = play.PointerOn(site.object().transform().position());
    if (at) play.RightClickAt(at->x, at->y);
    play.Frames(2);
  }
  CloseSelection(play);
}

/// Plays on at the clock's speed in long frames, drawing only now and then, and reads whatever
/// the colony's people say with OK; stops when `done` holds, or false after `limit` frames.
template <typename Done>
bool PlayUntil(PlayDriver& play, Done done, int limit = 20000, bool answer = true) {
  for (int frame = 0; frame < limit; ++frame) {
    if (done()) return true;
    play.app().Frame(0.1f, frame % 300 == 0);
    // A player at the screen touches a key now and then; a colony left alone pines.
    if (frame % 200 == 0) play.Press(Engine::Key::LeftShift);
    if (frame % 10 != 0) continue;
    if (play.Find("DialoguePanel/Ok")) play.Click("DialoguePanel/Ok");
    if (answer && play.Find("DialoguePanel/Choices/Choice1")) AnswerFirstAffordable(play);
    if (frame % 600 == 0) CallIdleHome(play);
  }
  return done();
}

/// Reads what the colony's people are saying to its end.
void ReadStory(PlayDriver& play) {
  for (int press = 0; press < 20 && play.Find("DialoguePanel/Ok"); ++press) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  play.Seconds(1);
}

/// Opens the catalogue, picks the building and puts it down on the first spot in front of the
/// camera where its ghost shows that it may stand.
testing::AssertionResult Build(PlayDriver& play, std::string_view id, const char* tab) {
  ReadStory(play);
  if (!play.Click("MainBar/MainCity")) return testing::AssertionFailure() << "no home button";
  play.Seconds(0.5f);
  if (testing::AssertionResult started = StartFromCatalogue(play, id, tab); !started)
    return started;
  Construction* ghost = Ghost();
  // Nearest the town square first, so that the people need not walk far.
  const std::optional<glm::vec2> square = play.PointerOn(kTownSquare);
  if (!square) return testing::AssertionFailure() << "the town is not in view";
  const std::vector<glm::vec2> spots = SpotsNearest(*square, 560);
  for (const glm::vec2 spot : spots) {
    play.PointTo(spot);
    play.Frames(2);
    if (!ghost->GetBuildable()->CheckIfCanBuild()) continue;
    play.ClickAt(spot.x, spot.y);
    play.Seconds(0.3f);
    if (ghost->GetBuildable()->IsBuilding())
      return testing::AssertionFailure() << id << " stayed a ghost after the click";
    return testing::AssertionSuccess();
  }
  // A finger has no pointer to hover with: each tap moves the ghost there and puts it down when
  // the ground allows.
  for (const glm::vec2 spot : spots) {
    play.ClickAt(spot.x, spot.y);
    play.Seconds(0.2f);
    if (!ghost->GetBuildable()->IsBuilding()) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "no free ground for " << id << " in view";
}

/// Opens the barracks' recruiting screen from its panel and enlists that many soldiers of the
/// kind, each paid for out of the stock; closes the screen again.
testing::AssertionResult Recruit(PlayDriver& play, Construction& barracks, std::string_view kind,
                                 int count) {
  ReadStory(play);
  CloseSelection(play);
  play.Click("MainBar/MainCity");
  play.Seconds(0.5f);
  if (!ClickOnWorld(play, barracks.object().transform().position()))
    return testing::AssertionFailure() << "the barracks cannot be clicked";
  play.Seconds(0.5f);
  if (!play.Click("InfoPanel/Recruit")) return testing::AssertionFailure() << "no Recruit button";
  play.Seconds(0.5f);
  if (!play.Find("BarrackPanel")) return testing::AssertionFailure() << "no recruiting screen";
  if (!TheGame::Get()->paused_gameplay)
    return testing::AssertionFailure() << "the clock goes on while soldiers enlist";
  std::string slot;
  for (int cell = 0; cell < 14 && slot.empty(); ++cell) {
    const std::string name = "BarrackPanel/Buy/S" + std::to_string(cell);
    Engine::SceneObject* object = play.Find(name);
    auto* good = object ? object->GetComponent<ShopSlot>() : nullptr;
    if (good && good->GetItem() && good->GetItem()->id == kind) slot = name;
  }
  if (slot.empty()) return testing::AssertionFailure() << "the barracks does not enlist " << kind;
  play.Click(slot);
  play.Seconds(0.2f);
  if (play.Text("BarrackPanel/Desc/Button/Text") != "RECRUIT")
    return testing::AssertionFailure()
           << "the button reads " << play.Text("BarrackPanel/Desc/Button/Text");
  const int coin = Held("coin");
  const int soldiers = Soldier::CountPopulation();
  for (int recruit = 0; recruit < count; ++recruit) {
    play.Click("BarrackPanel/Desc/Button");
    play.Seconds(0.2f);
  }
  const int price = ItemData::Get(kind)->craft_items.front().quantity;
  if (Held("coin") != coin - count * price)
    return testing::AssertionFailure()
           << "paid " << coin - Held("coin") << " coin of " << coin << " on day "
           << SaveData::Get()->day << " at " << SaveData::Get()->day_time;
  if (Soldier::CountPopulation() != soldiers + count)
    return testing::AssertionFailure() << Soldier::CountPopulation() - soldiers << " enlisted";
  play.Click("BarrackPanel/Close");
  play.Seconds(0.5f);
  if (TheGame::Get()->paused_gameplay) return testing::AssertionFailure() << "the clock stands";
  CloseSelection(play);
  return testing::AssertionSuccess();
}

/// Watches the battle on the desert battlefield to its end, as the army charges on its own;
/// true when it is won.
bool Fight(PlayDriver& play) {
  for (int i = 0; i < 240 && !play.Find("BattleCanvas/Victory"); ++i) {
    if (play.Find("BattleCanvas/Defeat")) break;
    play.Seconds(0.5f);
  }
  return play.Find("BattleCanvas/Victory") != nullptr;
}

// One campaign of tower defence in Baghdad, from an empty data folder to a continued game,
// played through the screen only.
TEST(CampaignPlay, TowerDefenceInBaghdadFromTheIntroToAContinuedGame) {
  TempFolder folder;
  std::optional<PlayDriver> first;
  first.emplace(PlayDriver::Setup{.scene = "", .data_dir = folder.Path()});
  PlayDriver& play = *first;
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.DrawEvery(10);

  // The intro plays on a first start; Escape ends it on the start menu.
  play.Frames(5);
  ASSERT_NE(play.Find("IntroFilm"), nullptr);
  play.Press(Engine::Key::Escape);
  play.Frames(2);
  ASSERT_EQ(play.Find("IntroFilm"), nullptr);

  // A new game of tower defence, in Baghdad.
  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Modes/TowerDefense"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Map/Bagdad"));
  play.Frames(2);
  EXPECT_EQ(play.Text("CityInfo/Title"), "Baghdad");
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  for (int frame = 0; frame < 900 && play.app().world().scene().name() != "Bagdad"; ++frame)
    play.Frames(1);
  ASSERT_EQ(play.app().world().scene().name(), "Bagdad");
  EXPECT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), 1);

  // The steward speaks, then the captain names the mode's goal; the last OK offers the guide,
  // which is taken and followed to its end.
  play.Seconds(1);
  EXPECT_EQ(play.Text("Nameplate"), "Yusuf the Steward");
  bool captain = false;
  for (int press = 0; press < 20 && !play.Find("TipPanel/Enter"); ++press) {
    captain = captain || play.Text("Nameplate") == "Captain of the Watch";
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  EXPECT_TRUE(captain) << "tower defence opens with its goal";
  ASSERT_TRUE(play.Click("TipPanel/Enter"));
  play.Seconds(0.5f);
  NoviceGuidePanel* guide = NoviceGuidePanel::Get();
  ASSERT_NE(guide, nullptr);
  for (std::size_t step = 0; step < guide->steps.size(); ++step) {
    ASSERT_TRUE(play.ClickAt(640, 300));
    play.Seconds(0.5f);
  }
  EXPECT_TRUE(SaveData::Get()->has_finished_guide);
  play.Seconds(2.5f);
  EXPECT_TRUE(QuestShown(play, "Build a house."));

  // Rewarded speed: each of the fast speeds is unlocked by a film, then runs at once.
  play.Press(Engine::Key::Digit2);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(8);
  EXPECT_EQ(play.Text("Multiplier"), "X2");
  play.Press(Engine::Key::Digit3);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(8);
  EXPECT_EQ(play.Text("Multiplier"), "X4");
  EXPECT_EQ(TheGame::Get()->GetSpeedMultiplier(), 4);
  // Research: irrigation from the research screen, paid from the stock.
  const int water = Held("food_water");
  ASSERT_TRUE(play.Click("MainBar/Tech"));
  play.Seconds(0.3f);
  ASSERT_TRUE(play.Click("TechPanel/Basic/Grid/Slot00"));
  EXPECT_EQ(play.Text("TechPanel/Desc/Title"), "Irrigation");
  ASSERT_TRUE(play.Click("TechPanel/Desc/Research"));
  TechData* irrigation = TechData::Get("tech_irrigation");
  ASSERT_NE(irrigation, nullptr);
  EXPECT_TRUE(TechManager::Get()->IsTechResearch(irrigation));
  EXPECT_EQ(Held("food_water"), water - 10);
  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  EXPECT_EQ(play.Find("TechPanel"), nullptr);

  // Trade: the bazaar, found in the town and clicked; its screen stops the clock, and a bolt
  // of cloth is bought for the colony's gold.
  Construction* bazaar = nullptr;
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == "bazzar") bazaar = building;
  }
  ASSERT_NE(bazaar, nullptr);
  ASSERT_TRUE(ClickOnWorld(play, bazaar->object().transform().position()));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("InfoPanel/Trade"));
  play.Seconds(0.5f);
  EXPECT_TRUE(TheGame::Get()->IsPaused()) << "the clock stands while the player bargains";
  std::string cloth_slot;
  for (int slot = 0; slot < 14 && cloth_slot.empty(); ++slot) {
    const std::string name = "ExchangePanel/Buy/S" + std::to_string(slot);
    Engine::SceneObject* cell = play.Find(name);
    auto* good = cell ? cell->GetComponent<ShopSlot>() : nullptr;
    if (good && good->GetItem() && good->GetItem()->id == "cloth") cloth_slot = name;
  }
  ASSERT_FALSE(cloth_slot.empty()) << "the bazaar sells cloth";
  ASSERT_TRUE(play.Click(cloth_slot));
  const int gold = Held("gold");
  const int cloth = Held("cloth");
  ASSERT_TRUE(play.Click("ExchangePanel/Desc/Button"));
  play.Seconds(0.3f);
  EXPECT_EQ(Held("cloth"), cloth + 1);
  const int price = gold - Held("gold");
  EXPECT_GT(price, 0) << "paid in gold";
  ASSERT_TRUE(play.Click("ExchangePanel/Close"));
  play.Seconds(0.5f);
  EXPECT_FALSE(TheGame::Get()->IsPaused());
  CloseSelection(play);

  // Build: a house from the catalogue; the people raise it and the steward sets the next task.
  const int wood = Held("wood");
  ASSERT_TRUE(Build(play, "house", "Town"));
  EXPECT_EQ(Held("wood"), wood - 5);
  Construction* house = BuildingsOf("house").front();
  ASSERT_TRUE(PlayUntil(play, [&] { return !house->IsConstructing(); }));
  ASSERT_TRUE(PlayUntil(
      play, [&] { return QuestShown(play, "Build a farm."); }, 600))
      << "the steward sets the next task";
  EXPECT_FALSE(QuestShown(play, "Build a house."));

  // Produce: a farm, built and set to grow barley in its panel.
  ASSERT_TRUE(Build(play, "farm", "Food"));
  Construction* farm = BuildingsOf("farm").front();
  ASSERT_TRUE(PlayUntil(play, [&] { return !farm->IsConstructing(); }));
  ASSERT_TRUE(ClickOnWorld(play, farm->object().transform().position()));
  play.Seconds(0.5f);
  ASSERT_NE(play.Find("FactoryPanel"), nullptr);
  bool chosen = false;
  for (int slot = 0; slot < 10 && !chosen; ++slot) {
    const std::string name = "FactoryPanel/Products/Product" + std::to_string(slot);
    Engine::SceneObject* cell = play.Find(name);
    auto* product = cell ? cell->GetComponent<CraftSlot>() : nullptr;
    if (product && product->GetItem() && product->GetItem()->id == "barley")
      chosen = play.Click(name);
  }
  ASSERT_TRUE(chosen) << "barley is among the farm's products";
  Factory* fields = farm->object().GetComponent<Factory>();
  ASSERT_NE(fields, nullptr);
  ASSERT_NE(fields->GetSelected(), nullptr);
  EXPECT_EQ(fields->GetSelected()->id, "barley");
  const Inventory* yard = farm->object().GetComponent<Inventory>();
  ASSERT_NE(yard, nullptr);
  const ItemData* barley = ItemData::Get("barley");
  ASSERT_TRUE(PlayUntil(
      play, [&] { return yard->CountItem(barley) + Held("barley") > 0; }, 6000))
      << "barley comes in";

  // Recruit: spearmen enlist at the barracks with the caravan's spears and the colony's coin,
  // three in the old one and three in a second one from the catalogue, which makes room.
  ReadStory(play);
  CloseSelection(play);
  const int garrison = Soldier::CountPopulation();
  std::vector<Construction*> standing = BuildingsOf("barrack");
  ASSERT_EQ(standing.size(), 1u);
  ASSERT_TRUE(Recruit(play, *standing.front(), "spearman", 3));
  ASSERT_TRUE(Build(play, "barrack", "Defence"));
  Construction* barracks = nullptr;
  for (Construction* building : BuildingsOf("barrack")) {
    if (building != standing.front()) barracks = building;
  }
  ASSERT_NE(barracks, nullptr) << "the new barracks is a site";
  // Up before midnight, when the soldiers' pay would leave too little coin for three more.
  SendIdleTo(play, *barracks, 4);
  ASSERT_TRUE(PlayUntil(play, [&] { return !barracks->IsConstructing(); }));
  ReadStory(play);
  CloseSelection(play);
  ASSERT_TRUE(Recruit(play, *barracks, "spearman", 3));
  EXPECT_EQ(Held("spear"), 0);
  const int soldiers = Soldier::CountPopulation();
  EXPECT_EQ(soldiers, garrison + 6);

  // A gift: the caravan's incense, sent to Kufa from the world map, wins its favour.
  CityData* kufa = CityData::Get("kufa");
  ASSERT_NE(kufa, nullptr);
  const int favour = MapManager::GetCityRelationship(kufa);
  const int incense = Held("incense");
  ASSERT_EQ(incense, 3);
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/kufa"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Desc/Actions/Gift"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/GiftItems/Gift1"));
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Count"));
  play.Press(Engine::Key::Backspace);
  play.Type("3");
  ASSERT_TRUE(play.Click("MapPanel/Gift/Box/Confirm"));
  play.Seconds(0.5f);
  EXPECT_EQ(Held("incense"), 0);
  EXPECT_GT(MapManager::GetCityRelationship(kufa), favour);
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Relationship"),
            std::to_string(MapManager::GetCityRelationship(kufa)));
  ASSERT_TRUE(play.Click("MapPanel/Frame/Close"));
  play.Seconds(0.5f);

  // A raid on Hama, a small town of Damascus kept by a few militia: the army wins, comes
  // home and brings the town's goods, which the loot panel puts into the stock.
  CityData* hama = CityData::Get("hama");
  ASSERT_NE(hama, nullptr);
  EXPECT_EQ(MapManager::GetCityOwner(hama), "damascus");
  const int watch = MapManager::GetCityDefence(hama);
  const int guards = 3 * std::max(watch / 3, 1);  // a third of the watch in each of three rows
  const int raid_day = SaveData::Get()->day;
  ASSERT_TRUE(play.MarchOn("hama", "Raid"));
  play.Seconds(1);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Companions"), std::to_string(soldiers));
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Enemies"), std::to_string(guards));
  ASSERT_TRUE(Fight(play)) << "the raid is won";
  int survivors = static_cast<int>(BattleManager::Instance()->Companions.size());
  std::fprintf(stderr, "raid on day %d won by %d of %d against %d\n", SaveData::Get()->day,
               survivors, soldiers, guards);
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  ASSERT_TRUE(play.ComeHome());
  // The raid takes one from the watch; a weak town mends one a day.
  EXPECT_EQ(MapManager::GetCityDefence(hama), watch - 1 + SaveData::Get()->day - raid_day);
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
  ASSERT_NE(play.Find("LootPanel/Collect"), nullptr) << "the army is back with its loot";
  ASSERT_FALSE(ArmyManager::loots.empty());
  std::map<std::string, int> looted;
  for (const auto& [item, count] : ArmyManager::loots)
    looted[item->id] = Held(item->id.c_str()) + count;
  ASSERT_TRUE(play.Click("LootPanel/Collect"));
  play.Seconds(1);
  for (const auto& [id, count] : looted)
    EXPECT_EQ(Held(id.c_str()), count) << id << " goes into the stock";
  EXPECT_EQ(play.Find("LootPanel/Collect"), nullptr);

  // A conquest: the same army attacks Hama, whose watch stands in full in each of its rows,
  // and takes it; the map names Baghdad as its owner.
  ReadStory(play);
  const int defenders = 3 * MapManager::GetCityDefence(hama);
  ASSERT_TRUE(play.MarchOn("hama", "Attack"));
  play.Seconds(1);
  EXPECT_EQ(play.Text("BattleCanvas/Stats/Enemies"), std::to_string(defenders));
  ASSERT_TRUE(Fight(play)) << "the conquest is won";
  std::fprintf(stderr, "conquest won by %d of %d against %d\n",
               static_cast<int>(BattleManager::Instance()->Companions.size()), survivors,
               defenders);
  survivors = static_cast<int>(BattleManager::Instance()->Companions.size());
  ASSERT_TRUE(play.Click("BattleCanvas/Victory/Panel/Confirm"));
  ASSERT_TRUE(play.ComeHome());
  EXPECT_EQ(Soldier::CountPopulation(), survivors);
  EXPECT_EQ(MapManager::GetCityDefence(hama), 0);
  if (play.Find("LootPanel/Collect")) play.Click("LootPanel/Collect");
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MainBar/Map"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MapPanel/Frame/Chart/Map/hama"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("MapPanel/Frame/Desc/CityInfo/Owner"), "Baghdad");
  ASSERT_TRUE(play.Click("MapPanel/Frame/Close"));
  play.Seconds(0.5f);

  // Harvest: a zone drawn over a resource node in view; a colonist comes and takes from it.
  ReadStory(play);
  CloseSelection(play);
  ASSERT_TRUE(play.Click("MainBar/MainCity"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("MainBar/Zone"));
  ASSERT_EQ(Zone::Count(), 1u);
  Zone* zone = Zone::Snapshot().front();
  // The first node in view of the town where the zone's ghost fits (a building or a walker may
  // stand over another).
  Gatherable* node = nullptr;
  for (Gatherable* candidate : Gatherable::All()) {
    const std::optional<glm::vec2> p = play.PointerOn(candidate->object().transform().position());
    if (!p || p->x <= 250 || p->x >= 950 || p->y <= 180 || p->y >= 580) continue;
    play.PointTo(*p);
    play.Frames(2);
    if (!zone->GetComponent<Buildable>()->CheckIfCanBuild()) continue;
    ASSERT_TRUE(play.ClickAt(p->x, p->y));
    node = candidate;
    break;
  }
  ASSERT_NE(node, nullptr) << "a resource node in view of the town";
  EXPECT_FALSE(zone->GetComponent<Buildable>()->IsBuilding()) << "the zone lies on the ground";
  // What the zone holds; a harvest takes from it.
  const int full = HeldInZone(*zone);
  ASSERT_GT(full, 0);
  ASSERT_TRUE(PlayUntil(play, [&] { return HeldInZone(*zone) < full; }))
      << "someone harvests in the zone";

  ASSERT_TRUE(PlayUntil(play, [&] { return TechManager::Get()->IsTechCompleted(irrigation); }))
      << "the research completes";

  // An event with a choice: the days go by at the fastest speed until the story asks something;
  // an answer the colony can afford is taken, and the clock goes on.
  ASSERT_TRUE(PlayUntil(
      play, [&] { return play.Find("DialoguePanel/Choices/Choice1") != nullptr; }, 20000, false))
      << "a random event asks the player";
  play.Seconds(6);  // the question types out
  const std::string question = play.Text("DialoguePanel/Text");
  EXPECT_TRUE(TheGame::Get()->paused_gameplay) << "the story holds the clock";
  AnswerFirstAffordable(play);
  play.Seconds(0.5f);
  ReadStory(play);
  EXPECT_NE(play.Text("DialoguePanel/Text"), question);
  EXPECT_FALSE(TheGame::Get()->paused_gameplay);

  TheGame::Get()->SetGameSpeedMultiplier(4);
  // An attack on the town: the watch warns, and raiders come out of the desert; a rebel band
  // sent by a city at war (three), or the tribes' wave from the fourteenth day (four).
  Events::SaveEventData* story = Events::SaveEventData::Get();
  ASSERT_NE(story, nullptr);
  ASSERT_TRUE(PlayUntil(
      play, [&] { return story->GetCustomInt("wave_active") == 1; }, 40000))
      << "the watch warns of raiders";
  const std::size_t raiders = Engine::World::Current()->FindWithTag("WaveRaider").size();
  std::fprintf(stderr, "attack on day %d %.1f: %d soldiers, %zu raiders, %d people\n",
               SaveData::Get()->day, SaveData::Get()->day_time, Soldier::CountPopulation(), raiders,
               Colonist::CountPopulation());
  EXPECT_EQ(raiders, SaveData::Get()->day >= 14 ? 4u : 3u);

  // The wave is beaten: the soldiers at home and the people fight every raider to his death.
  const int people = Colonist::CountPopulation();
  std::vector<Engine::Handle<Character>> band;
  for (Engine::SceneObject* raider : Engine::World::Current()->FindWithTag("WaveRaider"))
    band.emplace_back(raider->GetComponent<Character>());
  std::size_t fallen = 0;
  auto count_fallen = [&] {
    for (Engine::Handle<Character>& raider : band) {
      if (raider && raider->IsDead()) {
        ++fallen;
        raider = {};
      }
    }
    return fallen == band.size() || Colonist::CountPopulation() == 0;
  };
  ASSERT_TRUE(PlayUntil(play, count_fallen, 20000))
      << fallen << " of " << band.size() << " raiders fell";
  std::fprintf(stderr, "wave beaten on day %d %.1f: %d soldiers, %d of %d people\n",
               SaveData::Get()->day, SaveData::Get()->day_time, Soldier::CountPopulation(),
               Colonist::CountPopulation(), people);
  EXPECT_EQ(fallen, raiders);
  EXPECT_GT(Colonist::CountPopulation(), 0) << "the town stands";

  // Exit through the pause menu: the game is saved and the start menu shows.
  ReadStory(play);
  play.Press(Engine::Key::Escape);
  play.Seconds(0.3f);
  ASSERT_NE(play.Find("PauseMenu"), nullptr);
  const int day = SaveData::Get()->day;
  const int wood_kept = Held("wood");
  const int army_kept = Soldier::CountPopulation();
  // The raiders may have pulled a building down.
  const std::size_t barracks_kept = BuildingsOf("barrack").size();
  ASSERT_GT(barracks_kept, 0u);
  ASSERT_TRUE(play.Click("PauseMenu/Window/Exit"));
  play.Seconds(2);
  ASSERT_EQ(play.app().world().scene().name(), "StartGame");
  first.reset();

  // Restart: the game again over the same folder offers to continue, and continuing brings the
  // colony back as it was left.
  PlayDriver again({.scene = "", .data_dir = folder.Path()});
  ASSERT_TRUE(again.Started());
  again.DrawEvery(10);
  again.Frames(5);
  EXPECT_EQ(again.Find("IntroFilm"), nullptr) << "a player with a save sees no intro";
  ASSERT_TRUE(again.Click("Buttons/Continue"));
  for (int frame = 0; frame < 900 && again.app().world().scene().name() != "Bagdad"; ++frame)
    again.Frames(1);
  ASSERT_EQ(again.app().world().scene().name(), "Bagdad");
  again.Seconds(1);
  EXPECT_EQ(SaveData::Get()->day, day);
  EXPECT_EQ(Held("wood"), wood_kept);
  EXPECT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), 1);
  EXPECT_TRUE(TechManager::Get()->IsTechCompleted(TechData::Get("tech_irrigation")));
  EXPECT_EQ(BuildingsOf("barrack").size(), barracks_kept);
  EXPECT_EQ(Soldier::CountPopulation(), army_kept);
  EXPECT_EQ(MapManager::GetCityOwner(CityData::Get("hama")), "bagdad") << "Hama stays taken";
}

struct ShortRun {
  const char* name;
  const char* mode;
  int pattern;
  const char* city;
  const char* scene;
  const char* language;
  bool touch;
  /// Who speaks first of the mode's goal, or "" for a mode without one.
  const char* goal_speaker;
  const char* first_task;
};

void PrintTo(const ShortRun& run, std::ostream* out) { *out << run.name; }

class CampaignShortRun : public testing::TestWithParam<ShortRun> {};

// The other modes, the other city, a finger for a pointer and the other language: each from the
// start menu into its colony, through the opening, to a house site from the catalogue.
TEST_P(CampaignShortRun, FromTheStartMenuToTheFirstHouse) {
  const ShortRun& run = GetParam();
  TempFolder folder;
  PlayDriver play(
      {.scene = "", .language = run.language, .touch = run.touch, .data_dir = folder.Path()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.DrawEvery(10);
  play.Frames(5);
  play.Press(Engine::Key::Escape);
  play.Frames(2);
  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click(std::string("Modes/") + run.mode));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click(std::string("Map/") + run.city));
  play.Frames(2);
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  for (int frame = 0; frame < 900 && play.app().world().scene().name() != run.scene; ++frame)
    play.Frames(1);
  ASSERT_EQ(play.app().world().scene().name(), run.scene);
  EXPECT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), run.pattern);

  play.Seconds(1);
  bool goal = false;
  for (int press = 0; press < 20 && !play.Find("TipPanel/Skip"); ++press) {
    goal = goal || play.Text("Nameplate") == run.goal_speaker;
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  EXPECT_EQ(goal, *run.goal_speaker != 0) << "the mode's goal is told by " << run.goal_speaker;
  ASSERT_TRUE(play.Click("TipPanel/Skip"));
  play.Seconds(2.5f);
  EXPECT_TRUE(QuestShown(play, run.first_task));

  const int wood = Held("wood");
  ASSERT_TRUE(Build(play, "house", "Town"));
  EXPECT_EQ(Held("wood"), wood - 5);
  EXPECT_EQ(BuildingsOf("house").size(), 1u);

  if (run.pattern == 3) {
    // The merchant's goal is counted in the gold that every market pays, not in minted coin.
    EXPECT_TRUE(QuestShown(play, "Hold 20000 gold."));
    Inventory::GetGlobal()->AddItem(ItemData::Get("gold"), 20000 - Held("gold"));
    bool won = false;
    for (int frame = 0; frame < 300 && !won; ++frame) {
      play.Frames(1);
      won = play.Text("Nameplate") == run.goal_speaker && !QuestShown(play, "Hold 20000 gold.");
    }
    EXPECT_TRUE(won) << "twenty thousand in gold wins the mode";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CampaignShortRun,
    testing::Values(
        ShortRun{"Free", "Free", 0, "Bagdad", "Bagdad", "en", false, "", "Build a house."},
        ShortRun{"Civilization", "Civilization", 2, "Bagdad", "Bagdad", "en", false,
                 "Thabit the Scholar", "Build a house."},
        ShortRun{"TradeTycoon", "TradeTycoon", 3, "Bagdad", "Bagdad", "en", false,
                 "Rashid the Merchant", "Build a house."},
        ShortRun{"Damascus", "Free", 0, "Damascus", "Damascus", "en", false, "", "Build a house."},
        ShortRun{"Touch", "Free", 0, "Bagdad", "Bagdad", "en", true, "", "Build a house."},
        ShortRun{"Chinese", "Free", 0, "Bagdad", "Bagdad", "zh", false, "", "建造一座房屋。"}),
    [](const testing::TestParamInfo<ShortRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vessaro::Play
