#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <optional>
#include <string>

#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/temp_folder.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/guide/novice_guide.h"
#include "ui/widgets/craft_slot.h"
#include "units/actions/action_basic.h"
#include "units/characters/character.h"
#include "units/colonists/colonist.h"
#include "units/works/colonist_manager.h"
#include "units/works/work_basic.h"
#include "world/buildings/construction.h"
#include "world/interaction/interactable.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"
#include "world/quests/quest_data.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"
#include "world/workshops/factory.h"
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
Construction* Ghost() {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->GetBuildable() && building->GetBuildable()->IsBuilding()) return building;
  }
  return nullptr;
}

/// Where the town's people gather.
const glm::vec3 kTownSquare(0, 3.5f, -8);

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

/// Takes the first answer of the story's question that the colony can afford.
void AnswerFirstAffordable(PlayDriver& play) {
  for (const char* choice : {"Choice1", "Choice2", "Choice3"}) {
    const std::string name = std::string("DialoguePanel/Choices/") + choice;
    Engine::SceneObject* button = play.Find(name);
    if (button && button->GetComponent<Engine::Button>()->interactable) {
      play.Click(name);
      return;
    }
  }
}

Colonist* SelectedColonist() {
  const auto& selected = Selectable::GetAllSelected();
  if (selected.size() != 1 || !selected.front()) return nullptr;
  return selected.front()->object().GetComponent<Colonist>();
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
  if (play.Find("ColonistPanel/Close")) play.Click("ColonistPanel/Close");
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

/// Opens the catalogue, picks the building and puts it down on the first spot in front of the
/// camera where its ghost shows that it may stand.
/// Reads what the colony's people are saying to its end.
void ReadStory(PlayDriver& play) {
  for (int press = 0; press < 20 && play.Find("DialoguePanel/Ok"); ++press) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  play.Seconds(1);
}

testing::AssertionResult Build(PlayDriver& play, std::string_view id, const char* tab) {
  ReadStory(play);
  if (!play.Click("MainBar/MainCity")) return testing::AssertionFailure() << "no home button";
  play.Seconds(0.5f);
  if (!play.Click("MainBar/Build")) return testing::AssertionFailure() << "no Build button";
  play.Seconds(0.5f);
  if (!play.Click(std::string("BuildPanel/Tabs/") + tab))
    return testing::AssertionFailure()
           << "no tab " << tab << " panel=" << (play.Find("BuildPanel") != nullptr)
           << " tabs=" << (play.Find("BuildPanel/Tabs") != nullptr)
           << " pause=" << (play.Find("PauseMenu") != nullptr)
           << " dialogue=" << (play.Find("DialoguePanel") != nullptr)
           << " text=" << play.Text("DialoguePanel/Text")
           << " sel=" << Selectable::GetAllSelected().size();
  play.Seconds(0.2f);
  std::optional<glm::vec2> icon;
  for (const auto& slot : BuildPanel::Get()->icon_list) {
    if (slot && slot->object().activeInHierarchy() && slot->GetItem() && slot->GetItem()->id == id)
      icon = play.app().ui().ScreenPointOf(slot->object());
  }
  if (!icon) return testing::AssertionFailure() << "the catalogue does not show " << id;
  play.ClickAt(icon->x, icon->y);
  play.Seconds(0.3f);
  if (!play.Click("Start")) return testing::AssertionFailure() << id << " cannot be started";
  play.Seconds(0.5f);
  Construction* ghost = Ghost();
  if (!ghost) return testing::AssertionFailure() << "no ghost of " << id << " follows the pointer";
  // Nearest the town square first, so that the people need not walk far.
  const std::optional<glm::vec2> square = play.PointerOn(kTownSquare);
  if (!square) return testing::AssertionFailure() << "the town is not in view";
  std::vector<glm::vec2> spots;
  for (float y = 220; y <= 560; y += 30) {
    for (float x = 330; x <= 950; x += 40) spots.push_back({x, y});
  }
  std::stable_sort(spots.begin(), spots.end(), [&](glm::vec2 a, glm::vec2 b) {
    return glm::distance(a, *square) < glm::distance(b, *square);
  });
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
  return testing::AssertionFailure() << "no free ground for " << id << " in view";
}

// One campaign of tower defence in Baghdad, from an empty data folder to a continued game,
// played through the screen only.
TEST(CampaignPlay, TowerDefenceInBaghdadFromTheIntroToAContinuedGame) {
  TempFolder folder;
  PlayDriver play({.scene = "", .data_dir = folder.Path()});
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

  // Build: a house from the catalogue; the people raise it and the steward sets the next task.
  const int wood = Held("wood");
  ASSERT_TRUE(Build(play, "house", "Town"));
  EXPECT_EQ(Held("wood"), wood - 5);
  Construction* house = BuildingsOf("house").front();
  ASSERT_TRUE(PlayUntil(play, [&] { return !house->IsConstructing(); }));
  std::fprintf(stderr, "house built day %d %.2f at %.1f %.1f\n", SaveData::Get()->day,
               SaveData::Get()->day_time, house->object().transform().position().x,
               house->object().transform().position().z);
  ASSERT_TRUE(PlayUntil(
      play, [&] { return QuestShown(play, "Build a farm."); }, 600))
      << "the steward sets the next task";
  EXPECT_FALSE(QuestShown(play, "Build a house."));

  // Produce: a farm, built and set to grow barley in its panel.
  ASSERT_TRUE(Build(play, "farm", "Food"));
  Construction* farm = BuildingsOf("farm").front();
  {
    const glm::vec3 p = farm->object().transform().position();
    std::fprintf(stderr, "farm at %.1f %.1f %.1f\n", p.x, p.y, p.z);
  }
  ASSERT_TRUE(PlayUntil(play, [&] { return !farm->IsConstructing(); }));
  std::fprintf(stderr, "farm built day %d %.2f\n", SaveData::Get()->day, SaveData::Get()->day_time);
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
  std::fprintf(stderr, "barley day %d %.2f\n", SaveData::Get()->day, SaveData::Get()->day_time);
}

}  // namespace
}  // namespace Vessaro::Play
