#include <gtest/gtest.h>

#include "core/game/the_game.h"
#include "core/save/save_data.h"
#include "engine/platform/display.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/selectable.h"
#include "play_driver.h"
#include "ui/settings/setting_panel.h"

namespace Vessaro::Play {
namespace {

float BarValue(PlayDriver& play) {
  Engine::SceneObject* bar = play.Find("Loading/Strip/Bar");
  return bar ? bar->GetComponent<Engine::Slider>()->value() : -1;
}

// A first start, played with the keyboard and the pointer only: the intro, a mode, a city, the
// loading screen and the colony.
TEST(StartMenuPlay, ANewGameGoesFromTheIntroThroughAModeAndACityIntoItsColony) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  play.Frames(5);
  EXPECT_EQ(play.app().world().scene().name(), "StartGame");
  EXPECT_NE(play.Find("IntroFilm"), nullptr) << "no save yet: the intro plays";
  EXPECT_EQ(play.Find("Trader"), nullptr) << "the backdrop's figures wait for the intro";
  EXPECT_EQ(play.Find("Buttons/Continue"), nullptr);
  // The film covers the backend's forms too: their gift button is out of reach while it plays.
  ASSERT_NE(play.Find("EntryForms/GiftButton"), nullptr);
  play.Click("EntryForms/GiftButton");
  EXPECT_EQ(play.Find("EntryForms/Gift"), nullptr);
  play.Press(Engine::Key::Escape);
  play.Frames(2);
  EXPECT_EQ(play.Find("IntroFilm"), nullptr);
  EXPECT_NE(play.Find("Trader"), nullptr);
  EXPECT_FALSE(play.Text("Menu/Version").empty());

  ASSERT_TRUE(play.Click("Buttons/NewGame"));
  play.Seconds(0.5f);
  ASSERT_TRUE(play.Click("Modes/TowerDefense"));
  play.Seconds(0.5f);
  ASSERT_NE(SaveData::Get(), nullptr);
  EXPECT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), 1);

  EXPECT_EQ(play.Find("ChooseCity/Desc"), nullptr) << "nothing is described before a click";
  ASSERT_TRUE(play.Click("Map/Damascus"));
  play.Frames(2);
  EXPECT_EQ(play.Text("CityInfo/Title"), "Damascus");
  ASSERT_TRUE(play.Click("ChooseCity/Desc/Confirm"));
  play.Frames(2);
  ASSERT_NE(play.Find("Loading"), nullptr);

  // The bar climbs a percent a frame and the screen stays at least a second.
  float last = BarValue(play);
  int frames = 0;
  while (play.Find("Loading") && frames < 600) {
    play.Frames(1);
    ++frames;
    float now = BarValue(play);
    if (now < 0) break;
    EXPECT_LE(now - last, 0.0101f) << "the bar never jumps";
    last = now;
  }
  EXPECT_GE(frames, 55) << "at least a second at 60 frames a second";
  play.Frames(3);
  EXPECT_EQ(play.app().world().scene().name(), "Damascus");
  ASSERT_NE(SaveData::Get(), nullptr);
  ASSERT_TRUE(SaveData::Get()->start_city_id);
  EXPECT_EQ(*SaveData::Get()->start_city_id, "damascus");
  EXPECT_EQ(SaveData::Get()->GetCustomInt("GamePattern"), 1);
}

// The game started a second time over the first one's folder: the chosen quality holds, and a
// player with a save sees no intro and may continue.
TEST(StartMenuPlay, ASecondStartKeepsTheQualityAndOffersToContinueTheSave) {
  TempFolder folder;
  {
    PlayDriver play({.scene = "Bagdad", .data_dir = folder.Path()});
    if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
    play.Seconds(1);
    ASSERT_NE(SettingPanel::Get(), nullptr);
    SettingPanel::Get()->Show(true);
    play.Frames(2);
    Engine::Dropdown* quality = SettingPanel::Get()->QualityPresets.Get();
    ASSERT_NE(quality, nullptr);
    quality->SetValue(4);
    ASSERT_TRUE(TheGame::Get()->Save("save_001"));
  }
  PlayDriver play({.scene = "", .data_dir = folder.Path()});
  play.Frames(5);
  EXPECT_EQ(Engine::Display::QualityLevel(), 4);
  EXPECT_EQ(play.Find("IntroFilm"), nullptr) << "a player with a save sees no intro";
  EXPECT_NE(play.Find("Trader"), nullptr);
  EXPECT_NE(play.Find("Buttons/Continue"), nullptr);
  ASSERT_TRUE(play.Click("Buttons/Settings"));
  play.Seconds(0.5f);
  EXPECT_EQ(play.Text("SettingPanel/Window/Quality/Choice"), "Very High");
}

}  // namespace
}  // namespace Vessaro::Play
