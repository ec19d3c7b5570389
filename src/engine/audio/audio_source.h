#pragma once

#include <memory>

#include "engine/audio/audio_voice.h"
#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

class AudioClip;
template <typename T>
class Schema;

/// A sound played from a scene object: one clip at a time, with its volume, loop, priority and
/// pitch, and, when spatial, from the object's place in the world, fading with distance.
///
/// The fields take effect when the sound starts and at every late update.
class AudioSource : public Component {
 public:
  /// The clip read from content when the source is created.
  SoundRef clip;
  /// Decoded while it plays rather than whole: for music.
  bool stream = false;
  float volume = 1;
  bool loop = false;
  /// 0 is the most important, 256 the least.
  int priority = AudioVoice::kDefaultPriority;
  float pitch = 1;
  bool spatial = false;
  float min_distance = 1;
  float max_distance = 500;
  bool play_on_start = false;

  static void Describe(Schema<AudioSource>& schema);

  /// The clip played by the next `Play()`; null plays nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return voice_.Clip(); }

  /// From the start of the clip, ending what played before.
  void Play();
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const { return voice_.IsPlaying(); }
  /// Seconds into the clip.
  float Time() const { return voice_.Time(); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  void ApplyFields();

  AudioVoice voice_;
};

/// Registers the sound components under their content names.
void RegisterAudioTypes();

}  // namespace Engine
