// Every screen a player reaches from the start menu, the colony and a raid, and a grown colony by
// day, by night and close up, in both languages.
// With VESSARO_TOUR_DIR set, each screen is also kept as a picture (scripts/screenshots does this).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/definitions/construction_data.h"
#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_system.h"
#include "grown_town.h"
#include "play_driver.h"
#include "ui/build/build_panel.h"
#include "ui/hud/message_panel.h"
#include "ui/widgets/craft_slot.h"
#include "world/buildings/construction.h"
#include "world/resources/gatherable.h"
#include "world/selection/selectable.h"

namespace Vessaro::Play {
namespace {

/// The share of pixels that differ between two pictures of the same size.
double Changed(const Engine::Bitmap& before, const Engine::Bitmap& after) {
  if (before.width != after.width || before.height != after.height) return 1;
  long differing = 0;
  for (int y = 0; y < before.height; y += 2) {
    for (int x = 0; x < before.width; x += 2) {
      const glm::ivec4 a = glm::ivec4(before.At(x, y));
      const glm::ivec4 b = glm::ivec4(after.At(x, y));
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differing;
    }
  }
  // Every second pixel of every second row is compared.
  const int compared = (before.width / 2) * (before.height / 2);
  return static_cast<double>(differing) / compared;
}

class ScreenTour : public testing::TestWithParam<const char*> {
 protected:
  /// The picture on screen now, kept under `name` when a folder was asked for.
  Engine::Bitmap Shot(PlayDriver& play, const std::string& name) {
    Engine::Bitmap picture = play.app().window().Grab();
    if (const char* dir = std::getenv("VESSARO_TOUR_DIR")) {
      const std::filesystem::path folder = std::filesystem::path(dir) / GetParam();
      std::filesystem::create_directories(folder);
      picture.SavePng((folder / (name + ".png")).string());
    }
    return picture;
  }
};

TEST_P(ScreenTour, EachMenuStepAndEachBarButtonShowsItsScreen) {
  PlayDriver play({.scene = "", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  Shot(play, "01_intro");
  play.Press(Engine::Key::Escape);
  play.Seconds(1.5f);
  Shot(play, "02_start_menu");
  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.8f);
  Shot(play, "03_game_mode");
  ASSERT_TRUE(play.Click("Modes/TowerDefense"));
  play.Seconds(0.8f);
  ASSERT_TRUE(play.Click("Map/Damascus"));
  play.Seconds(0.5f);
  Shot(play, "04_home_city");
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  play.Frames(2);
  Shot(play, "05_loading");
  for (int frames = 0; play.Find("Loading") && frames < 600; ++frames) play.Frames(1);
  play.Seconds(2);
  Shot(play, "06_opening");
  // The opening words to their end, then whatever the colony offers before play begins.
  for (int press = 0; press < 20 && play.Find("DialoguePanel/Ok"); ++press) {
    play.Click("DialoguePanel/Ok");
    play.Seconds(0.3f);
  }
  play.Seconds(0.5f);
  Shot(play, "06_after_opening");
  play.ReadOpening();
  play.Seconds(0.5f);
  const Engine::Bitmap colony = Shot(play, "07_colony");

  const char* buttons[] = {"Build", "Work",    "Resources", "Tech", "Soldier", "Equipment",
                           "Map",   "History", "Cheat",     "Save", "MainCity"};
  int number = 8;
  for (const char* button : buttons) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(play.Click(std::string("MainBar/") + button));
    play.Seconds(0.8f);
    const std::string name = (number < 10 ? "0" : "") + std::to_string(number) + "_" + button;
    ++number;
    const Engine::Bitmap shown = Shot(play, name);
    EXPECT_GT(Changed(colony, shown), 0.05) << "the button showed nothing new";
    // Each button hides the panel before; the map covers the bar and the pause menu is closed as
    // a player would.
    if (std::string(button) == "Map") {
      play.Click("MapPanel/Frame/Close");
      play.Seconds(0.5f);
    }
    if (std::string(button) == "Save") {
      play.Press(Engine::Key::Escape);
      play.Seconds(0.5f);
    }
  }
}

/// The first building of that kind standing in the colony, or null.
Construction* BuildingOf(std::string_view id) {
  for (Construction* building : Construction::GetAll().All()) {
    if (building->data && building->data->id == id && !building->IsRemoved()) return building;
  }
  return nullptr;
}

/// Chooses the thing as a click on it does.
void Pick(PlayDriver& play, Selectable* thing) {
  Selectable::UnselectAll();
  if (thing) thing->Select();
  play.Seconds(0.6f);
}

/// Leaves whatever is open as a player would: each screen's close button, then Escape.
void CloseAll(PlayDriver& play) {
  for (const char* close :
       {"MapPanel/Gift/Box/Refuse", "ExchangePanel/Close", "BarrackPanel/Close",
        "BuyTechPanel/Close", "ShopPanel/Close", "MapPanel/Frame/Close", "Unselect"}) {
    if (play.Find(close)) play.Click(close);
  }
  play.Seconds(0.3f);
  Selectable::UnselectAll();
  play.Press(Engine::Key::Escape);
  play.Seconds(0.4f);
  if (play.Find("PauseMenu/Window")) play.Press(Engine::Key::Escape);
  play.Seconds(0.4f);
}

TEST_P(ScreenTour, EachPickedThingMenuAndBattleShowsItsScreen) {
  PlayDriver play({.scene = "Bagdad", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  play.Seconds(0.5f);

  // A feed with a few rows in it, as after a while of play.
  ASSERT_TRUE(play.Click("MessagePanel/Toggle"));
  if (MessagePanel* feed = MessagePanel::Get()) {
    for (const char* line : {"The granary is full.", "A caravan passed by the gate.",
                             "Hunger is rising in the tents."})
      feed->PrintMessage(line, MessageType::None);
  }
  play.Seconds(0.5f);
  Shot(play, "20_feed");
  play.Click("MessagePanel/Toggle");
  ASSERT_TRUE(play.Click("HelpButton"));
  play.Seconds(0.5f);
  Shot(play, "21_help");
  play.Click("HelpPanel/Window/Done");
  play.Seconds(0.3f);

  // The catalogue's first building, carried as a ghost over the ground.
  ASSERT_TRUE(play.Click("MainBar/Build"));
  play.Seconds(0.5f);
  for (const auto& slot : BuildPanel::Get()->icon_list) {
    if (!slot || !slot->object().activeInHierarchy()) continue;
    if (const auto at = play.app().ui().ScreenPointOf(slot->object())) play.ClickAt(at->x, at->y);
    break;
  }
  play.Seconds(0.3f);
  Shot(play, "22_build_info");
  if (play.Click("Start") || (ADD_FAILURE() << "no Start", false)) {
    play.PointTo({640, 380});
    play.Seconds(0.5f);
    Shot(play, "23_ghost");
  }
  CloseAll(play);

  ASSERT_TRUE(play.Click("IdleButton"));
  play.Seconds(0.6f);
  Shot(play, "24_colonist");
  CloseAll(play);
  for (Gatherable* node : Gatherable::All()) {
    const auto at = play.PointerOn(node->object().transform().position());
    if (!at || at->x < 300 || at->x > 940 || at->y < 200 || at->y > 540) continue;
    play.ClickAt(at->x, at->y);
    play.Seconds(0.6f);
    break;
  }
  Shot(play, "25_node");
  CloseAll(play);

  // Each kind of building standing in the colony, and the screens its buttons open.
  int number = 26;
  std::vector<std::string> seen;
  for (Construction* building : Construction::GetAll().All()) {
    if (!building->data || building->IsRemoved() || !building->GetSelectable()) continue;
    if (std::find(seen.begin(), seen.end(), building->data->id) != seen.end()) continue;
    seen.push_back(building->data->id);
    Pick(play, building->GetSelectable());
    Shot(play, std::to_string(number++) + "_" + building->data->id);
    CloseAll(play);
    if (seen.size() >= 8) break;
  }
  // The trading screens, as opened and with their first good chosen.
  const std::tuple<const char*, const char*, const char*> screens[] = {
      {"bazzar", "Trade", "ExchangePanel/Buy/S0"},
      {"barrack", "Recruit", "BarrackPanel/Buy/S0"},
      {"library", "Trade", "BuyTechPanel/Buy/S0"}};
  for (const auto& [id, button, first] : screens) {
    Construction* building = BuildingOf(id);
    if (!building) continue;
    Pick(play, building->GetSelectable());
    if (play.Click(std::string("InfoPanel/") + button)) {
      play.Seconds(0.6f);
      const std::string name = std::to_string(number++) + "_" + id + "_" + button;
      Shot(play, name);
      if (play.Click(first)) {
        play.Seconds(0.4f);
        Shot(play, name + "_chosen");
      }
    }
    CloseAll(play);
  }

  // The pause menu, its settings and the save screen.
  play.Press(Engine::Key::Escape);
  play.Seconds(0.5f);
  Shot(play, "40_pause");
  if (play.Click("PauseMenu/Window/Settings")) {
    play.Seconds(0.5f);
    Shot(play, "41_settings");
  }
  CloseAll(play);

  // A city of the chart, and a gift to it.
  ASSERT_TRUE(play.Click("MainBar/Map"))
      << play.Find("PauseMenu/Window") << play.Find("SettingPanel");
  play.Seconds(0.6f);
  Shot(play, "42_map");
  if (play.Click("MapPanel/Frame/Chart/Map/kufa") || (ADD_FAILURE() << "no kufa", false)) {
    play.Seconds(0.5f);
    Shot(play, "43_city");
    if (play.Click("MapPanel/Frame/Desc/Actions/Gift")) {
      play.Seconds(0.5f);
      Shot(play, "44_gift");
    }
  }
  CloseAll(play);

  // A raid: the field, the hero's view, an order, and its end.
  ASSERT_TRUE(play.MarchOn("hama", "Raid"));
  play.Seconds(1);
  Shot(play, "50_battle");
  play.Press(Engine::Key::Digit0);
  play.Frames(2);
  play.Press(Engine::Key::Digit7);
  play.Seconds(0.5f);
  Shot(play, "51_order");
  play.Press(Engine::Key::F4);
  play.Seconds(1.5f);
  Shot(play, "52_hero");
  for (int i = 0;
       i < 240 && !play.Find("BattleCanvas/Victory") && !play.Find("BattleCanvas/Defeat"); ++i)
    play.Seconds(0.5f);
  Shot(play, "53_battle_end");
  if (!play.Click("BattleCanvas/Victory/Panel/Confirm"))
    play.Click("BattleCanvas/Defeat/Panel/Return");
  for (int i = 0; i < 40 && play.app().world().scene().name() != "Bagdad"; ++i) play.Seconds(0.25f);
  play.Seconds(1.5f);
  Shot(play, "54_home_again");
}

// A grown town at noon, the same at night, and its square close up. Noon and night must differ
// over most of the world; the close view, from the wide one.
TEST_P(ScreenTour, AGrownColonyAtNoonAtNightAndCloseUp) {
  PlayDriver play({.scene = "Bagdad", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  play.ReadOpening();
  GrowTown(play.app().world());
  // The steward speaks of the finished houses and fields; what he says is read to its end.
  play.Seconds(3);
  play.ReadOpening();
  // The light takes a few seconds to turn from day to night.
  auto at_hour = [&](float hour) {
    SaveData::Get()->day_time = hour;
    play.Seconds(6);
  };
  at_hour(12);
  const Engine::Bitmap noon = Shot(play, "70_grown_noon");
  at_hour(22);
  const Engine::Bitmap night = Shot(play, "71_grown_night");
  EXPECT_GT(Changed(noon, night), 0.3) << "night looks like noon";
  at_hour(12);
  for (int turn = 0; turn < 12; ++turn) {
    play.app().Inject(Engine::WheelEvent{{0, 1}});
    play.Frames(2);
  }
  play.Seconds(1);
  const Engine::Bitmap close = Shot(play, "72_grown_close");
  EXPECT_GT(Changed(noon, close), 0.3) << "the wheel brought the view no closer";

  // The panels of the kinds of building that only a grown town has.
  int number = 73;
  for (const char* id : {"mill", "storehouse", "house", "tower", "smithy"}) {
    Construction* building = BuildingOf(id);
    if (!building) continue;
    Pick(play, building->GetSelectable());
    Shot(play, std::to_string(number++) + "_grown_" + id);
    CloseAll(play);
  }
  // A colonist's bag and skills.
  ASSERT_TRUE(play.Click("IdleButton"));
  play.Seconds(0.6f);
  if (play.Click("ColonistPanel/Actions/Bag")) {
    play.Seconds(0.5f);
    Shot(play, std::to_string(number++) + "_grown_bag");
    play.Click("ColonistPanel/Actions/Bag");
  }
  if (play.Click("ColonistPanel/Actions/Levels")) {
    play.Seconds(0.5f);
    Shot(play, std::to_string(number++) + "_grown_levels");
  }
  CloseAll(play);
}

TEST_P(ScreenTour, TheSandboxShowsItsField) {
  PlayDriver play({.scene = "", .language = GetParam()});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Frames(5);
  play.Press(Engine::Key::Escape);
  play.Frames(2);
  ASSERT_TRUE(play.Click("Buttons/Sandbox"));
  for (int frame = 0; frame < 900 && play.app().world().scene().name() != "Battle_Test"; ++frame)
    play.Frames(1);
  play.Seconds(1.5f);
  Shot(play, "60_sandbox");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTour, testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Vessaro::Play
