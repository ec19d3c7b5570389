/*
 * Runs the video component inside a world: a step of the world moves the film on, and the
 * component passes its start, new pictures and end to subscribers. The tests cover opening a clip
 * on activation, opening one by hand, and loading the component from a template.
 */
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/scene/scene.h"

namespace {

TEST(VideoPlayer, PlaysOnItsOwnAndReportsPicturesAndTheEnd) {
  Engine::AudioSystem audio(Engine::AudioSystem::Output::Silent);
  Engine::MediaLibrary::Shared().SetRoot(VESSARO_SOURCE_DIR "/tests/engine/video/data");
  Engine::World world;
  auto* screen = world.CreateObject("screen");
  // The object stays inactive while the component is added and given its path, so activation finds
  // the clip already named.
  screen->SetActive(false);
  auto* player = screen->AddComponent<Engine::VideoPlayer>();
  player->clip.path = "clip.ogv";
  screen->SetActive(true);
  // The media root is cleared straight after activation, so the film must have been opened by
  // then.
  Engine::MediaLibrary::Shared().SetRoot({});
  ASSERT_TRUE(player->HasFilm());

  std::vector<std::string> heard;
  std::vector<std::uint64_t> uploads;
  player->onStarted.Subscribe([&] { heard.emplace_back("started"); });
  player->onEnd.Subscribe([&] { heard.emplace_back("end"); });
  player->onFrame.Subscribe(
      [&](const Engine::VideoFrame& frame) { uploads.push_back(frame.version); });

  // Thirty steps of 0.05 make 1.5 seconds, enough to pass the end of the one-second clip. Only two
  // distinct pictures are in it, hence versions 1 and 2.
  for (int frame = 0; frame < 30; ++frame) world.Step(0.05f);
  EXPECT_EQ(heard, (std::vector<std::string>{"started", "end"}));
  EXPECT_EQ(uploads, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(player->HasEnded());
}

TEST(VideoPlayer, SkipEndsAtOnceAndDisablingStops) {
  Engine::World world;
  auto* player = world.CreateObject("screen")->AddComponent<Engine::VideoPlayer>();
  EXPECT_EQ(player->Frame(), nullptr);
  player->Skip();  // no film: nothing to end
  EXPECT_FALSE(player->Open("absent.ogv"));
  ASSERT_TRUE(player->Open(VESSARO_SOURCE_DIR "/tests/engine/video/data/clip.ogv"));
  int ends = 0;
  player->onEnd.Subscribe([&] { ++ends; });
  world.Step(0.05f);
  EXPECT_TRUE(player->IsPlaying());
  player->SetEnabled(false);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(ends, 0);
  // Disabling stopped the film without ending it, so a skip still has an end to report, even on a
  // disabled component.
  player->Skip();
  EXPECT_EQ(ends, 1);
}

TEST(VideoPlayer, IsAuthoredInATemplate) {
  Engine::RegisterEngineTypes();
  Engine::World world;
  Engine::ContentDatabase content(VESSARO_SOURCE_DIR "/tests/engine/video/data");
  Engine::SceneObject* screen = content.Instantiate("screen", world.scene());
  ASSERT_NE(screen, nullptr);
  auto* player = screen->GetComponent<Engine::VideoPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->HasFilm());
  EXPECT_FLOAT_EQ(player->volume, 0.3f);
  world.Step(0.05f);
  EXPECT_FALSE(player->IsPlaying());  // waits to be told
  player->Play();
  world.Step(0.05f);
  // One step after Play is enough to bring the first picture.
  EXPECT_EQ(player->Frame()->version, 1u);
}

}  // namespace
