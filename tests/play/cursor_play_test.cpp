#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/display.h"
#include "engine/render/bitmap.h"
#include "engine/render/window.h"
#include "play_driver.h"

namespace Vessaro::Play {
namespace {

/// How many pixels of the square of `size` from `corner` differ between two pictures.
int Differing(const Engine::Bitmap& a, const Engine::Bitmap& b, glm::ivec2 corner, int size) {
  int differing = 0;
  for (int y = corner.y; y < corner.y + size; ++y) {
    for (int x = corner.x; x < corner.x + size; ++x) {
      glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
      if (d.r + d.g + d.b > 24) ++differing;
    }
  }
  return differing;
}

// The cursor that the game draws itself lies over the menu at the pointer, with its tip on the
// click point, and goes when the game hides the cursor.
TEST(CursorPlay, ADrawnCursorFollowsThePointerOverTheMenuAndHidesWhenAsked) {
  PlayDriver play({});
  if (!play.Started()) GTEST_SKIP() << "no window can be opened here";
  play.Press(Engine::Key::Escape);  // past the intro, to the still menu
  play.Seconds(1);
  Engine::Display::SetCursor("ui/cursor_normal.png", {4, 4}, true);
  const glm::ivec2 size = play.app().window().Size();
  const glm::ivec2 tip{400, 300};  // from the top left
  play.PointTo(glm::vec2(tip.x, size.y - tip.y));
  play.Frames(1);

  // The same moment drawn again, with and without the cursor.
  play.app().Frame(0);
  Engine::Bitmap shown = play.app().window().Grab();
  Engine::Display::SetCursorVisible(false);
  play.app().Frame(0);
  Engine::Bitmap hidden = play.app().window().Grab();
  Engine::Display::SetCursorVisible(true);

  // The arrow runs down and to the right of its tip, and nowhere else.
  EXPECT_GT(Differing(shown, hidden, tip, 24), 200);
  EXPECT_GT(Differing(shown, hidden, tip, 2), 0) << "the tip is on the click point";
  EXPECT_EQ(Differing(shown, hidden, tip - glm::ivec2(8), 4), 0) << "nothing above the tip";
  EXPECT_EQ(Differing(shown, hidden, {0, 0}, 300), 0);
}

}  // namespace
}  // namespace Vessaro::Play
