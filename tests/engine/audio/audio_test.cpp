#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/sample_stream.h"
#include "engine/log/log.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSystem;
using Engine::AudioVoice;

// The sound library's output that plays to nothing, so that tests run the device code on machines
// without a sound card. It must be chosen before the library first looks for a device.
const bool kNullOutput = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

// tone.ogg: 0.5 s of 440 Hz, one channel at 22050 Hz; music.ogg: 3 s of 330 Hz, two channels at
// 44100 Hz. Made once with ffmpeg's sine source; neither the build nor the tests need ffmpeg.
const std::string kData = VESSARO_SOURCE_DIR "/tests/engine/audio/data/";

std::shared_ptr<AudioClip> Tone() { return AudioClip::Load(kData + "tone.ogg"); }
std::shared_ptr<AudioClip> Music() {
  return AudioClip::Load(kData + "music.ogg", AudioClip::Mode::Streamed);
}

TEST(AudioClip, KnowsItsLengthWithoutADevice) {
  const auto tone = Tone();
  ASSERT_TRUE(tone);
  EXPECT_NEAR(tone->Length(), 0.5f, 1e-3f);
  EXPECT_EQ(tone->Channels(), 1);
  EXPECT_EQ(tone->SampleRate(), 22050);
  EXPECT_EQ(tone->Samples().size(), static_cast<std::size_t>(tone->Frames()));

  const auto music = Music();
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->Length(), 3.0f, 1e-3f);
  EXPECT_EQ(music->Channels(), 2);
  EXPECT_TRUE(music->Samples().empty());  // decoded only while it plays
}

TEST(AudioClip, UnreadableFilesAreNamedInTheLog) {
  Engine::Log::Capture log;
  EXPECT_EQ(AudioClip::Load(kData + "absent.ogg"), nullptr);
  EXPECT_TRUE(log.Contains("absent.ogg")) << log.Text();

  std::ifstream file(kData + "tone.ogg", std::ios::binary);
  std::vector<std::uint8_t> cut((std::istreambuf_iterator<char>(file)), {});
  cut.resize(60);  // the first page only, headers cut short
  EXPECT_EQ(AudioClip::FromMemory(cut, "cut.ogg"), nullptr);
  EXPECT_EQ(AudioClip::FromMemory({'n', 'o', 't'}, "text.ogg"), nullptr);
  EXPECT_TRUE(log.Contains("cut.ogg"));
  EXPECT_TRUE(log.Contains("text.ogg"));
}

TEST(Audio, DistanceFactorIsFullNearAndFallsLinearlyToSilence) {
  struct Case {
    float distance, min, max, factor;
  };
  const Case cases[] = {
      {5, 10, 40, 1},  {10, 10, 40, 1}, {25, 10, 40, 0.5f}, {39.5f, 10, 40, 1.0f / 60},
      {40, 10, 40, 0}, {90, 10, 40, 0}, {3, 5, 5, 1},       {6, 5, 5, 0},
      {6, 5, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Engine::DistanceFactor(c.distance, c.min, c.max), c.factor, 1e-5f)
        << c.distance << " in " << c.min << ".." << c.max;
  }
}

// Without a device every voice still plays for as long as it would be heard.
TEST(Audio, SilentVoicesPlayAndEndOnTime) {
  AudioSystem audio(AudioSystem::Output::Silent);
  ASSERT_FALSE(audio.HasDevice());
  const auto tone = Tone();

  AudioVoice once, looped, fast;
  for (AudioVoice* voice : {&once, &looped, &fast}) voice->SetClip(tone);
  looped.SetLoop(true);
  fast.SetPitch(2.0f);
  for (AudioVoice* voice : {&once, &looped, &fast}) voice->Play();
  EXPECT_TRUE(once.IsPlaying());

  audio.Update(0.3f);
  EXPECT_FALSE(fast.IsPlaying());  // 0.6 s of a 0.5 s clip
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.3f, 1e-4f);
  audio.Update(0.3f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.Time(), 0.1f, 1e-4f);

  looped.Pause();
  audio.Update(1.0f);
  EXPECT_FALSE(looped.IsPlaying());
  EXPECT_TRUE(looped.IsPaused());
  looped.Resume();
  EXPECT_NEAR(looped.Time(), 0.1f, 1e-4f);
  looped.Stop();
  EXPECT_FALSE(looped.IsPlaying());

  // A new clip waits for the next Play; the one playing goes on.
  once.Play();
  once.SetClip(Music());
  audio.Update(0.45f);
  EXPECT_TRUE(once.IsPlaying());
  audio.Update(0.1f);
  EXPECT_FALSE(once.IsPlaying());
}

TEST(Audio, NothingPlaysWithoutAClipOrASystem) {
  {
    AudioSystem audio(AudioSystem::Output::Silent);
    AudioVoice empty;
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
  }
  ASSERT_EQ(AudioSystem::Current(), nullptr);
  AudioVoice orphan;
  orphan.SetClip(Tone());
  orphan.Play();
  EXPECT_FALSE(orphan.IsPlaying());

  // A voice made before the system joins it when played, and leaves it when it goes.
  {
    AudioSystem audio(AudioSystem::Output::Silent);
    orphan.Play();
    EXPECT_TRUE(orphan.IsPlaying());
    audio.Update(1.0f);
    EXPECT_FALSE(orphan.IsPlaying());
    orphan.Play();
  }
  EXPECT_FALSE(orphan.IsPlaying());
}

TEST(Audio, AMissingDeviceLeavesOneLineAndSilence) {
  Engine::Log::Capture log;
  AudioSystem audio(AudioSystem::Output::Device, "no such device");
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(log.Contains("No sound device")) << log.Text();
  AudioVoice voice;
  voice.SetClip(Tone());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
}

// Samples made in the test, for a stream whose producer may fall behind.
class CountingStream : public Engine::SampleStream {
 public:
  explicit CountingStream(int frames) : left_(frames) {}
  int Channels() const override { return 1; }
  int SampleRate() const override { return 8000; }
  int Read(std::int16_t* out, int max_frames) override {
    const int frames = std::min(max_frames, left_);
    std::fill(out, out + frames, std::int16_t{0});
    left_ -= frames;
    read_ += frames;
    return frames;
  }
  bool AtEnd() const override { return left_ == 0; }
  bool Rewind() override { return false; }
  int read_ = 0;

 private:
  int left_;
};

TEST(Audio, SilentStreamsAreDrainedAtTheirPace) {
  AudioSystem audio(AudioSystem::Output::Silent);
  auto stream = std::make_unique<CountingStream>(8000);
  CountingStream* counting = stream.get();
  AudioVoice voice;
  voice.PlayStream(std::move(stream));
  audio.Update(0.25f);
  EXPECT_EQ(counting->read_, 2000);
  audio.Update(1.0f);
  EXPECT_FALSE(voice.IsPlaying());
}

class AudioDevice : public testing::Test {
 protected:
  void SetUp() override {
    audio_ = std::make_unique<AudioSystem>();
    if (!audio_->HasDevice()) GTEST_SKIP() << "no sound output at all";
  }
  void Run(float seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      audio_->Update(0.01f);
    }
  }
  std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioDevice, PlaysClipsWholeAndStreamedUntilTheyEnd) {
  AudioVoice effect, music;
  effect.SetClip(Tone());
  music.SetClip(Music());
  music.SetSpatial(true);
  music.SetPosition({3, 0, 4});
  audio_->SetListenerPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
  effect.Play();
  music.Play();
  Run(0.2f);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_GT(music.Time(), 0.1f);
  Run(0.5f);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_GT(music.Time(), 0.5f);  // past the first buffers: the queue is being refilled
}

TEST_F(AudioDevice, ImportantVoicesTakeSourcesFromTheLeastImportant) {
  const auto tone = Tone();
  std::vector<std::unique_ptr<AudioVoice>> crowd;
  // Far more voices than the device gives sources.
  for (int i = 0; i < 80; ++i) {
    auto voice = std::make_unique<AudioVoice>();
    voice->SetClip(tone);
    voice->SetLoop(true);
    voice->SetPriority(i == 0 ? 200 : 128);
    voice->Play();
    crowd.push_back(std::move(voice));
  }
  const auto playing = [&] {
    return std::count_if(crowd.begin(), crowd.end(),
                         [](const auto& voice) { return voice->IsPlaying(); });
  };
  const long sounding = playing();
  EXPECT_LT(sounding, 80);
  // The 200 voice gave its source to the first 128 that found none; the other latecomers were
  // dropped, as equals do not take from each other.
  EXPECT_FALSE(crowd[0]->IsPlaying());

  AudioVoice urgent;
  urgent.SetClip(tone);
  urgent.SetPriority(0);
  urgent.Play();
  EXPECT_TRUE(urgent.IsPlaying());
  EXPECT_EQ(playing(), sounding - 1);
  EXPECT_FALSE(crowd[1]->IsPlaying());  // the oldest of the least important
}

}  // namespace
