/*
 * Sound requests come in by channel name and end on an AudioSource that is created the first time
 * the name is used. The requested volume is recorded per channel and multiplied by the save's
 * setting when it is applied, which lets RefreshVolume work out the levels again later. Single
 * sounds are set on the source directly, while playlists and fades run as routines over several
 * frames. Those routines hold handles and check them after waiting, because a source can disappear
 * in between.
 */
#include "core/audio/the_audio.h"

#include <algorithm>

#include "core/camera/the_camera.h"
#include "core/game/game_links.h"
#include "core/save/save_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/media_library.h"
#include "engine/content/schema.h"
#include "engine/math/interpolation.h"
#include "engine/math/random.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"

namespace Vessaro {

namespace {

constexpr std::string_view kChannelPrefix = "AudioChannel-";

// Null stands for "nothing to play", both for an empty path and for a sound the library does not
// return; the play methods give up on it.
std::shared_ptr<const Engine::AudioClip> EffectClip(const Engine::SoundRef& sound) {
  if (sound.path.empty()) return nullptr;
  return Engine::MediaLibrary::Shared().Sound(sound.path);
}

std::shared_ptr<const Engine::AudioClip> MusicClip(const Engine::SoundRef& sound) {
  if (sound.path.empty()) return nullptr;
  return Engine::MediaLibrary::Shared().Sound(sound.path, Engine::AudioClip::Mode::Streamed);
}

// Without save data the factor is 1, so sounds play at exactly the volume asked for.
float SfxVolume() {
  const SaveData* data = SaveData::Get();
  return data ? data->sfx_volume : 1;
}

float MusicVolume() {
  const SaveData* data = SaveData::Get();
  return data ? data->music_volume : 1;
}

/// Where positional sounds are heard from: the strategy camera, else the main camera.
const Engine::Camera* Ear() {
  if (const Engine::Camera* camera = TheCamera::GetCamera()) return camera;
  return Engine::Camera::main();
}

// The maps compare with std::less<>, so a string_view is looked up without building a string. Null
// means either an unknown name or a source that no longer exists, and in both cases the create
// methods make a new one.
template <typename Map>
Engine::AudioSource* Find(const Map& channels, std::string_view channel) {
  auto found = channels.find(channel);
  return found == channels.end() ? nullptr : found->second.Get();
}

}  // namespace

void TheAudio::Describe(Engine::Schema<TheAudio>&) {}

void TheAudio::OnCreate() {
  _instance = this;
  LinkToGame();
}

void TheAudio::LinkToGame() {
  // The lambda captures nothing and looks the instance up on each call, so a call made when there
  // is no TheAudio does nothing.
  GameLinks::Get().play_music =
      [](std::string_view channel, const std::vector<Engine::SoundRef>& clips, bool random,
         float volume, int max_loop_times, int loop_times_every_clip, bool fade_out_in) {
        if (TheAudio* audio = Get()) {
          audio->PlayMusic(channel, clips, random, volume, max_loop_times, loop_times_every_clip,
                           fade_out_in);
        }
      };
}

void TheAudio::OnFirstFrame() {
  if (const SaveData* data = SaveData::Get())
    Engine::AudioListener::SetMasterVolume(data->master_volume);
}

Engine::AudioSource* TheAudio::MakeSource(std::string_view channel, int priority) {
  Engine::SceneObject* holder =
      object().scene().CreateObject(std::string(kChannelPrefix) + std::string(channel), &object());
  auto* source = holder->AddComponent<Engine::AudioSource>();
  source->priority = priority;
  source->loop = false;
  source->play_on_start = false;
  return source;
}

Engine::AudioSource* TheAudio::CreateChannel(std::string_view channel, int priority) {
  if (channel.empty()) return nullptr;
  // An existing channel is returned as it is; `priority` counts only when the source is made.
  if (Engine::AudioSource* existing = GetChannel(channel)) return existing;
  Engine::AudioSource* source = MakeSource(channel, priority);
  channels_sfx[std::string(channel)] = source;
  return source;
}

Engine::AudioSource* TheAudio::CreateMusicChannel(std::string_view channel) {
  if (channel.empty()) return nullptr;
  if (Engine::AudioSource* existing = GetMusicChannel(channel)) return existing;
  Engine::AudioSource* source = MakeSource(channel, kChannelPriority);
  source->stream = true;
  channels_music[std::string(channel)] = source;
  return source;
}

void TheAudio::PlaySFX(std::string_view channel, const Engine::SoundRef& sound, float vol,
                       bool priority) {
  if (channel.empty()) return;
  auto clip = EffectClip(sound);
  if (!clip) return;
  // Recorded without the player's setting, so that RefreshVolume can apply a new one. A request of
  // 0.5 with a setting of 0.6 plays at 0.3, and at 0.5 once the setting is 1.
  channels_volume[std::string(channel)] = vol;
  Engine::AudioSource* source = CreateChannel(channel);
  if (source->IsPlaying() && !priority) return;
  source->SetClip(std::move(clip));
  source->volume = SfxVolume() * vol;
  source->Play();
}

void TheAudio::PlaySFX3D(std::string_view channel, const Engine::SoundRef& sound,
                         const glm::vec3& pos, float vol, float range_min, float range_max,
                         bool priority) {
  if (channel.empty() || !EffectClip(sound)) return;
  float factor = 1;
  // The distance is measured once, at the start, so a sound under way does not change as the
  // camera moves. Without a camera the factor stays 1.
  if (const Engine::Camera* ear = Ear()) {
    const float distance = glm::distance(ear->object().transform().position(), pos);
    factor = Engine::DistanceFactor(distance, range_min, range_max);
  }
  // Only the distance factor is held against the threshold, not the final volume. With a factor of
  // 0.25 and `vol` 0.8, PlaySFX receives 0.2 and records that for the channel.
  if (factor > kAudibleFactor) PlaySFX(channel, sound, vol * factor, priority);
}

void TheAudio::PlayMusic(std::string_view channel, const Engine::SoundRef& music, float vol,
                         bool loop, bool fadeOutIn) {
  if (channel.empty()) return;
  auto clip = MusicClip(music);
  if (!clip) return;
  channels_volume[std::string(channel)] = vol;
  Engine::AudioSource* source = CreateMusicChannel(channel);
  // This compares pointers, so it recognises the same music only when the library returns the same
  // clip object again.
  if (source->IsPlaying() && source->Clip() == clip) return;
  const float volume = MusicVolume() * vol;
  source->loop = loop;
  if (fadeOutIn) {
    // The clip is left to the fade, which sets it after the old sound has gone down; setting it
    // here would cut that sound off.
    TranslatePlay(source, std::move(clip), volume, kFadeSeconds);
    return;
  }
  source->SetClip(std::move(clip));
  source->volume = volume;
  source->Play();
}

void TheAudio::PlayMusic(std::string_view channel, const std::vector<Engine::SoundRef>& musics,
                         bool random, float vol, int maxLoopTimes, int loopTimesEveryClip,
                         bool fadeOutIn) {
  if (channel.empty() || musics.empty()) return;
  channels_volume[std::string(channel)] = vol;
  Engine::AudioSource* source = CreateMusicChannel(channel);
  // Zero passes start nothing, but the channel exists by now and its volume is recorded. A
  // playlist already running goes on.
  if (maxLoopTimes == 0) return;
  std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
  for (const Engine::SoundRef& music : musics) {
    // Clips that cannot be had are dropped, so the counts in AudioLoop cover playable ones only.
    if (auto clip = MusicClip(music)) clips.push_back(std::move(clip));
  }
  if (clips.empty()) return;
  // One playlist per channel: two would take turns setting its clip.
  auto running = playlists.find(channel);
  if (running != playlists.end()) StopRoutine(running->second);
  // At least 1, because AudioLoop divides by it.
  const int plays_per_clip = std::max(loopTimesEveryClip, 1);
  playlists[std::string(channel)] =
      StartRoutine(AudioLoop(source, std::move(clips), random, MusicVolume() * vol, maxLoopTimes,
                             plays_per_clip, fadeOutIn));
}

// The clips are taken by value, since the routine outlives the call that starts it and needs them
// through all its waits.
Engine::Routine TheAudio::AudioLoop(Engine::Handle<Engine::AudioSource> source,
                                    std::vector<std::shared_ptr<const Engine::AudioClip>> clips,
                                    bool random, float volume, int max_loop_times,
                                    int plays_per_clip, bool fade) {
  const int count = static_cast<int>(clips.size());
  const int plays_per_pass = plays_per_clip * count;
  int passes = 1;
  for (int index = 0; index < plays_per_pass; ++index) {
    if (!source) co_return;
    // In order, the division repeats each clip before moving on: with three clips and two plays
    // each, indexes 0 to 5 pick 0, 0, 1, 1, 2, 2.
    const int pick = random ? Engine::Random::Shared().Range(0, count) : index / plays_per_clip;
    const std::shared_ptr<const Engine::AudioClip>& clip = clips[static_cast<std::size_t>(pick)];
    if (fade) {
      TranslatePlay(source.Get(), clip, volume, kFadeSeconds);
    } else {
      source->SetClip(clip);
      source->volume = volume;
      source->Play();
    }
    // A clip of no length still takes a frame, so that the list cannot spin within one.
    if (clip->Length() > 0) {
      co_await Engine::WaitSeconds{clip->Length()};
    } else {
      co_await Engine::NextFrame();
    }

    // At random every single play counts as a pass, so a limit of 3 means three clips in all.
    const bool pass_ended = random || index == plays_per_pass - 1;
    if (!pass_ended) continue;
    // The count starts at 1 and is tested before it rises, so a limit of 2 ends after the second
    // pass. A negative limit never ends the list here.
    if (max_loop_times >= 0 && passes >= max_loop_times) co_return;
    // The loop's own increment brings this back to 0 for the next pass.
    index = -1;
    ++passes;
  }
}

void TheAudio::TranslatePlay(Engine::AudioSource* source,
                             std::shared_ptr<const Engine::AudioClip> sound, float volume,
                             float fadeTime) {
  if (!source || !sound) return;
  // The time applies to each half, so 2 seconds means 2 out and 2 in. Zero skips both loops and
  // changes the sound at once; a negative time is treated as zero.
  StartRoutine(PlayFadeOutIn(source, std::move(sound), volume, std::max(fadeTime, 0.0f)));
}

Engine::Routine TheAudio::PlayFadeOutIn(Engine::Handle<Engine::AudioSource> source,
                                        std::shared_ptr<const Engine::AudioClip> next, float volume,
                                        float fade_time) {
  // Each step advances by the frame time of the fade's first frame (or, on a world's very first
  // frame, by each frame's own).
  const float step = world().frame_time();
  if (!source) co_return;
  if (source->Clip() && source->IsPlaying()) {
    // Kept apart because the loop overwrites the source's volume. From 0.4 with a fade of 2
    // seconds, 0.5 seconds in gives 0.4 * 0.75 = 0.3.
    const float start_volume = source->volume;
    for (float t = 0; t < fade_time;) {
      source->volume = start_volume * (1 - Engine::Math::Clamp01(t / fade_time));
      const float frame = co_await Engine::NextFrame();
      t += step > 0 ? step : frame;
      if (!source) co_return;
    }
    source->Stop();
  }
  // A source that was idle skipped the fade out and may still hold an old volume, so it is
  // silenced before the new clip starts.
  source->volume = 0;
  if (!next) co_return;
  source->SetClip(std::move(next));
  source->Play();
  for (float t = 0; t < fade_time;) {
    source->volume = volume * Engine::Math::Clamp01(t / fade_time);
    const float frame = co_await Engine::NextFrame();
    t += step > 0 ? step : frame;
    if (!source) co_return;
  }
  // The last step inside the loop falls short of the full volume, so the exact value is set here.
  source->volume = volume;
}

void TheAudio::StopMusic(std::string_view channel) {
  auto running = playlists.find(channel);
  if (running != playlists.end()) {
    // The playlist must end along with the source; stopping the source alone would let the routine
    // wake after its wait and play the next clip.
    StopRoutine(running->second);
    playlists.erase(running);
  }
  if (Engine::AudioSource* source = GetMusicChannel(channel)) source->Stop();
}

bool TheAudio::IsMusicPlaying(std::string_view channel) const {
  const Engine::AudioSource* source = GetMusicChannel(channel);
  return source && source->IsPlaying();
}

bool TheAudio::DoesChannelExist(std::string_view channel) const {
  return GetChannel(channel) != nullptr;
}

bool TheAudio::DoesMusicChannelExist(std::string_view channel) const {
  return GetMusicChannel(channel) != nullptr;
}

Engine::AudioSource* TheAudio::GetChannel(std::string_view channel) const {
  return Find(channels_sfx, channel);
}

Engine::AudioSource* TheAudio::GetMusicChannel(std::string_view channel) const {
  return Find(channels_music, channel);
}

void TheAudio::SetVolume(float volume) { Engine::AudioListener::SetMasterVolume(volume); }

void TheAudio::RefreshVolume() {
  const SaveData* data = SaveData::Get();
  Engine::AudioListener::SetMasterVolume(data ? data->master_volume : 1);
  // The fallback serves channels that were created without a play, which have no recorded volume.
  auto recorded = [this](const std::string& channel, float fallback) {
    auto found = channels_volume.find(channel);
    return found == channels_volume.end() ? fallback : found->second;
  };
  for (auto& [channel, source] : channels_sfx) {
    if (source) source->volume = recorded(channel, kDefaultSfxVolume) * SfxVolume();
  }
  for (auto& [channel, source] : channels_music) {
    if (source) source->volume = recorded(channel, kDefaultMusicVolume) * MusicVolume();
  }
}

void TheAudio::Music(std::string_view channel, const Engine::SoundRef& audio, float volume) {
  // This shortcut loops the clip and starts it without a fade.
  if (TheAudio* audio_manager = Get())
    audio_manager->PlayMusic(channel, audio, volume, true, false);
}

void TheAudio::SFX(std::string_view channel, const Engine::SoundRef& audio, float volume) {
  // Priority is on here, so the new effect cuts off whatever the channel is playing.
  if (TheAudio* audio_manager = Get()) audio_manager->PlaySFX(channel, audio, volume, true);
}

void TheAudio::Stop(std::string_view channel) {
  if (TheAudio* audio_manager = Get()) audio_manager->StopMusic(channel);
}

}  // namespace Vessaro
