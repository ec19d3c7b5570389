#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "colony_steps.h"
#include "core/camera/the_camera.h"
#include "core/definitions/construction_data.h"
#include "core/definitions/item_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/temp_folder.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/ui_system.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/widgets/craft_slot.h"
#include "units/colonists/colonist.h"
#include "units/works/colonist_manager.h"
#include "world/buildings/construction.h"
#include "world/inventory/inventory.h"
#include "world/placement/buildable.h"
#include "world/research/tech_manager.h"
#include "world/resources/gatherable.h"
#include "world/workshops/factory.h"
#include "world/zones/zone.h"

namespace Vessaro::Play {
namespace {

int Held(const char* id) { return Inventory::GetGlobal()->CountItem(ItemData::Get(id)); }

/// Whether the point lies in the open middle of the screen, clear of the bars and panels.
bool InOpenView(glm::vec2 at) { return at.x > 250 && at.x < 950 && at.y > 180 && at.y < 540; }

Construction* BuildingOf(std::string_view id) {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id && !building->GetBuildable()->IsBuilding())
      return building;
  }
  return nullptr;
}

/// Moves a finger in even steps, one frame each.
void Slide(PlayDriver& play, std::int64_t finger, glm::vec2 from, glm::vec2 to, int steps) {
  for (int step = 1; step <= steps; ++step) {
    const glm::vec2 at = from + (to - from) * (static_cast<float>(step) / steps);
    play.app().Inject(Engine::FingerEvent{finger, Engine::TouchPhase::Moved, at});
    play.Frames(1);
  }
}

/// Plays on in long frames at the clock's speed until `done` holds (false after `limit`
/// frames), as a player with a finger on the screen: a tap now and then on the bar's frame, for a
/// colony left alone pines, and the story read and answered.
template <typename Done>
bool PlayUntil(PlayDriver& play, Done done, int limit) {
  for (int frame = 0; frame < limit; ++frame) {
    if (done()) return true;
    play.app().Frame(0.1f, frame % 300 == 0);
    if (frame % 200 == 0) play.ClickAt(380, 680);
    if (frame % 10 != 0) continue;
    if (play.Find("DialoguePanel/Ok")) play.Click("DialoguePanel/Ok");
    AnswerFirstAffordable(play);
  }
  return done();
}

/// Opens the catalogue from the bar, picks the building under its tab and starts it; then taps
/// the ground nearest the town square until the building stands there. A finger shows the ghost
/// only while it is down and puts it down where it lifts, when the ground allows.
testing::AssertionResult PlaceByTouch(PlayDriver& play, std::string_view id, const char* tab) {
  if (testing::AssertionResult started = StartFromCatalogue(play, id, tab); !started)
    return started;
  Construction* ghost = Ghost();
  const std::optional<glm::vec2> square = play.PointerOn(kTownSquare);
  if (!square) return testing::AssertionFailure() << "the town is not in view";
  const std::vector<glm::vec2> spots = SpotsNearest(*square, 540);
  for (const glm::vec2 spot : spots) {
    play.ClickAt(spot.x, spot.y);
    play.Frames(2);
    if (!ghost->GetBuildable()->IsBuilding()) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "no free ground for " << id << " in view";
}

/// Puts a finger down on the ground near a resource node in view and, with a second finger
/// spread away from it, sizes the harvest zone before lifting both; tries the next spot when the
/// ground there does not take it. The zone placed, or null.
Zone* PlaceZoneByPinch(PlayDriver& play, Zone& ghost) {
  const glm::vec3 around[] = {glm::vec3(0), glm::vec3(4, 0, 0), glm::vec3(-4, 0, 0),
                              glm::vec3(0, 0, 4), glm::vec3(0, 0, -4)};
  for (Gatherable* node : Gatherable::All()) {
    for (const glm::vec3 offset : around) {
      const std::optional<glm::vec2> at =
          play.PointerOn(node->object().transform().position() + offset);
      if (!at || !InOpenView(*at)) continue;
      const glm::vec2 second = *at + glm::vec2(40, 0);
      play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Began, *at});
      play.Frames(1);
      play.app().Inject(Engine::FingerEvent{2, Engine::TouchPhase::Began, second});
      play.Frames(1);
      Slide(play, 2, second, second + glm::vec2(180, 0), 10);
      play.app().Inject(
          Engine::FingerEvent{2, Engine::TouchPhase::Ended, second + glm::vec2(180, 0)});
      play.Frames(1);
      play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Ended, *at});
      play.Frames(2);
      if (!ghost.GetComponent<Buildable>()->IsBuilding()) return &ghost;
    }
  }
  return nullptr;
}

// A new player on a touch screen, with no mouse and no keys: from the first start through the
// intro and a new game, a harvest zone, a house, a farm and its product, a research, three days
// of a fed colony, out to the menu and back into the same colony.
TEST(TouchPlay, ANewPlayerWithOnlyAFingerFromTheIntroToAContinuedColony) {
  TempFolder folder;
  std::optional<PlayDriver> first;
  first.emplace(PlayDriver::Setup{.scene = "", .touch = true, .data_dir = folder.Path()});
  PlayDriver& play = *first;
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.DrawEvery(10);

  // The intro of a first start says how to skip it, and a tap does.
  play.Frames(5);
  ASSERT_NE(play.Find("IntroFilm"), nullptr);
  EXPECT_EQ(play.Text("IntroFilm/TapToSkip"), "Tap to skip");
  EXPECT_EQ(play.Find("IntroFilm/Skip"), nullptr) << "no Escape key to name";
  // A quick tap, down and up within one frame, over the menu's first button behind the film.
  const std::optional<glm::vec2> behind =
      play.app().ui().ScreenPointOf(*play.Find("Buttons/NewGame"));
  ASSERT_TRUE(behind);
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Began, *behind});
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Ended, *behind});
  play.Frames(3);
  EXPECT_EQ(play.Find("IntroFilm"), nullptr);
  EXPECT_EQ(play.Find("Modes/Free"), nullptr) << "the tap ended the film, not a game";

  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Modes/Free"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Map/Bagdad"));
  play.Frames(2);
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  for (int frame = 0; frame < 900 && play.app().world().scene().name() != "Bagdad"; ++frame)
    play.Frames(1);
  ASSERT_EQ(play.app().world().scene().name(), "Bagdad");
  play.Seconds(1);
  for (int press = 0; press < 20 && !play.Find("TipPanel/Skip"); ++press) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  ASSERT_TRUE(play.Click("TipPanel/Skip"));
  play.Seconds(1);
  const int people = Colonist::CountPopulation();

  // One finger drags the view; Home brings it back over the town.
  const glm::vec3 view = TheCamera::Get()->GetTargetPos();
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Began, {640, 400}});
  play.Frames(1);
  Slide(play, 1, {640, 400}, {520, 400}, 12);
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Ended, {520, 400}});
  play.Seconds(0.5f);
  EXPECT_GT(glm::distance(TheCamera::Get()->GetTargetPos(), view), 1.0f) << "a drag pans";
  ASSERT_TRUE(play.Click("MainBar/MainCity"));
  play.Seconds(1);

  // A harvest zone from the bar, held where it goes and sized by spreading a second finger.
  ASSERT_TRUE(play.Click("MainBar/Zone"));
  play.Seconds(0.3f);
  ASSERT_EQ(Zone::Count(), 1u);
  Zone* zone = PlaceZoneByPinch(play, *Zone::Snapshot().front());
  ASSERT_NE(zone, nullptr) << "no ground by a resource node took the zone";
  EXPECT_GT(zone->GetSize(), 30.0f) << "spread fingers size the zone beyond its smallest, 10";
  play.Seconds(1.2f);
  ASSERT_NE(play.Find("ZonePanel"), nullptr) << "the new zone is selected";
  ASSERT_TRUE(play.Click("ZonePanel/Close"));
  play.Seconds(0.5f);
  const int full = HeldInZone(*zone);
  ASSERT_GT(full, 0);

  // A ghost begun from the catalogue tells a finger what to do with it, and Deselect takes it
  // back for nothing.
  const int wood = Held("wood");
  ASSERT_TRUE(StartFromCatalogue(play, "house", "Town"));
  EXPECT_EQ(play.Text("BuildHint"), "Tap the ground to place it; Deselect cancels.");
  ASSERT_TRUE(play.Click("MainBar/Unselect"));
  play.Seconds(0.3f);
  EXPECT_EQ(Ghost(), nullptr);
  EXPECT_EQ(Held("wood"), wood);

  // A house and a farm, from the catalogue.
  ASSERT_TRUE(PlaceByTouch(play, "house", "Town"));
  EXPECT_EQ(Held("wood"), wood - 5);
  ASSERT_TRUE(PlaceByTouch(play, "farm", "Food"));
  Construction* farm = BuildingOf("farm");
  ASSERT_NE(farm, nullptr);

  // Speed four, unlocked by a film; then a research, paid from the stock.
  ASSERT_TRUE(play.Click("Speed/X4"));
  play.Seconds(0.3f);
  ASSERT_TRUE(play.Click("AdNotice/Confirm"));
  play.Seconds(8);
  EXPECT_EQ(play.Text("Multiplier"), "X4");
  const int water = Held("food_water");
  ASSERT_TRUE(play.Click("MainBar/Tech"));
  play.Seconds(0.3f);
  ASSERT_TRUE(play.Click("TechPanel/Basic/Grid/Slot00"));
  EXPECT_EQ(play.Text("TechPanel/Desc/Title"), "Irrigation");
  ASSERT_TRUE(play.Click("TechPanel/Desc/Research"));
  TechData* irrigation = TechData::Get("tech_irrigation");
  EXPECT_TRUE(TechManager::Get()->IsTechResearch(irrigation));
  EXPECT_EQ(Held("food_water"), water - 10);
  ASSERT_TRUE(play.Click("TechPanel/Close"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Find("TechPanel"), nullptr);

  // Over to the hero and back with the buttons that stand in for the view key; the thumb stick
  // walks the hero ahead.
  ASSERT_TRUE(play.Click("HeroView"));
  play.Seconds(0.5f);
  ASSERT_NE(play.Find("HeroCanvas/Stick"), nullptr) << "the hero's view with its stick";
  EXPECT_EQ(play.Find("MainBar"), nullptr) << "the colony's interface is away";
  Engine::SceneObject* hero = play.Find("Player001");
  ASSERT_NE(hero, nullptr);
  const glm::vec3 stood = hero->transform().position();
  const glm::vec3 ahead = hero->transform().forward();
  const std::optional<glm::vec2> stick =
      play.app().ui().ScreenPointOf(*play.Find("HeroCanvas/Stick"));
  ASSERT_TRUE(stick);
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Began, *stick});
  play.Frames(1);
  Slide(play, 1, *stick, *stick + glm::vec2(0, 60), 5);
  play.Seconds(1.5f);
  play.app().Inject(Engine::FingerEvent{1, Engine::TouchPhase::Ended, *stick + glm::vec2(0, 60)});
  play.Frames(2);
  EXPECT_GT(glm::dot(hero->transform().position() - stood, ahead), 1.0f)
      << "the stick pushed up walks the hero ahead";
  ASSERT_TRUE(play.Click("HeroCanvas/Colony"));
  play.Seconds(0.5f);
  EXPECT_NE(play.Find("MainBar"), nullptr) << "back in the colony";
  EXPECT_EQ(play.Find("HeroCanvas"), nullptr);

  // The farm, once raised, is tapped and set to barley.
  ASSERT_TRUE(PlayUntil(
      play, [&] { return !farm->IsConstructing(); }, 20000));
  const std::optional<glm::vec2> fields =
      play.PointerOn(farm->object().transform().position() + glm::vec3(0, 1, 0));
  ASSERT_TRUE(fields);
  ASSERT_TRUE(play.ClickAt(fields->x, fields->y));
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
  Factory* crop = farm->object().GetComponent<Factory>();
  ASSERT_NE(crop->GetSelected(), nullptr);
  EXPECT_EQ(crop->GetSelected()->id, "barley");
  ASSERT_TRUE(play.Click("FactoryPanel/Close"));

  // Three days go by with everyone alive and fed.
  ASSERT_TRUE(PlayUntil(
      play, [] { return SaveData::Get()->day >= 4; }, 40000));
  EXPECT_EQ(Colonist::CountPopulation(), people) << "nobody starved or left";
  EXPECT_GT(ColonistManager::Get()->GetAverageAttribute(AttributeType::Hunger), 25.0f)
      << "the colony is not hungry";
  EXPECT_TRUE(TechManager::Get()->IsTechCompleted(irrigation));
  EXPECT_LT(HeldInZone(*zone), full) << "the zone was harvested";
  EXPECT_GT(
      farm->object().GetComponent<Inventory>()->CountItem(ItemData::Get("barley")) + Held("barley"),
      0)
      << "barley came in";

  // Out through the menu of the bar, which saves; a new start continues the colony.
  const int day = SaveData::Get()->day;
  ASSERT_TRUE(play.Click("MainBar/Save"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("PauseMenu/Window/Exit"));
  play.Seconds(2);
  ASSERT_EQ(play.app().world().scene().name(), "StartGame");
  first.reset();

  PlayDriver again({.scene = "", .touch = true, .data_dir = folder.Path()});
  ASSERT_TRUE(again.Started());
  again.DrawEvery(10);
  again.Frames(5);
  ASSERT_TRUE(again.Click("Buttons/Continue"));
  for (int frame = 0; frame < 900 && again.app().world().scene().name() != "Bagdad"; ++frame)
    again.Frames(1);
  ASSERT_EQ(again.app().world().scene().name(), "Bagdad");
  again.Seconds(1);
  EXPECT_EQ(SaveData::Get()->day, day);
  ASSERT_NE(BuildingOf("house"), nullptr);
  Construction* farm_again = BuildingOf("farm");
  ASSERT_NE(farm_again, nullptr);
  const Factory* crop_again = farm_again->object().GetComponent<Factory>();
  ASSERT_NE(crop_again->GetSelected(), nullptr);
  EXPECT_EQ(crop_again->GetSelected()->id, "barley");
  EXPECT_EQ(Zone::Count(), 1u);
}

}  // namespace
}  // namespace Vessaro::Play
