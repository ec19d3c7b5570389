#include <gtest/gtest.h>

#include "play_driver.h"

namespace Vessaro::Play {
namespace {

// The game as a stranger first meets it: the intro, then the menu over its backdrop.
TEST(StartPlay, EscapeEndsTheIntroAndTheMenuOffersANewGame) {
  PlayDriver play({.scene = ""});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Seconds(1);
  ASSERT_FALSE(play.app().QuitRequested());
  play.Press(Engine::Key::Escape);
  play.Seconds(1);
  EXPECT_NE(play.Find("Menu"), nullptr);
  EXPECT_NE(play.Find("NewGame"), nullptr);
  EXPECT_EQ(play.Find("Continue"), nullptr) << "no save yet, nothing to continue";
}

}  // namespace
}  // namespace Vessaro::Play
