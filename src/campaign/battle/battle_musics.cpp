/*
 * Changes the battle music as the balance of the fight shifts and closes with a victory or defeat
 * piece. MusicRoutine polls the advantage through BattleLinks, while the outcome arrives through
 * the listeners that OnEnable registers. Both paths end in Switch, which remembers the current
 * mode, and the stop flag ends the polling once the outcome is known.
 */
#include "campaign/battle/battle_musics.h"

#include "campaign/army/army_manager.h"
#include "campaign/battle/battle_links.h"
#include "core/audio/the_audio.h"
#include "engine/content/schema.h"
#include "engine/scene/routine.h"

namespace {

constexpr int kEndless = -1;
constexpr int kOneClip = 1;
constexpr int kPlaysPerClip = 1;

}  // namespace

void BattleMusics::Describe(Engine::Schema<BattleMusics>& schema) {
  schema.Field("start", &BattleMusics::start)
      .Field("beginFight", &BattleMusics::beginFight)
      .Field("fighting", &BattleMusics::fighting)
      .Field("positive", &BattleMusics::positive)
      .Field("negative", &BattleMusics::negative)
      .Field("victory", &BattleMusics::victory)
      .Field("defeat", &BattleMusics::defeat)
      .Field("channel", &BattleMusics::channel)
      .Field("positiveThreshold", &BattleMusics::positiveThreshold)
      .Field("negativeThreshold", &BattleMusics::negativeThreshold)
      .Operation("StartMusic", &BattleMusics::StartMusic)
      .Operation("BeginFighting", &BattleMusics::BeginFighting)
      .Operation("Fighting", &BattleMusics::Fighting)
      .Operation("Superior", &BattleMusics::Superior)
      .Operation("Inferior", &BattleMusics::Inferior)
      .Operation("Victory", &BattleMusics::Victory)
      .Operation("Defeat", &BattleMusics::Defeat);
}

void BattleMusics::OnEnable() {
  const Vessaro::BattleLinks& battle = Vessaro::BattleLinks::Get();
  // The link is empty until a battle controller has filled it, and then nothing is subscribed.
  // This object is the owner key by which OnDisable takes both listeners off again.
  if (battle.listen_outcome)
    battle.listen_outcome(
        *this, [this] { Victory(); }, [this] { Defeat(); });
}

void BattleMusics::OnFirstFrame() {
  if (Vessaro::ArmyManager::isConquer) {
    BeginFighting();
  } else {
    StartMusic();
  }
  StartRoutine(MusicRoutine(kFirstCheckSeconds));
}

void BattleMusics::OnDisable() {
  StopAllRoutines();
  const Vessaro::BattleLinks& battle = Vessaro::BattleLinks::Get();
  if (battle.unlisten_outcome) battle.unlisten_outcome(*this);
  Vessaro::TheAudio::Stop(channel);
}

// Checks fall at 10 s, 15 s, 20 s and so on. The flag is read right after each wait, before the
// next check, so a routine that wakes after the outcome cannot replace the end piece.
Engine::Routine BattleMusics::MusicRoutine(float first_wait) {
  co_await Engine::WaitSeconds{first_wait};
  while (!stop) {
    CheckAdvantage();
    co_await Engine::WaitSeconds{kCheckSeconds};
  }
}

// The upper bound is inclusive and the lower one is not. With the default thresholds, 12 against 6
// (2.0) is superior, 3 against 6 (0.5) is still even, and 2 against 6 is inferior.
void BattleMusics::CheckAdvantage() {
  const Vessaro::BattleLinks& battle = Vessaro::BattleLinks::Get();
  if (!battle.advantage) return;
  const float advantage = battle.advantage();
  if (advantage >= positiveThreshold) {
    Superior();
  } else if (advantage < negativeThreshold) {
    Inferior();
  } else {
    Fighting();
  }
}

void BattleMusics::Switch(PlayMode mode, const std::vector<Engine::SoundRef>& clips, float volume,
                          int clips_played) {
  // The routine asks for the same mode again at each check while the balance holds; without this
  // test the piece would start over every 5 s.
  if (playingMode_ == mode) return;
  // A new playlist ends the channel's running one, so an endless fight piece never outlives the
  // victory that follows it.
  if (Vessaro::TheAudio* audio = Vessaro::TheAudio::Get()) {
    audio->PlayMusic(channel, clips, true, volume, clips_played, kPlaysPerClip, true);
  }
  playingMode_ = mode;
}

void BattleMusics::StartMusic() { Switch(PlayMode::start, start, kFightVolume, kEndless); }

void BattleMusics::BeginFighting() {
  Switch(PlayMode::beginFight, beginFight, kFightVolume, kEndless);
}

void BattleMusics::Fighting() { Switch(PlayMode::fighting, fighting, kFightVolume, kEndless); }

void BattleMusics::Superior() { Switch(PlayMode::positive, positive, kFightVolume, kEndless); }

void BattleMusics::Inferior() { Switch(PlayMode::negative, negative, kFightVolume, kEndless); }

void BattleMusics::Victory() {
  // Plays one clip at full volume, where the fight pieces run endlessly at 0.4.
  Switch(PlayMode::victory, victory, kEndVolume, kOneClip);
  stop = true;
}

void BattleMusics::Defeat() {
  Switch(PlayMode::defeat, defeat, kEndVolume, kOneClip);
  stop = true;
}
