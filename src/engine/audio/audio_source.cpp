/*
 * Drives one voice from the component's fields: the clip is fetched at creation, and the fields
 * are copied to the voice before it plays and at late update.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/media_library.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip_to_play) {
  voice_.SetClip(std::move(clip_to_play));
}

void AudioSource::OnCreate() {
  if (clip) {
    voice_.SetClip(MediaLibrary::Shared().Sound(
        clip.path, stream ? AudioClip::Mode::Streamed : AudioClip::Mode::Whole));
  }
}

void AudioSource::OnFirstFrame() {
  if (play_on_start) Play();
}

void AudioSource::Play() {
  // The fields go first because the voice's priority decides, as it starts, whether it may take
  // another's source.
  ApplyFields();
  voice_.Play();
}

void AudioSource::Stop() { voice_.Stop(); }
void AudioSource::Pause() { voice_.Pause(); }
void AudioSource::Resume() { voice_.Resume(); }

void AudioSource::OnLateUpdate(float) { ApplyFields(); }

// Stops rather than pauses, so enabling the component again does not resume the sound.
void AudioSource::OnDisable() { voice_.Stop(); }

void AudioSource::ApplyFields() {
  voice_.SetVolume(volume);
  voice_.SetLoop(loop);
  voice_.SetPriority(priority);
  voice_.SetPitch(pitch);
  voice_.SetSpatial(spatial);
  voice_.SetDistanceRange(min_distance, max_distance);
  if (spatial) voice_.SetPosition(object().transform().position());
}

}  // namespace Engine
