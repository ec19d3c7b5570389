#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void AudioListener::SetMasterVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetMasterVolume(volume);
}

float AudioListener::MasterVolume() {
  const AudioSystem* system = AudioSystem::Current();
  return system ? system->MasterVolume() : 1.0f;
}

void AudioListener::OnLateUpdate(float) {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  for (AudioListener* listener : All()) {
    if (!listener->IsActiveAndEnabled()) continue;
    if (listener != this) return;
    const Transform& transform = object().transform();
    system->SetListenerPose(transform.position(), transform.rotation());
    return;
  }
}

}  // namespace Engine
