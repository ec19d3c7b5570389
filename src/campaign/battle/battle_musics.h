#pragma once

#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

// The battle's music stands outside the game's namespace, beside the battle controller it
// listens to.

/// Picks the battle music from the state of the fight: an opening piece, then every 5 s a piece
/// for a winning, a losing or an even fight, and a victory or defeat piece at the end.
class BattleMusics : public Engine::Component {
 public:
  enum class PlayMode {
    start = 0,
    beginFight = 1,
    fighting = 2,
    positive = 3,
    negative = 4,
    victory = 5,
    defeat = 6
  };

  static constexpr float kFirstCheckSeconds = 10;
  static constexpr float kCheckSeconds = 5;
  static constexpr float kFightVolume = 0.4f;
  static constexpr float kEndVolume = 1.0f;

  std::vector<Engine::SoundRef> start;
  std::vector<Engine::SoundRef> beginFight;
  std::vector<Engine::SoundRef> fighting;
  std::vector<Engine::SoundRef> positive;
  std::vector<Engine::SoundRef> negative;
  std::vector<Engine::SoundRef> victory;
  std::vector<Engine::SoundRef> defeat;
  std::string channel = "BattleMusic";
  float positiveThreshold = 2;
  float negativeThreshold = 0.5f;
  bool stop = false;

  static void Describe(Engine::Schema<BattleMusics>& schema);

  PlayMode PlayingMode() const { return playingMode_; }

  void StartMusic();
  void BeginFighting();
  void Fighting();
  void Superior();
  void Inferior();
  void Victory();
  void Defeat();
  /// One check of the music routine: the piece for the battle's advantage now.
  void CheckAdvantage();

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  void Switch(PlayMode mode, const std::vector<Engine::SoundRef>& clips, float volume,
              int clips_played);
  Engine::Routine MusicRoutine(float first_wait);

  PlayMode playingMode_ = PlayMode::start;
};
