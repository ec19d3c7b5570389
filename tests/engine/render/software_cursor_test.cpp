/*
 * Checks where a software-drawn pointer picture lands and when it is withheld. The fixture gives
 * each test a cursor whose picture has a distinct click pixel, so one test can compare the
 * computed rectangle with the pixels of a real frame. The other switches the cursor through its
 * states and asks for a placement after each change.
 */
#include "engine/render/software_cursor.h"

#include <gtest/gtest.h>

#include "engine/render/gpu.h"
#include "render_fixture.h"

namespace Engine {
namespace {

class SoftwareCursorTest : public Testing::RenderTest {
 protected:
  /// A green 8x6 picture with one red pixel at its click point.
  void SetUp() override {
    RenderTest::SetUp();
    Bitmap image(8, 6, {0, 255, 0, 255});
    image.Set(2, 3, {255, 0, 0, 255});
    cursor.SetPicture(Texture::FromImage(image, {.mipmaps = false, .repeat = false}), {2, 3});
  }

  SoftwareCursor cursor;
};

TEST_F(SoftwareCursorTest, ThePictureLiesWithItsClickPointOnThePointer) {
  // The pointer counts from the bottom left, the screen from the top left.
  struct Case {
    glm::vec2 pointer;
    ScreenRect expected;
  } cases[] = {
      {{100, 80}, {98, 97, 8, 6}},
      {{0, kHeight}, {-2, -3, 8, 6}},  // the top left corner: the picture hangs over the edge
      {{kWidth - 1, 1}, {kWidth - 3, kHeight - 4, 8, 6}},
  };
  for (const Case& c : cases) {
    std::optional<ScreenRect> place = cursor.Placement(c.pointer, kHeight);
    ASSERT_TRUE(place) << c.pointer.x << ", " << c.pointer.y;
    EXPECT_EQ(place->x, c.expected.x);
    EXPECT_EQ(place->y, c.expected.y);
    EXPECT_EQ(place->width, c.expected.width);
    EXPECT_EQ(place->height, c.expected.height);
  }

  auto batch = SpriteBatch::Create();
  ASSERT_NE(batch, nullptr);
  renderer->Clear(window->Size(), {0, 0, 0, 1});
  batch->Begin(window->Size());
  batch->Draw(nullptr, {0, 0, kWidth, kHeight}, {0, 0, 1, 1});  // the interface beneath
  cursor.Draw(*batch, glm::vec2(100, 80), kHeight);
  batch->End();
  Bitmap frame = window->Grab();
  // The picture covers columns 98 to 105, so 100 is its red click pixel, 99 its green body, and 97
  // the blue quad just outside.
  EXPECT_EQ(glm::u8vec3(frame.At(100, kHeight - 80)), glm::u8vec3(255, 0, 0));
  EXPECT_EQ(glm::u8vec3(frame.At(99, kHeight - 80)), glm::u8vec3(0, 255, 0));
  EXPECT_EQ(glm::u8vec3(frame.At(97, kHeight - 80)), glm::u8vec3(0, 0, 255));
  KeepOnFailure(frame, "software_cursor");
}

TEST_F(SoftwareCursorTest, NothingIsDrawnWhileHiddenPutAwayOrOutsideTheWindow) {
  EXPECT_TRUE(cursor.Active());
  // An empty pointer position stands for a pointer outside the window.
  EXPECT_FALSE(cursor.Placement(std::nullopt, kHeight));
  cursor.SetVisible(false);
  EXPECT_FALSE(cursor.Placement(glm::vec2(10, 10), kHeight));
  cursor.SetVisible(true);
  EXPECT_TRUE(cursor.Placement(glm::vec2(10, 10), kHeight));
  // Visibility is still on here, so the missing picture alone withholds the placement.
  cursor.SetPicture(nullptr, {0, 0});
  EXPECT_FALSE(cursor.Active());
  EXPECT_FALSE(cursor.Placement(glm::vec2(10, 10), kHeight));
}

}  // namespace
}  // namespace Engine
