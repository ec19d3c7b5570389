/*
 * Plays a short film into an image on a canvas and reads the draw list to see its live texture
 * appear, then vanish with the image. The audio output is silent, so no sound device is needed.
 */
#include "ui/video/video_image.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/widgets.h"

namespace {

// The live pictures of the images being drawn.
std::vector<Engine::TextureId> LivePictures(Engine::UiSystem& ui) {
  Engine::UiInput input;
  input.screen_size = {320, 240};
  ui.Update(input, 1.0f / 60);
  Engine::DrawList list;
  ui.Draw(list);
  std::vector<Engine::TextureId> live;
  for (const Engine::DrawBatch& batch : list.batches()) {
    // Other batches may use ordinary textures, so only live ones are kept. A picture drawn in two
    // batches would be listed twice.
    if (Engine::TextureTable::IsLive(batch.texture)) live.push_back(batch.texture);
  }
  return live;
}

TEST(VideoImage, ShowsTheFilmAsALivePictureThatGoesWithTheImage) {
  Engine::AudioSystem audio(Engine::AudioSystem::Output::Silent);
  Engine::World world;
  Engine::UiSystem ui{world};
  Engine::SceneObject* root = world.CreateObject("Canvas");
  root->AddComponent<Engine::RectTransform>();
  root->AddComponent<Engine::Canvas>()->scale_mode = Engine::Canvas::ScaleMode::ConstantPixels;
  auto* player = root->AddComponent<Engine::VideoPlayer>();
  ASSERT_TRUE(player->Open(VESSARO_SOURCE_DIR "/tests/engine/video/data/clip.ogv"));
  Engine::SceneObject* screen = world.scene().CreateObject("Screen", root);
  screen->AddComponent<Engine::RectTransform>()->SetSize({160, 120});
  screen->AddComponent<Vessaro::VideoImage>()->player = player;
  // Lets a little film time pass so that there is a picture to draw.
  world.Step(0.05f);

  const std::vector<Engine::TextureId> shown = LivePictures(ui);
  ASSERT_EQ(shown.size(), 1u);
  // Destroyed at once, without waiting for a step. The player lives on the canvas and stays, so
  // the texture must be released by the image itself.
  screen->DestroyImmediate();
  EXPECT_FALSE(Engine::TextureTable::IsLive(shown[0])) << "its pixels are let go";
  EXPECT_TRUE(LivePictures(ui).empty());
}

}  // namespace
