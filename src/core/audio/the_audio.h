#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
template <typename T>
class Schema;
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Vessaro {

/// Plays every sound of the game on named channels. Each channel name owns one source, made on
/// first use, so a channel sounds one thing at a time and a busy channel either keeps its sound or
/// is cut; music channels are a name space of their own. The player's volume settings in the save
/// scale everything.
class TheAudio : public Engine::Component {
 public:
  static constexpr int kChannelPriority = 128;
  static constexpr float kDefaultSfxVolume = 0.8f;
  static constexpr float kDefaultMusicVolume = 0.4f;
  static constexpr float kFadeSeconds = 2;
  /// A positional sound fainter than this is not played.
  static constexpr float kAudibleFactor = 0.02f;

  std::map<std::string, Engine::Handle<Engine::AudioSource>, std::less<>> channels_sfx;
  std::map<std::string, Engine::Handle<Engine::AudioSource>, std::less<>> channels_music;
  /// The volume last asked for on a channel name, by either kind of play.
  std::map<std::string, float, std::less<>> channels_volume;

  static inline Engine::Handle<TheAudio> _instance;

  static void Describe(Engine::Schema<TheAudio>& schema);
  /// The registered instance, without searching the scene.
  static TheAudio* Get() { return _instance.Get(); }

  /// A one-shot effect. Without `priority` a busy channel keeps its sound.
  void PlaySFX(std::string_view channel, const Engine::SoundRef& sound, float vol, bool priority);
  /// An effect that fades with its distance from the camera between the two ranges.
  void PlaySFX3D(std::string_view channel, const Engine::SoundRef& sound, const glm::vec3& pos,
                 float vol, float range_min, float range_max, bool priority);
  /// One music clip; the clip already playing on the channel goes on undisturbed.
  void PlayMusic(std::string_view channel, const Engine::SoundRef& music, float vol, bool loop,
                 bool fadeOutIn);
  /// A playlist: each clip `loopTimesEveryClip` times, the list `maxLoopTimes` times (-1: without
  /// end; at random, single plays). It replaces a playlist running on the channel.
  void PlayMusic(std::string_view channel, const std::vector<Engine::SoundRef>& musics, bool random,
                 float vol, int maxLoopTimes, int loopTimesEveryClip, bool fadeOutIn);
  /// Fades what the source plays out and the sound in at `volume`.
  void TranslatePlay(Engine::AudioSource* source, std::shared_ptr<const Engine::AudioClip> sound,
                     float volume, float fadeTime);
  /// Stops the music channel at once and ends its playlist.
  void StopMusic(std::string_view channel);

  bool IsMusicPlaying(std::string_view channel) const;
  bool DoesChannelExist(std::string_view channel) const;
  bool DoesMusicChannelExist(std::string_view channel) const;
  Engine::AudioSource* GetChannel(std::string_view channel) const;
  Engine::AudioSource* GetMusicChannel(std::string_view channel) const;
  /// The effect channel of that name, made when missing; null for an empty name.
  Engine::AudioSource* CreateChannel(std::string_view channel, int priority = kChannelPriority);

  /// The player's master volume; not written to the save.
  void SetVolume(float volume);
  void RefreshVolume();

  // Shortcuts that do nothing without an instance.
  static void Music(std::string_view channel, const Engine::SoundRef& audio, float volume);
  static void SFX(std::string_view channel, const Engine::SoundRef& audio, float volume);
  static void Stop(std::string_view channel);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  /// Lets the scene controller start the colony's playlist.
  static void LinkToGame();
  Engine::AudioSource* CreateMusicChannel(std::string_view channel);
  Engine::AudioSource* MakeSource(std::string_view channel, int priority);
  Engine::Routine AudioLoop(Engine::Handle<Engine::AudioSource> source,
                            std::vector<std::shared_ptr<const Engine::AudioClip>> clips,
                            bool random, float volume, int max_loop_times, int plays_per_clip,
                            bool fade);
  Engine::Routine PlayFadeOutIn(Engine::Handle<Engine::AudioSource> source,
                                std::shared_ptr<const Engine::AudioClip> next, float volume,
                                float fade_time);

  /// The playlist routine running on each music channel.
  std::map<std::string, Engine::RoutineId, std::less<>> playlists;
};

}  // namespace Vessaro
