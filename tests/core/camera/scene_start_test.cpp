/*
 * Enters and loads whole colony scenes, then checks where the camera stands and what music plays
 * once frames have run. The scene hook is set before a scene is entered, and puts the camera and
 * the sound channels into it. Play steps the world and then the silent device, so music positions
 * move with game time.
 */
#include <gtest/gtest.h>

#include "core/audio/the_audio.h"
#include "core/camera/the_camera.h"
#include "core/game/colony_scenes.h"
#include "core/register_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/content/engine_types.h"
#include "engine/render/components/camera.h"

namespace {

/// Colony scenes with the strategy camera, authored 10 up and 10 back from the origin, and the
/// sound channels.
class ColonyStart : public ColonyTest {
 protected:
  static void SetUpTestSuite() {
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
  }

  void SetUp() override {
    ColonyTest::SetUp();
    Engine::MediaLibrary::Shared().SetRoot(VESSARO_TEST_DATA "/audio");
    scenes_.extra = [](Engine::Scene& scene) {
      Engine::SceneObject* camera = scene.CreateObject("Main Camera");
      // This pose gives the camera its offset of (0, 10, -10) from the ground point it looks at.
      camera->transform().SetPosition({0, 10, -10});
      camera->transform().LookAt({0, 0, 0});
      camera->AddComponent<Engine::Camera>();
      camera->AddComponent<Vessaro::TheCamera>();
      scene.CreateObject("Audio")->AddComponent<Vessaro::TheAudio>();
    };
  }
  void TearDown() override {
    Engine::MediaLibrary::Shared().SetRoot({});
    ColonyTest::TearDown();
  }

  void Play(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world_->Step(1.0f / 60);
      device_.Update(1.0f / 60);
    }
  }
  glm::vec3 View() const { return Vessaro::TheCamera::Get()->object().transform().position(); }

  Engine::AudioSystem device_{Engine::AudioSystem::Output::Silent};
};

TEST_F(ColonyStart, ANewGameOpensAtTheScenesViewAndASavedViewStaysAfterLoading) {
  Enter("Bagdad");
  Play(1);
  EXPECT_NEAR(glm::distance(View(), glm::vec3(0, 10, -10)), 0, 1e-3f);

  // The target (20, 0, 5) plus the authored offset puts the camera at (20, 10, -5), the place
  // expected after loading.
  Vessaro::TheCamera::Get()->MoveToTarget({20, 0, 5});
  Play(0.5f);
  ASSERT_TRUE(Game().Save("view"));
  ASSERT_TRUE(Vessaro::TheGame::Load("view"));
  // Two seconds of frames would show a start-up step that pulls the view back to the authored
  // pose.
  Play(2);
  EXPECT_NEAR(glm::distance(View(), glm::vec3(20, 10, -5)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(Vessaro::TheCamera::Get()->GetTargetPos(), glm::vec3(20, 0, 5)), 0,
              1e-3f);
}

TEST_F(ColonyStart, TheColonyPlaylistStartsOnTheFirstUpdate) {
  scenes_.settings.music_playlist = {Engine::SoundRef{{"horn.ogg"}}, Engine::SoundRef{{"oud.ogg"}}};
  Enter("Bagdad");
  Play(0.1f);
  Vessaro::TheAudio* audio = Vessaro::TheAudio::Get();
  ASSERT_TRUE(audio->IsMusicPlaying("music"));
  Engine::AudioSource* music = audio->GetMusicChannel("music");
  EXPECT_EQ(music->volume, 0.4f);
  const auto horn =
      Engine::MediaLibrary::Shared().Sound("horn.ogg", Engine::AudioClip::Mode::Streamed);
  EXPECT_EQ(music->Clip(), horn);
  // With the 0.1 s already played, this ends past the third horn and inside the oud.
  Play(3 * horn->Length());
  EXPECT_NE(music->Clip(), horn) << "three plays of the first clip, then the next";
  EXPECT_TRUE(audio->IsMusicPlaying("music"));
}

}  // namespace
