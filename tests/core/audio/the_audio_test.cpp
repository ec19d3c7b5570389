/*
 * Runs the sound channels against a silent device and reads back what their sources do: owner
 * object, clip, volume and play position. The fixture steps the world and then the device in small
 * fixed steps, so a position can be compared with the seconds stepped. A source's volume is the
 * asked volume times a saved setting, so each test starts from a new game record. The playlist
 * tests sample one channel frame by frame and compare the list of clips that started.
 */
#include "core/audio/the_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/register_types.h"
#include "core/save/save_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/content/engine_types.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"

namespace {

using Engine::SoundRef;

const SoundRef kHorn{{"horn.ogg"}};
const SoundRef kOud{{"oud.ogg"}};

/// A scene with the sound channels and a camera at the origin, heard through a silent device
/// that plays and ends sounds on time.
class SoundChannels : public testing::Test {
 protected:
  static constexpr float kStep = 0.01f;

  static void SetUpTestSuite() {
    Engine::RegisterEngineTypes();
    Vessaro::RegisterColonyTypes();
  }

  void SetUp() override {
    Engine::MediaLibrary::Shared().SetRoot(VESSARO_TEST_DATA "/audio");
    // Dropping the old record first keeps volumes set by one test out of the next.
    Vessaro::SaveData::Unload();
    Vessaro::SaveData::NewGame("sound");
    world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    audio_object = world.CreateObject("Audio");
    audio = audio_object->AddComponent<Vessaro::TheAudio>();
    // One frame passes before the test body, so the new components have been stepped once when it
    // calls them.
    Frame();
  }
  void TearDown() override {
    Vessaro::SaveData::Unload();
    Engine::MediaLibrary::Shared().SetRoot({});
  }

  void Frame() {
    // The world goes first, so the device advances what the components asked for in this same
    // frame.
    world.Step(kStep);
    device.Update(kStep);
  }
  void Frames(float seconds) {
    // Half a step is taken off because t gathers rounding errors: 0.2 s gives 20 frames, never a
    // stray 21st.
    for (float t = 0; t < seconds - kStep / 2; t += kStep) Frame();
  }

  static std::shared_ptr<const Engine::AudioClip> Music(const SoundRef& sound) {
    // The tests compare this pointer with a source's clip, which relies on the library handing out
    // one clip object for the same path and mode.
    return Engine::MediaLibrary::Shared().Sound(sound.path, Engine::AudioClip::Mode::Streamed);
  }
  static float Length(const SoundRef& sound) { return Music(sound)->Length(); }

  /// Which clips start on a music channel over some seconds, by file name.
  std::vector<std::string> Plays(std::string_view channel, float seconds) {
    std::vector<std::string> plays;
    Engine::AudioSource* source = audio->GetMusicChannel(channel);
    std::shared_ptr<const Engine::AudioClip> last;
    float last_time = 1e9f;
    for (float t = 0; t < seconds; t += kStep) {
      // A start is a changed clip or a position that went back. The second of three horns in a row
      // has the same clip, and shows only by its time falling from near the end to near zero.
      if (source->IsPlaying() && (source->Clip() != last || source->Time() < last_time)) {
        // Whatever is not the horn is logged as the oud, so the channel may hold only these two.
        plays.emplace_back(source->Clip() == Music(kHorn) ? "horn" : "oud");
      }
      // Silence is remembered as no clip, so the same clip counts again after a gap.
      last = source->IsPlaying() ? source->Clip() : nullptr;
      last_time = source->Time();
      Frame();
    }
    return plays;
  }

  // Declared before the world, so it is destroyed after it and outlives the sources.
  Engine::AudioSystem device{Engine::AudioSystem::Output::Silent};
  Engine::World world;
  Engine::SceneObject* audio_object = nullptr;
  Vessaro::TheAudio* audio = nullptr;
};

TEST_F(SoundChannels, EachChannelIsOneSourceOnItsOwnObject) {
  audio->PlaySFX("ui", kHorn, 0.8f, true);
  audio->PlayMusic("ui", kOud, 0.4f, true, false);
  Engine::AudioSource* effect = audio->GetChannel("ui");
  Engine::AudioSource* music = audio->GetMusicChannel("ui");
  ASSERT_TRUE(effect && music);
  EXPECT_NE(effect, music) << "music names are a space of their own";
  EXPECT_EQ(effect->object().name(), "AudioChannel-ui");
  EXPECT_EQ(effect->object().parent(), audio_object);
  EXPECT_EQ(effect->priority, 128);

  // An effect without a channel name or without a sound makes no object, so there are still two
  // children: the effect and the music source of "ui".
  audio->PlaySFX("", kHorn, 1, true);
  audio->PlaySFX("order", SoundRef{}, 1, true);
  EXPECT_FALSE(audio->DoesChannelExist("order"));
  EXPECT_EQ(audio->CreateChannel(""), nullptr);
  EXPECT_EQ(audio_object->ChildCount(), 2u);
}

TEST_F(SoundChannels, APriorityEffectCutsABusyChannelAndAnOtherWaits) {
  audio->PlaySFX("ui", kHorn, 0.8f, true);
  audio->PlaySFX("build", kHorn, 0.5f, false);
  Frames(0.2f);
  // Both channels are 0.2 s into their sound. The last argument decides: true starts again from
  // zero, false leaves the busy channel alone.
  audio->PlaySFX("ui", kHorn, 0.8f, true);
  audio->PlaySFX("build", kHorn, 0.5f, false);
  EXPECT_NEAR(audio->GetChannel("ui")->Time(), 0, 1e-4f) << "restarted";
  EXPECT_NEAR(audio->GetChannel("build")->Time(), 0.2f, 1e-3f) << "kept its first sound";
}

TEST_F(SoundChannels, PositionalSoundsFadeBetweenTenAndFortyUnits) {
  struct Case {
    float distance;
    float volume;  // 0: not played
  };
  // The fade is linear: 25 is halfway from 10 to 40, so 0.5 becomes 0.25. At 39.5 under 0.01 would
  // be left, and such a faint sound is not played.
  const Case cases[] = {{5, 0.5f}, {10, 0.5f}, {25, 0.25f}, {39.5f, 0}, {40, 0}, {60, 0}};
  for (const Case& c : cases) {
    // Each distance has its own channel, so no request meets a busy one and a null channel can
    // only mean this case was refused.
    const std::string channel = "build-" + std::to_string(c.distance);
    audio->PlaySFX3D(channel, kHorn, {0, 0, c.distance}, 0.5f, 10, 40, false);
    Engine::AudioSource* source = audio->GetChannel(channel);
    if (c.volume == 0) {
      EXPECT_EQ(source, nullptr) << c.distance;
      continue;
    }
    ASSERT_NE(source, nullptr) << c.distance;
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->volume, c.volume, 1e-6f) << c.distance;
  }
}

TEST_F(SoundChannels, TheSavedSettingsScaleEffectsAndMusic) {
  Vessaro::SaveData* data = Vessaro::SaveData::Get();
  data->sfx_volume = 0.5f;
  data->music_volume = 0.25f;
  audio->PlaySFX("ui", kHorn, 0.8f, true);
  audio->PlayMusic("music", kOud, 0.4f, true, false);
  // 0.8 asked times 0.5 saved is 0.4, and 0.4 times 0.25 is 0.1 for the music.
  EXPECT_NEAR(audio->GetChannel("ui")->volume, 0.4f, 1e-6f);
  EXPECT_NEAR(audio->GetMusicChannel("music")->volume, 0.1f, 1e-6f);

  data->sfx_volume = 1;
  audio->CreateChannel("select");
  audio->RefreshVolume();
  EXPECT_NEAR(audio->GetChannel("ui")->volume, 0.8f, 1e-6f);
  EXPECT_NEAR(audio->GetChannel("select")->volume, 0.8f, 1e-6f) << "never asked: 0.8";

  data->master_volume = 0.7f;
  // The saved master volume is read when the component starts, so a second one is needed after the
  // change. Setting the volume later reaches the device but leaves the record at 0.7.
  Engine::World next;
  next.CreateObject("Audio")->AddComponent<Vessaro::TheAudio>();
  next.Step(kStep);
  EXPECT_NEAR(device.MasterVolume(), 0.7f, 1e-6f) << "the listener takes the saved volume";
  Vessaro::TheAudio::Get()->SetVolume(0.3f);
  EXPECT_NEAR(device.MasterVolume(), 0.3f, 1e-6f);
  EXPECT_EQ(data->master_volume, 0.7f);
}

TEST_F(SoundChannels, TheClipAlreadyPlayingIsNotRestarted) {
  audio->PlayMusic("music", kOud, 0.4f, true, false);
  Frames(0.3f);
  audio->PlayMusic("music", kOud, 0.4f, true, false);
  EXPECT_NEAR(audio->GetMusicChannel("music")->Time(), 0.3f, 1e-3f);
  audio->PlayMusic("music", kHorn, 0.4f, true, false);
  EXPECT_NEAR(audio->GetMusicChannel("music")->Time(), 0, 1e-4f);
}

TEST_F(SoundChannels, TheColonyPlaylistPlaysEachClipThreeTimesWithoutEnd) {
  audio->PlayMusic("music", std::vector<SoundRef>{kHorn, kOud}, false, 0.4f, -1, 3, false);
  const float pass = 3 * (Length(kHorn) + Length(kOud));
  // Sampling ends 0.1 s short of two passes, before a third could add a start.
  const auto plays = Plays("music", 2 * pass - 0.1f);
  EXPECT_EQ(plays, (std::vector<std::string>{"horn", "horn", "horn", "oud", "oud", "oud", "horn",
                                             "horn", "horn", "oud", "oud", "oud"}));
  EXPECT_NEAR(audio->GetMusicChannel("music")->volume, 0.4f, 1e-6f);
}

TEST_F(SoundChannels, APassLimitStopsThePlaylist) {
  struct Case {
    bool random;
    int passes;
    std::size_t plays;
  };
  // In order, one pass is both clips three times, so 6 starts. At random, a pass is a single
  // start.
  const Case cases[] = {{false, 1, 6}, {false, 0, 0}, {true, 1, 1}, {true, 2, 2}};
  for (const Case& c : cases) {
    const std::string channel = "battle-" + std::to_string(&c - cases);
    audio->PlayMusic(channel, std::vector<SoundRef>{kHorn, kOud}, c.random, 0.4f, c.passes, 3,
                     false);
    const float pass = 3 * (Length(kHorn) + Length(kOud));
    EXPECT_EQ(Plays(channel, 2 * pass).size(), c.plays)
        << (c.random ? "random, " : "in order, ") << c.passes << " passes";
    EXPECT_FALSE(audio->IsMusicPlaying(channel));
  }
}

TEST_F(SoundChannels, ANewPlaylistOrAStopEndsTheRunningOne) {
  audio->PlayMusic("music", std::vector<SoundRef>{kHorn}, false, 0.4f, -1, 1, false);
  Frames(0.1f);
  audio->PlayMusic("music", std::vector<SoundRef>{kOud}, false, 0.4f, -1, 1, false);
  // The first sample is taken before any frame, so a horn that outlived the call would head the
  // list.
  const auto plays = Plays("music", 3 * Length(kOud) - 0.1f);
  EXPECT_EQ(plays, (std::vector<std::string>{"oud", "oud", "oud"}));

  audio->StopMusic("music");
  EXPECT_FALSE(audio->IsMusicPlaying("music"));
  Frames(2 * Length(kOud));
  EXPECT_FALSE(audio->IsMusicPlaying("music")) << "the playlist does not start its next clip";
}

TEST_F(SoundChannels, AFadeFromSilenceOnlyFadesIn) {
  audio->PlayMusic("music", kOud, 0.5f, true, true);
  Engine::AudioSource* source = audio->GetMusicChannel("music");
  EXPECT_TRUE(source->IsPlaying()) << "nothing to fade out first";
  // The fade in takes two seconds: half the volume after one, and exactly the target after 2.1.
  Frames(1);
  EXPECT_NEAR(source->volume, 0.25f, 0.01f);
  Frames(1.1f);
  EXPECT_EQ(source->volume, 0.5f);

  // A second fade takes the first clip down before the next comes up.
  audio->PlayMusic("music", kHorn, 0.5f, true, true);
  Frames(1);
  EXPECT_EQ(source->Clip(), Music(kOud));
  EXPECT_NEAR(source->volume, 0.25f, 0.01f);
  // At 2.1 s the old clip has been down for 0.1 s, so the new one stands near 0.025.
  Frames(1.1f);
  EXPECT_EQ(source->Clip(), Music(kHorn));
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(source->volume, 0.05f) << "coming up from silence";
}

}  // namespace
