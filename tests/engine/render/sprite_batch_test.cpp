#include "engine/render/sprite_batch.h"

#include <gtest/gtest.h>

#include "engine/render/gpu.h"
#include "render_fixture.h"

namespace Engine {
namespace {

class SpriteBatchTest : public Testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    batch = SpriteBatch::Create();
    ASSERT_NE(batch, nullptr);
    renderer->Clear(window->Size(), {0, 0, 0, 1});
  }

  glm::u8vec3 At(const Bitmap& frame, int x, int y) { return glm::u8vec3(frame.At(x, y)); }

  std::unique_ptr<SpriteBatch> batch;
};

const glm::u8vec3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

TEST_F(SpriteBatchTest, OneDrawCallPerRunOfTextureAndClipJoiningRunsThatNothingCovers) {
  auto picture = Texture::FromImage(Bitmap(4, 4, {255, 255, 255, 255}));
  batch->Begin(window->Size());
  batch->Draw(nullptr, {10, 10, 20, 20}, {1, 0, 0, 1});
  batch->Draw(nullptr, {40, 10, 20, 20}, {1, 0, 0, 1});
  batch->Draw(picture.get(), {70, 10, 20, 20}, {0, 0, 1, 1});
  batch->PushClip({0, 0, 12, 200});
  batch->Draw(picture.get(), {10, 40, 20, 20}, {0, 1, 0, 1});
  batch->PushClip({100, 0, 50, 50});  // outside the clip around it: nothing shows
  batch->Draw(picture.get(), {100, 10, 20, 20}, {0, 1, 0, 1});
  batch->PopClip();
  batch->PopClip();
  batch->Draw(picture.get(), {10, 70, 20, 20}, {0, 1, 0, 0.5f});
  batch->End();
  EXPECT_EQ(batch->DrawCalls(), 3) << "the last picture joins the first picture's run";
  EXPECT_EQ(batch->QuadCount(), 5u);

  Bitmap frame = window->Grab();
  EXPECT_EQ(At(frame, 15, 15), kRed);
  EXPECT_EQ(At(frame, 75, 15), kBlue);
  EXPECT_EQ(At(frame, 11, 45), kGreen);
  EXPECT_EQ(At(frame, 15, 45), kBlack);  // clipped away
  EXPECT_EQ(At(frame, 110, 15), kBlack);
  EXPECT_NEAR(At(frame, 15, 75).g, 128, 2);  // half transparent over black
  KeepOnFailure(frame, "sprites");
}

TEST_F(SpriteBatchTest, APictureDrawnSmallShowsItsSmallerLevels) {
  // Red and blue texels in a checkerboard: every smaller level is their mean, where the picture
  // itself, sampled at these pixels, is mostly one or the other.
  Bitmap checks(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      checks.Set(x, y, (x + y) % 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
  }
  // Where a side is odd every texel still counts: three stripes make one grey texel, and a white
  // dot in the middle of five dark texels is not lost between the next level's two.
  Bitmap stripes(3, 1);
  stripes.Set(0, 0, {255, 0, 0, 255});
  stripes.Set(1, 0, {0, 255, 0, 255});
  stripes.Set(2, 0, {0, 0, 255, 255});
  Bitmap dot(5, 1, {0, 0, 0, 255});
  dot.Set(2, 0, {255, 255, 255, 255});
  auto checked = Texture::FromImage(checks);
  auto striped = Texture::FromImage(stripes);
  auto dotted = Texture::FromImage(dot);
  batch->Begin(window->Size());
  batch->Draw(checked.get(), {10, 10, 5, 5});
  batch->Draw(striped.get(), {30, 10, 1, 1});
  batch->Draw(dotted.get(), {40, 10, 2, 1});
  batch->End();

  Bitmap frame = window->Grab();
  for (int y = 10; y < 15; ++y) {
    for (int x = 10; x < 15; ++x) {
      const glm::u8vec3 texel = At(frame, x, y);
      EXPECT_NEAR(texel.r, 128, 3) << x << ", " << y;
      EXPECT_NEAR(texel.b, 128, 3) << x << ", " << y;
    }
  }
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(At(frame, 30, 10)[channel], 85, 3) << "stripe " << channel;
  for (int x = 40; x < 42; ++x) EXPECT_NEAR(At(frame, x, 10).r, 51, 6) << "the dot at " << x;
  KeepOnFailure(frame, "smaller_levels");
}

TEST_F(SpriteBatchTest, AQuadNeverMovesBeneathWhatWasDrawnOverItsPlace) {
  auto picture = Texture::FromImage(Bitmap(4, 4, {255, 255, 255, 255}));
  batch->Begin(window->Size());
  batch->Draw(picture.get(), {10, 10, 40, 40}, {0, 0, 1, 1});
  batch->Draw(nullptr, {20, 20, 40, 40}, {1, 0, 0, 1});
  batch->Draw(picture.get(), {30, 30, 40, 40}, {0, 1, 0, 1});   // over the red: a run of its own
  batch->Draw(picture.get(), {100, 10, 10, 10}, {0, 1, 0, 1});  // joins the green one
  batch->End();
  EXPECT_EQ(batch->DrawCalls(), 3);
  Bitmap frame = window->Grab();
  EXPECT_EQ(At(frame, 15, 15), kBlue);
  EXPECT_EQ(At(frame, 25, 25), kRed);
  EXPECT_EQ(At(frame, 35, 35), kGreen);
  EXPECT_EQ(At(frame, 105, 15), kGreen);
  KeepOnFailure(frame, "sprite order");
}

TEST_F(SpriteBatchTest, NineSliceKeepsCornersAndStretchesTheRest) {
  // Two-texel red corners, green edges and a blue middle.
  Bitmap picture(8, 8, {0, 0, 255, 255});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool edge_x = x < 2 || x >= 6;
      bool edge_y = y < 2 || y >= 6;
      if (edge_x && edge_y)
        picture.Set(x, y, {255, 0, 0, 255});
      else if (edge_x || edge_y)
        picture.Set(x, y, {0, 255, 0, 255});
    }
  }
  auto texture = Texture::FromImage(picture, {.mipmaps = false, .repeat = false, .nearest = true});
  batch->Begin(window->Size());
  batch->DrawNineSlice(texture.get(), {0, 0, 200, 100}, {{2, 2, 2, 2}, 2});
  batch->DrawNineSlice(texture.get(), {250, 0, 6, 6}, {{2, 2, 2, 2}, 2});  // smaller than borders
  batch->End();
  Bitmap frame = window->Grab();
  EXPECT_EQ(At(frame, 3, 3), kRed);  // corners are 4 px at scale 2
  EXPECT_EQ(At(frame, 196, 96), kRed);
  EXPECT_EQ(At(frame, 100, 2), kGreen);
  EXPECT_EQ(At(frame, 2, 50), kGreen);
  EXPECT_EQ(At(frame, 100, 50), kBlue);
  EXPECT_EQ(At(frame, 5, 5), kBlue);
  EXPECT_EQ(At(frame, 251, 1), kRed);
  EXPECT_EQ(At(frame, 255, 5), kRed);
  KeepOnFailure(frame, "nine_slice");
}

TEST_F(SpriteBatchTest, GlyphsPackIntoTheAtlasAndTakeTheirColourFromTheQuad) {
  TextureAtlas atlas(32, true);
  std::vector<std::uint8_t> glyph(std::size_t{10} * 10, 255);
  auto first = atlas.Insert(10, 10, glyph.data());
  auto second = atlas.Insert(10, 10, glyph.data());
  ASSERT_TRUE(first && second);
  EXPECT_LE(first->z, second->x);                   // side by side, not overlapping
  EXPECT_TRUE(atlas.Insert(10, 10, glyph.data()));  // a new shelf
  EXPECT_FALSE(atlas.Insert(40, 4, glyph.data()));  // wider than the atlas
  for (int i = 0; i < 6; ++i) atlas.Insert(10, 10, glyph.data());
  EXPECT_FALSE(atlas.Insert(10, 10, glyph.data()));  // full
  atlas.Clear();
  EXPECT_TRUE(atlas.Insert(10, 10, glyph.data()));

  auto uv = atlas.Insert(10, 10, glyph.data());
  batch->Begin(window->Size());
  batch->Draw(atlas.GetTexture().get(), {20, 20, 10, 10}, {1, 1, 0, 1}, *uv);
  batch->End();
  EXPECT_EQ(At(window->Grab(), 25, 25), glm::u8vec3(255, 255, 0));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(SpriteBatchTest, AFilmPictureUploadsOnlyWhenItsVersionMovesOn) {
  StreamTexture film;
  EXPECT_EQ(film.Get(), nullptr);
  std::vector<std::uint8_t> red(std::size_t{4} * 4 * 4, 0), green(std::size_t{4} * 4 * 4, 0);
  for (std::size_t i = 0; i < red.size(); i += 4) {
    red[i] = 255;
    red[i + 3] = 255;
    green[i + 1] = 255;
    green[i + 3] = 255;
  }
  film.Update(4, 4, red.data(), 1);
  const Texture* first = film.Get().get();
  film.Update(4, 4, green.data(), 1);  // the same version: nothing new to show
  batch->Begin(window->Size());
  batch->Draw(film.Get().get(), {0, 0, 40, 40});
  batch->End();
  EXPECT_EQ(At(window->Grab(), 20, 20), kRed);

  film.Update(4, 4, green.data(), 2);
  EXPECT_EQ(film.Get().get(), first);  // same size, same texture
  film.Update(8, 2, green.data(), 3);
  EXPECT_NE(film.Get().get(), first);
  EXPECT_EQ(film.Get()->Size(), glm::ivec2(8, 2));
}

}  // namespace
}  // namespace Engine
