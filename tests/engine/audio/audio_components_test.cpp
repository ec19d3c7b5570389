/*
 * Runs audio sources and listeners in a world with a silent audio system, so playback advances
 * only by the seconds a test passes in. Components act when the world steps, and the audio system
 * is updated after it. Clips come from the shared media library, whose root the fixture sets for
 * each test and clears again, as the library outlives the test.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/content/database.h"
#include "engine/content/engine_types.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace {

class AudioComponents : public testing::Test {
 protected:
  void SetUp() override {
    Engine::MediaLibrary::Shared().SetRoot(VESSARO_SOURCE_DIR "/tests/engine/audio/data");
  }
  void TearDown() override { Engine::MediaLibrary::Shared().SetRoot({}); }

  // The world goes first, so the audio update works with what the components did in the same
  // frame.
  void Frame(float seconds) {
    world_.Step(seconds);
    audio_.Update(seconds);
  }

  // Declared before the world, so it is destroyed after it and still exists while the world's
  // sources and listeners go.
  Engine::AudioSystem audio_{Engine::AudioSystem::Output::Silent};
  Engine::World world_;
};

TEST_F(AudioComponents, TheLibraryReadsEachSoundOnceBelowItsRoot) {
  Engine::Log::Capture log;
  auto& library = Engine::MediaLibrary::Shared();
  const auto tone = library.Sound("tone.ogg");
  ASSERT_TRUE(tone);
  EXPECT_EQ(library.Sound("tone.ogg"), tone);
  // The mode is part of what identifies a sound: the same file asked for as a stream is a separate
  // clip.
  EXPECT_NE(library.Sound("tone.ogg", Engine::AudioClip::Mode::Streamed), tone);
  EXPECT_EQ(library.Sound("missing.ogg"), nullptr);
  EXPECT_EQ(library.Sound("missing.ogg"), nullptr);
  EXPECT_EQ(library.Sound(""), nullptr);
  const std::string& text = log.Text();
  // First and last mention at the same place means the second request for the missing file logged
  // nothing more.
  EXPECT_EQ(text.find("missing.ogg"), text.rfind("missing.ogg")) << "logged once: " << text;
}

TEST_F(AudioComponents, ASourcePlaysItsClipAndStopsWhenDisabled) {
  auto* object = world_.CreateObject("speaker");
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->SetClip(Engine::MediaLibrary::Shared().Sound("tone.ogg"));
  source->volume = 0.4f;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Frame(0.25f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.25f, 1e-4f);
  // 0.25 + 0.3 = 0.55 s runs past the end of the clip, so a source that does not loop stops by
  // itself.
  Frame(0.3f);
  EXPECT_FALSE(source->IsPlaying());

  source->loop = true;
  source->Play();
  Frame(2.0f);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioComponents, AnAuthoredSourceFindsItsClipAndCanStartItself) {
  // As content builds it: fields set while the object is inactive, then activated.
  auto* object = world_.CreateObject("speaker");
  object->SetActive(false);
  auto* source = object->AddComponent<Engine::AudioSource>();
  source->clip.path = "music.ogg";
  source->stream = true;
  source->play_on_start = true;
  object->SetActive(true);
  ASSERT_TRUE(source->Clip());
  EXPECT_EQ(source->Clip()->GetMode(), Engine::AudioClip::Mode::Streamed);
  // Activation has already found the clip, but playing waits for the first frame.
  EXPECT_FALSE(source->IsPlaying());
  Frame(0.01f);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioComponents, TheListenerEnabledLastIsTheEar) {
  auto* strategy = world_.CreateObject("strategy camera");
  strategy->transform().SetPosition({10, 5, -7});
  strategy->AddComponent<Engine::AudioListener>();
  auto* hero = world_.CreateObject("hero camera");
  hero->transform().SetPosition({1, 2, 3});
  auto* hero_ear = hero->AddComponent<Engine::AudioListener>();
  Frame(0.016f);
  EXPECT_EQ(audio_.ListenerPosition(), glm::vec3(1, 2, 3));

  // With the later ear off, the strategy camera's listener, still enabled, takes over again.
  hero_ear->SetEnabled(false);
  Frame(0.016f);
  EXPECT_EQ(audio_.ListenerPosition(), glm::vec3(10, 5, -7));
  hero->Destroy();
  strategy->transform().SetPosition({0, 9, 0});
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_EQ(audio_.ListenerPosition(), glm::vec3(0, 9, 0));

  Engine::AudioListener::SetMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(Engine::AudioListener::MasterVolume(), 0.25f);
  // No frame lies between: the static setter reaches the running audio system at once.
  EXPECT_FLOAT_EQ(audio_.MasterVolume(), 0.25f);
}

TEST(AudioContent, ASourceIsAuthoredInATemplate) {
  // Called before the content is read, so that the template's component types are known when it is
  // instantiated.
  Engine::RegisterEngineTypes();
  Engine::AudioSystem audio(Engine::AudioSystem::Output::Silent);
  Engine::World world;
  Engine::ContentDatabase content(VESSARO_SOURCE_DIR "/tests/engine/audio/data");
  Engine::SceneObject* speaker = content.Instantiate("speaker", world.scene());
  ASSERT_NE(speaker, nullptr);
  auto* source = speaker->GetComponent<Engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_EQ(source->priority, 10);
  EXPECT_TRUE(source->spatial);
  ASSERT_TRUE(source->Clip());  // found below the content folder
  EXPECT_NEAR(source->Clip()->Length(), 0.5f, 1e-3f);
  // The first step starts the source, with no call to Play, just as for one whose fields are set
  // in code.
  world.Step(0.016f);
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
