/*
 * Drives the battle music component frame by frame over a silent audio device and checks which
 * piece it chooses and when. The fixture stands in for the battle controller through BattleLinks:
 * the component reads advantage from the fixture and hands over its victory and defeat callbacks,
 * which a test can then raise. Music() builds the component, Frames() moves the world and the
 * device forward together, and Playing() asks the sound system about the music channel.
 */
#include "campaign/battle/battle_musics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_links.h"
#include "core/audio/the_audio.h"
#include "core/save/save_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/register_types.h"

namespace Vessaro {
namespace {

using Mode = ::BattleMusics::PlayMode;

const Engine::SoundRef kHorn{{"horn.ogg"}};
const Engine::SoundRef kOud{{"oud.ogg"}};

/// A battle scene's music over a silent device, with a stand-in for the battle controller whose
/// advantage the test sets and whose victory and defeat it raises.
class BattleMusicTest : public testing::Test {
 protected:
  static constexpr float kStep = 0.05f;

  static void SetUpTestSuite() { RegisterGameTypes(); }

  void SetUp() override {
    Engine::MediaLibrary::Shared().SetRoot(VESSARO_TEST_DATA "/audio");
    SaveData::Unload();
    SaveData::NewGame("battle");
    ArmyManager::isConquer = false;
    BattleLinks& battle = BattleLinks::Get();
    battle.present = [] { return true; };
    battle.advantage = [this] { return advantage; };
    // Keeps both callbacks in the fixture, so a test can raise an outcome on the frame it chooses.
    battle.listen_outcome = [this](const Engine::Object&, std::function<void()> won,
                                   std::function<void()> lost) {
      on_victory = std::move(won);
      on_defeat = std::move(lost);
    };
    battle.unlisten_outcome = [this](const Engine::Object&) { on_victory = on_defeat = nullptr; };

    world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    audio = world.CreateObject("Audio")->AddComponent<TheAudio>();
  }
  void TearDown() override {
    // The links hold lambdas that capture this fixture, so leaving them set would leave calls into
    // a destroyed object behind.
    BattleLinks::Get() = {};
    ArmyManager::isConquer = false;
    SaveData::Unload();
    Engine::MediaLibrary::Shared().SetRoot({});
  }

  ::BattleMusics* Music() {
    Engine::SceneObject* holder = world.CreateObject("Battle");
    // The lists are filled while the holder is inactive, so the component has its pieces before
    // activation sets it going. Positive and victory share kOud and the rest use kHorn, so the
    // clip alone tells victory from the even fight.
    holder->SetActive(false);
    auto* music = holder->AddComponent<::BattleMusics>();
    music->start = {kHorn};
    music->beginFight = {kHorn};
    music->fighting = {kHorn};
    music->positive = {kOud};
    music->negative = {kHorn};
    music->victory = {kOud};
    music->defeat = {kHorn};
    holder->SetActive(true);
    return music;
  }

  void Frames(float seconds) {
    // Stopping half a step early absorbs the rounding that builds up in t: 0.2 s gives four steps
    // (0, 0.05, 0.1, 0.15) and not a fifth.
    for (float t = 0; t < seconds - kStep / 2; t += kStep) {
      world.Step(kStep);
      device.Update(kStep);
    }
  }
  bool Playing() const { return audio->IsMusicPlaying("BattleMusic"); }

  // Declared before world, so it is destroyed after it and outlasts the audio objects living
  // there.
  Engine::AudioSystem device{Engine::AudioSystem::Output::Silent};
  Engine::World world;
  TheAudio* audio = nullptr;
  float advantage = 1;
  std::function<void()> on_victory, on_defeat;
};

TEST_F(BattleMusicTest, TheAdvantagePicksTheFightPieceAtItsThresholds) {
  ::BattleMusics* music = Music();
  struct Case {
    float advantage;
    Mode mode;
  };
  // Both limits belong to the upper band: 2.0 is already positive while 1.99 is fighting, and 0.5
  // is still fighting while 0.49 is negative.
  const Case cases[] = {{2.0f, Mode::positive},
                        {0.5f, Mode::fighting},
                        {0.49f, Mode::negative},
                        {1.99f, Mode::fighting},
                        {3.0f, Mode::positive}};
  for (const Case& c : cases) {
    advantage = c.advantage;
    music->CheckAdvantage();
    EXPECT_EQ(music->PlayingMode(), c.mode) << "advantage " << c.advantage;
  }
}

TEST_F(BattleMusicTest, AConquestOpensWithMusicAndARaidStaysSilentUntilTheFirstCheck) {
  ArmyManager::isConquer = true;
  ::BattleMusics* conquest = Music();
  Frames(0.2f);
  EXPECT_EQ(conquest->PlayingMode(), Mode::beginFight);
  EXPECT_TRUE(Playing());
  conquest->object().SetActive(false);
  EXPECT_FALSE(Playing()) << "leaving the battle stops its channel";

  ArmyManager::isConquer = false;
  advantage = 3;
  ::BattleMusics* raid = Music();
  // 9.8 s ends four steps short of the first check, and the next 0.4 s carry the total to 10.2 s.
  // The 5 s after that reach 15.2 s, just past the second check.
  Frames(9.8f);
  EXPECT_EQ(raid->PlayingMode(), Mode::start);
  EXPECT_FALSE(Playing()) << "a raid's opening changes nothing";
  Frames(0.4f);
  EXPECT_EQ(raid->PlayingMode(), Mode::positive) << "checked after 10 s";
  EXPECT_TRUE(Playing());
  advantage = 0.2f;
  Frames(5);
  EXPECT_EQ(raid->PlayingMode(), Mode::negative) << "and every 5 s after";
}

TEST_F(BattleMusicTest, VictoryEndsTheEndlessFightPieceAndPlaysOnceWhateverTheRepeats) {
  ::BattleMusics* music = Music();
  Frames(10.2f);
  ASSERT_EQ(music->PlayingMode(), Mode::fighting);
  ASSERT_TRUE(on_victory);

  const float victory =
      Engine::MediaLibrary::Shared().Sound(kOud.path, Engine::AudioClip::Mode::Streamed)->Length();
  int starts = 0;
  Engine::AudioSource* channel = audio->GetMusicChannel("BattleMusic");
  // Stands for a silent channel: any real position is below it, so the first playing frame counts
  // as a start. While the clip plays on, its time only grows, so a drop means that it was started
  // again.
  float last_time = 1e9f;
  // The battle raises its victory on every frame once won.
  for (float t = 0; t < victory + 8; t += kStep) {
    on_victory();
    if (channel->IsPlaying() && channel->Time() < last_time &&
        channel->Clip() ==
            Engine::MediaLibrary::Shared().Sound(kOud.path, Engine::AudioClip::Mode::Streamed))
      ++starts;
    last_time = channel->IsPlaying() ? channel->Time() : 1e9f;
    Frames(kStep);
  }
  EXPECT_EQ(music->PlayingMode(), Mode::victory);
  EXPECT_TRUE(music->stop);
  EXPECT_EQ(starts, 1) << "the victory clip starts once";
  EXPECT_FALSE(Playing()) << "no fight piece comes back after it";

  advantage = 0.1f;
  Frames(6);
  EXPECT_EQ(music->PlayingMode(), Mode::victory) << "the routine has ended";
}

TEST_F(BattleMusicTest, WithoutTheSoundSystemTheModeStillChanges) {
  // The audio pointer dangles from here on, so Playing() can't be used in this test.
  audio->object().DestroyImmediate();
  ASSERT_EQ(TheAudio::Get(), nullptr);
  ::BattleMusics* music = Music();
  music->Defeat();
  EXPECT_EQ(music->PlayingMode(), Mode::defeat);
  EXPECT_TRUE(music->stop);
}

}  // namespace
}  // namespace Vessaro
