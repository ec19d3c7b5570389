/*
 * Paints widget trees into a real window and checks the pixels read back, and also counts the
 * pictures that the painter holds. Control runs from UiSystem::Update, which lays out for the
 * screen size, through Draw, which fills a DrawList, to UiPainter::Paint between the batch's Begin
 * and End; the window is grabbed after that. Canvases use constant pixels, so one unit is one
 * pixel and positions count from the window's centre. Expected columns and rows follow from a
 * window of 320x180, with rows counted from the top.
 */
#include "engine/widgets/ui_painter.h"

#include <chrono>
#include <thread>

#include "engine/render/bitmap.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_batch.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "engine/widgets/theme.h"
#include "engine/widgets/widgets.h"

namespace {

using Engine::SceneObject;

// Adds a world and its UI system to the render fixture, which supplies the window and renderer.
class PainterTest : public Engine::Testing::RenderTest {
 protected:
  // Makes a coloured image under the parent, with its position measured between the two centres.
  SceneObject* Box(SceneObject* parent, glm::vec2 position, glm::vec2 size, Engine::Colour colour) {
    SceneObject* made = world.scene().CreateObject("Box", parent);
    auto* rect = made->AddComponent<Engine::RectTransform>();
    rect->SetPosition(position);
    rect->SetSize(size);
    made->AddComponent<Engine::UiImage>()->colour = colour;
    return made;
  }

  Engine::World world;
  // Built from the world, so it must stay declared after it: members are constructed in order and
  // destroyed in reverse.
  Engine::UiSystem ui{world};
};

TEST_F(PainterTest, DrawsPicturesTextAndClipsWhereTheWidgetsAre) {
  SceneObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::RectTransform>();
  root->AddComponent<Engine::Canvas>()->scale_mode = Engine::Canvas::ScaleMode::ConstantPixels;
  Box(root, {-100, 50}, {40, 40}, {1, 0, 0, 1});
  // Fully transparent, so the view adds no colour of its own and whatever shows in it comes from
  // its child.
  SceneObject* view = Box(root, {100, 0}, {40, 40}, {0, 0, 0, 0});
  view->AddComponent<Engine::Clip>();
  Box(view, {20, 0}, {40, 40}, {0, 1, 0, 1});  // half of it inside the clip
  SceneObject* text = world.scene().CreateObject("Text", root);
  text->AddComponent<Engine::RectTransform>()->SetSize({60, 60});
  auto* label = text->AddComponent<Engine::Label>();
  label->size = 40;
  label->align = Engine::HorizontalAlign::Centre;
  label->SetText("村");

  Engine::UiInput input;
  input.screen_size = {kWidth, kHeight};
  // Update must come before Draw, because it brings in the screen size that the canvas is laid out
  // for.
  ui.Update(input, 1.0f / 60);
  Engine::DrawList list;
  ui.Draw(list);
  auto batch = Engine::SpriteBatch::Create();
  ASSERT_NE(batch, nullptr);
  Engine::UiPainter painter(".");
  renderer->Clear(window->Size(), {0, 0, 0, 1});
  batch->Begin(window->Size());
  painter.Paint(list, *batch, window->Size());
  batch->End();
  Engine::Bitmap frame = window->Grab();

  // Screen rows run down: the red box's centre (60, 140 from the bottom) is at row 40.
  EXPECT_EQ(glm::u8vec3(frame.At(60, 40)), glm::u8vec3(255, 0, 0));
  // The clip covers columns 240 to 280 and the green box 260 to 300, so green shows at 265 and is
  // cut off at 285.
  EXPECT_EQ(glm::u8vec3(frame.At(265, 90)), glm::u8vec3(0, 255, 0));
  EXPECT_EQ(glm::u8vec3(frame.At(285, 90)), glm::u8vec3(0, 0, 0)) << "outside the clip";
  int inked = 0;
  // The 50x50 block around the window's centre, which neither coloured box reaches, so bright
  // pixels here come from the glyph.
  for (int y = 65; y < 115; ++y) {
    for (int x = 135; x < 185; ++x) inked += frame.At(x, y).r > 128;
  }
  EXPECT_GT(inked, 100) << "the Chinese glyph is drawn";
  KeepOnFailure(frame, "widgets");
}

// White text over white: only a shadow makes it show.
TEST_F(PainterTest, AShadowShowsLightTextOverALightPicture) {
  SceneObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::RectTransform>();
  root->AddComponent<Engine::Canvas>()->scale_mode = Engine::Canvas::ScaleMode::ConstantPixels;
  SceneObject* back = Box(root, {0, 0}, {120, 80}, {1, 1, 1, 1});
  SceneObject* text = world.scene().CreateObject("Text", back);
  text->AddComponent<Engine::RectTransform>()->SetSize({120, 80});
  auto* label = text->AddComponent<Engine::Label>();
  label->size = 40;
  label->align = Engine::HorizontalAlign::Centre;
  label->SetText("88");
  auto batch = Engine::SpriteBatch::Create();
  ASSERT_NE(batch, nullptr);
  Engine::UiPainter painter(".");
  // Runs the whole path again from layout to grabbed frame with a fresh list, so a changed label
  // style is picked up, and returns the count of dark pixels.
  auto dark_pixels = [&] {
    Engine::UiInput input;
    input.screen_size = {kWidth, kHeight};
    ui.Update(input, 1.0f / 60);
    Engine::DrawList list;
    ui.Draw(list);
    renderer->Clear(window->Size(), {0, 0, 0, 1});
    batch->Begin(window->Size());
    painter.Paint(list, *batch, window->Size());
    batch->End();
    Engine::Bitmap frame = window->Grab();
    int dark = 0;
    // Exactly the 120x80 white box. The black clear colour outside it must stay out of the count,
    // or the first check could not expect 0.
    for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y) {
      for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x) dark += frame.At(x, y).r < 128;
    }
    return dark;
  };
  EXPECT_EQ(dark_pixels(), 0) << "no shadow, nothing to see";
  label->shadow = {0, 0, 0, 1};
  // The shadow is a plain field, so the label is told of the change by this call.
  label->Restyle();
  EXPECT_GT(dark_pixels(), 40) << "the shadow outlines the digits";
}

// A large picture is let go when the previous paint did not use it and its unused time has run
// out, or when the first paint of a new scene does not show it. The small picture is shown in
// every paint, so the count moves between 2 and 1 with the large one alone.
TEST_F(PainterTest, ALargePictureLongUnshownOrOfASceneLeftIsLetGoAndReadAgainWhenItShows) {
  TempFolder content;
  Engine::Bitmap(600, 600, {0, 0, 255, 255}).SavePng(content.File("large.png"));
  Engine::Bitmap(8, 8, {255, 0, 0, 255}).SavePng(content.File("small.png"));
  Engine::Theme theme;
  ASSERT_TRUE(theme.LoadText("panels: {large: {path: large.png}, small: {path: small.png}}",
                             content.Path()));
  Engine::Theme::SetCurrent(&theme);
  SceneObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::RectTransform>();
  root->AddComponent<Engine::Canvas>()->scale_mode = Engine::Canvas::ScaleMode::ConstantPixels;
  SceneObject* large = Box(root, {-60, 0}, {40, 40}, {1, 1, 1, 1});
  large->GetComponent<Engine::UiImage>()->SetSprite("large");
  SceneObject* small = Box(root, {60, 0}, {40, 40}, {1, 1, 1, 1});
  small->GetComponent<Engine::UiImage>()->SetSprite("small");
  auto batch = Engine::SpriteBatch::Create();
  ASSERT_NE(batch, nullptr);
  Engine::UiPainter painter(content.Path());
  // Lays out once, then paints the same list the given number of times, clearing before each, and
  // returns the last result.
  auto paint = [&](int times) {
    Engine::UiInput input;
    input.screen_size = {kWidth, kHeight};
    ui.Update(input, 1.0f / 60);
    Engine::DrawList list;
    ui.Draw(list);
    for (int i = 0; i < times; ++i) {
      renderer->Clear(window->Size(), {0, 0, 0, 1});
      batch->Begin(window->Size());
      painter.Paint(list, *batch, window->Size());
      batch->End();
    }
    return window->Grab();
  };

  painter.SetUnusedTime(std::chrono::milliseconds(50));
  paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 2u);
  // Sleeps past the 50 ms limit, so from here time alone no longer keeps the large picture.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  large->SetActive(false);
  paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 2u) << "the paint before used it, however long ago";
  // The paint just before did not use the large picture and its time is up, so both conditions now
  // hold.
  paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 1u) << "the small one stays, the large one goes";
  large->SetActive(true);
  Engine::Bitmap frame = paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 2u);
  // The large box is centred at column 160 - 60 = 100 and the small one at 220. White tints leave
  // the pictures' own blue and red unchanged.
  EXPECT_EQ(glm::u8vec3(frame.At(100, 90)), glm::u8vec3(0, 0, 255)) << "read again and drawn";
  EXPECT_EQ(glm::u8vec3(frame.At(220, 90)), glm::u8vec3(255, 0, 0));

  // A new scene keeps the large pictures its first paint shows and lets the others go at once.
  painter.SetUnusedTime(std::chrono::hours(1));
  paint(1);
  painter.SceneChanged();
  paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 2u) << "the new scene shows it";
  large->SetActive(false);
  // Paints without the large picture, which is still held because of the long limit, before the
  // scene changes.
  paint(1);
  painter.SceneChanged();
  paint(1);
  EXPECT_EQ(painter.PicturesHeld(), 1u) << "only the scene left behind showed it";
  Engine::Theme::SetCurrent(nullptr);
  KeepOnFailure(frame, "pictures_read_again");
}

}  // namespace
