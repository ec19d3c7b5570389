/*
 * Keeps the enabled listeners in the order they were enabled, and at late update lets the last one
 * copy its object's position and rotation to the current audio system. Master volume passes
 * straight to that system; without one, setting it does nothing and reading it gives 1.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// The enabled listeners, the one heard last.
std::vector<AudioListener*>& EnabledListeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

}  // namespace

AudioListener::~AudioListener() { std::erase(EnabledListeners(), this); }

void AudioListener::SetMasterVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetMasterVolume(volume);
}

float AudioListener::MasterVolume() {
  const AudioSystem* system = AudioSystem::Current();
  return system ? system->MasterVolume() : 1.0f;
}

void AudioListener::OnEnable() {
  // Erased first, so that a listener already in the list moves to the end instead of appearing
  // twice.
  std::erase(EnabledListeners(), this);
  EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() { std::erase(EnabledListeners(), this); }

void AudioListener::OnLateUpdate(float) {
  AudioSystem* system = AudioSystem::Current();
  if (!system || EnabledListeners().empty() || EnabledListeners().back() != this) return;
  const Transform& transform = object().transform();
  system->SetListenerPose(transform.position(), transform.rotation());
}

}  // namespace Engine
