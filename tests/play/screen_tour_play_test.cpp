// Every screen a player reaches from the start menu and the colony's bottom bar, in both languages.
// With VESSARO_TOUR_DIR set, each screen is also kept as a picture (scripts/screenshots does this).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "play_driver.h"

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
  return static_cast<double>(differing) / ((before.width / 2) * (before.height / 2));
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
    // Each button hides the panel before; the pause menu is closed as a player would.
    if (std::string(button) == "Save") {
      play.Press(Engine::Key::Escape);
      play.Seconds(0.5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTour, testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Vessaro::Play
