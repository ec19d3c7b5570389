#include <gtest/gtest.h>

#include "play_driver.h"

namespace Vessaro::Play {
namespace {

// A new colony, played with the keyboard and the pointer only.
TEST(ColonyPlay, TheClockRunsAndSpaceStopsAndRestartsIt) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  play.Seconds(1);
  EXPECT_EQ(play.Text("Day"), "1");
  EXPECT_EQ(play.Text("Multiplier"), "X1");
  const std::string before = play.Text("Time");
  EXPECT_EQ(before.substr(0, 3), "6:0");

  play.Press(Engine::Key::Space);
  EXPECT_EQ(play.Text("Multiplier"), "X0");
  const std::string paused = play.Text("Time");
  play.Seconds(3);
  EXPECT_EQ(play.Text("Time"), paused) << "the clock stands while paused";

  play.Press(Engine::Key::Space);
  EXPECT_EQ(play.Text("Multiplier"), "X1");
}

TEST(ColonyPlay, TheSpeedButtonsAnswerTheMouse) {
  PlayDriver play({.scene = "Bagdad"});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";

  play.Seconds(1);
  ASSERT_TRUE(play.Click("Pause"));
  EXPECT_EQ(play.Text("Multiplier"), "X0");
  ASSERT_TRUE(play.Click("X1"));
  EXPECT_EQ(play.Text("Multiplier"), "X1");
}

}  // namespace
}  // namespace Vessaro::Play
