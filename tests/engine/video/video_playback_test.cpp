#include "engine/video/video_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

namespace {

using Engine::VideoPlayback;

// The sound library's output that plays to nothing, chosen before it first looks for a device.
const bool kNullOutput = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();

// clip.ogv: 32 x 24 pictures at 10 a second with a second of 440 Hz sound. For the first half
// second the top half is red and the bottom half blue; then all is green. The encoder stores the
// repeated pictures as empty packets. Made once with ffmpeg; the tests do not need it.
const std::string kClip = VESSARO_SOURCE_DIR "/tests/engine/video/data/clip.ogv";

struct Colour {
  int r, g, b;
};

Colour PixelAt(const Engine::VideoFrame& frame, int x, int y) {
  const std::uint8_t* p =
      &frame.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                   static_cast<std::size_t>(x)) *
                  4];
  EXPECT_EQ(p[3], 255);
  return {p[0], p[1], p[2]};
}

void ExpectColour(const Engine::VideoFrame& frame, int x, int y, Colour expected) {
  const Colour actual = PixelAt(frame, x, y);
  // Lossy coding and chroma subsampling move colours a little.
  EXPECT_NEAR(actual.r, expected.r, 40) << x << "," << y;
  EXPECT_NEAR(actual.g, expected.g, 40) << x << "," << y;
  EXPECT_NEAR(actual.b, expected.b, 40) << x << "," << y;
}

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kGreen{0, 255, 0};

class Film : public testing::Test {
 protected:
  void SetUp() override {
    film_ = VideoPlayback::Open(kClip);
    ASSERT_TRUE(film_);
    film_->onStarted = [this] { ++started_; };
    film_->onEnd = [this] { ++ended_; };
  }
  Engine::AudioSystem audio_{Engine::AudioSystem::Output::Silent};
  std::unique_ptr<VideoPlayback> film_;
  int started_ = 0;
  int ended_ = 0;
};

TEST_F(Film, ShowsEachPictureInItsTimeAndEndsOnce) {
  EXPECT_EQ(film_->Width(), 32);
  EXPECT_EQ(film_->Height(), 24);
  EXPECT_FLOAT_EQ(film_->FrameRate(), 10.0f);
  EXPECT_TRUE(film_->HasSound());
  EXPECT_EQ(film_->Frame().version, 0u);

  film_->Play();
  film_->Update(0);
  EXPECT_EQ(started_, 1);
  const Engine::VideoFrame& frame = film_->Frame();
  ASSERT_EQ(frame.version, 1u);
  ASSERT_EQ(frame.width, 32);
  ASSERT_EQ(frame.height, 24);
  ASSERT_EQ(frame.rgba.size(), 32u * 24 * 4);
  ExpectColour(frame, 16, 2, kRed);  // rows run from the top
  ExpectColour(frame, 16, 21, kBlue);

  for (int step = 0; step < 9; ++step) film_->Update(0.05f);  // 0.45 s
  EXPECT_EQ(frame.version, 1u);  // repeated pictures are not new pictures
  film_->Update(0.06f);
  EXPECT_EQ(frame.version, 2u);
  ExpectColour(frame, 16, 2, kGreen);
  ExpectColour(frame, 16, 21, kGreen);

  film_->Update(0.4f);  // 0.91 s
  EXPECT_FALSE(film_->HasEnded());
  EXPECT_EQ(ended_, 0);
  film_->Update(0.1f);
  EXPECT_TRUE(film_->HasEnded());
  EXPECT_FALSE(film_->IsPlaying());
  film_->Update(0.1f);
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(started_, 1);
}

TEST_F(Film, ALongStallJumpsToTheLastPicture) {
  film_->Play();
  film_->Update(5.0f);
  EXPECT_EQ(film_->Frame().version, 1u);
  ExpectColour(film_->Frame(), 0, 0, kGreen);
  EXPECT_EQ(ended_, 1);
}

TEST_F(Film, SkipEndsAtOnceAndStopDoesNotCountAsAnEnd) {
  film_->Play();
  film_->Update(0.2f);
  film_->Skip();
  EXPECT_TRUE(film_->HasEnded());
  EXPECT_EQ(ended_, 1);
  film_->Skip();
  EXPECT_EQ(ended_, 1);

  // Played again, it starts over from the first picture, and a stop is no end.
  film_->Play();
  film_->Update(0);
  EXPECT_EQ(started_, 2);
  EXPECT_EQ(film_->Frame().version, 2u);
  ExpectColour(film_->Frame(), 16, 2, kRed);
  film_->Stop();
  film_->Update(1.0f);
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(film_->IsPlaying());
}

TEST_F(Film, PauseHoldsTheClock) {
  film_->Play();
  film_->Update(0.3f);
  film_->Pause();
  film_->Update(1.0f);
  EXPECT_NEAR(film_->Time(), 0.3f, 1e-5f);
  EXPECT_FALSE(film_->HasEnded());
  film_->Play();
  film_->Update(0.3f);
  EXPECT_EQ(film_->Frame().version, 2u);
}

TEST(FilmOnDevice, PicturesCatchUpWithTheHeardSound) {
  Engine::AudioSystem audio;
  if (!audio.HasDevice()) GTEST_SKIP() << "no sound output at all";
  auto film = VideoPlayback::Open(kClip);
  ASSERT_TRUE(film);
  film->Play();
  // Real time passes while the frame times given stay tiny, as when stalls are cut short.
  for (int frame = 0; frame < 40; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.Update(0.001f);
    film->Update(0.001f);
  }
  EXPECT_GT(film->Time(), 0.2f);
  EXPECT_LT(film->Time(), 1.0f);
}

TEST(FilmFiles, UnreadableFilesAreNamedInTheLog) {
  Engine::Log::Capture log;
  EXPECT_EQ(VideoPlayback::Open("absent.ogv"), nullptr);
  EXPECT_TRUE(log.Contains("absent.ogv"));

  // Sound alone is no film.
  EXPECT_EQ(VideoPlayback::Open(VESSARO_SOURCE_DIR "/tests/engine/audio/data/tone.ogg"), nullptr);
  EXPECT_TRUE(log.Contains("no Theora picture stream")) << log.Text();

  std::ifstream file(kClip, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  const std::vector<std::uint8_t> headers_cut(bytes.begin(), bytes.begin() + 2000);
  EXPECT_EQ(VideoPlayback::FromMemory(headers_cut, "cut.ogv"), nullptr);
  EXPECT_TRUE(log.Contains("cut.ogv: the file ends inside its headers"));
}

TEST(FilmFiles, AFilmCutShortStillEnds) {
  std::ifstream file(kClip, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  bytes.resize(6895);  // the headers and the first pictures; the rest and all the sound are lost
  auto cut = VideoPlayback::FromMemory(bytes, "short.ogv");
  ASSERT_TRUE(cut);
  int ended = 0;
  cut->onEnd = [&] { ++ended; };
  cut->Play();
  for (int frame = 0; frame < 100 && !ended; ++frame) cut->Update(0.05f);
  EXPECT_EQ(ended, 1);
  EXPECT_LT(cut->Time(), 1.0f);
  EXPECT_GE(cut->Frame().version, 1u);
}

}  // namespace
