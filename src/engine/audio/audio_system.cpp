/*
 * Owns the device, its context and a pool of sources that voices borrow while they sound. Voices
 * register here and are moved on by the frame update; a starting voice asks for a source and gives
 * it back when it stops. Buffers for clips decoded whole are made on first use and shared by the
 * voices playing them. With no device the same calls keep their state and skip the device work.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/al_helpers.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/log/log.h"

namespace Engine {

namespace {

AudioSystem* current_system = nullptr;

// More than the game ever sounds at once, and few enough for any device.
constexpr int kMostSources = 64;

}  // namespace

float DistanceFactor(float distance, float min_distance, float max_distance) {
  // Written as a negation so that a NaN bound also lands here. For a range of 5 to 5, distance 5
  // gives 1 and distance 6 gives 0.
  if (!(max_distance > min_distance)) return distance <= min_distance ? 1.0f : 0.0f;
  // For a range of 1 to 5, distance 2 gives t = 0.25 and a factor of 0.75.
  const float t = (distance - min_distance) / (max_distance - min_distance);
  if (t < 0.0f) return 1.0f;
  return 1.0f - std::min(t, 1.0f);
}

struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Sources made and not held by a voice; they are reused rather than deleted until shutdown.
  std::vector<ALuint> free_sources;
  int sources_made = 0;
  // Ceiling on sources made, lowered when the device reports fewer or refuses one.
  int most_sources = kMostSources;
  std::vector<const AudioClip*> clips_with_buffers;
};

AudioSystem::AudioSystem(Output output, const std::string& device_name) {
  // Set before the device is tried, so that voices find a system to join in a silent run too.
  current_system = this;
  if (output == Output::Silent) return;

  ALCdevice* device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
  if (!device) {
    Log::Warning("No sound device: the game runs silent");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("The sound device cannot be used: the game runs silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  // Created only once the context is current, so a non-null `device_` means that device calls can
  // be made.
  device_ = std::make_unique<Device>();
  device_->device = device;
  device_->context = context;
  ALCint mono_sources = 0;
  alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono_sources);
  if (mono_sources > 0) device_->most_sources = std::min(kMostSources, mono_sources);
  // The same rule as DistanceFactor: full up to the reference distance, silent at the maximum.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
}

AudioSystem::~AudioSystem() {
  // Voices go first: stopping returns their sources to the free list deleted below and lets go of
  // clip buffers. Detaching also clears their pointer to this system, which they may outlive.
  for (AudioVoice* voice : std::vector<AudioVoice*>(voices_)) voice->Detach();
  if (device_) {
    for (const AudioClip* clip : device_->clips_with_buffers) {
      alDeleteBuffers(1, &clip->device_buffer_);
      // A clip may outlive this system; zero makes a later one upload the samples afresh.
      clip->device_buffer_ = 0;
    }
    if (!device_->free_sources.empty())
      alDeleteSources(static_cast<ALsizei>(device_->free_sources.size()),
                      device_->free_sources.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
  }
  if (current_system == this) current_system = nullptr;
}

AudioSystem* AudioSystem::Current() { return current_system; }

bool AudioSystem::HasDevice() const { return device_ != nullptr; }

void AudioSystem::Update(float frame_time) {
  for (AudioVoice* voice : voices_) voice->Advance(frame_time);
}

void AudioSystem::SetListenerPose(const glm::vec3& position, const glm::quat& rotation) {
  listener_position_ = position;
  if (!device_) return;
  // Forward and up are rotated in the world's space and then converted: with no rotation, forward
  // becomes (0, 0, -1) and up stays (0, 1, 0).
  const glm::vec3 at = AlHelpers::ToDevice(rotation * glm::vec3(0, 0, 1));
  const glm::vec3 up = AlHelpers::ToDevice(rotation * glm::vec3(0, 1, 0));
  const glm::vec3 where = AlHelpers::ToDevice(position);
  const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, where.x, where.y, where.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_volume_ = std::max(0.0f, volume);
  if (device_) alListenerf(AL_GAIN, master_volume_);
}

void AudioSystem::Register(AudioVoice& voice) { voices_.push_back(&voice); }

void AudioSystem::Unregister(AudioVoice& voice) { std::erase(voices_, &voice); }

unsigned AudioSystem::AcquireSource(const AudioVoice& voice) {
  if (!device_) return 0;
  if (device_->free_sources.empty() && device_->sources_made < device_->most_sources) {
    ALuint source = 0;
    // Clears any earlier error, so that the check below speaks for this call alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) {
      ++device_->sources_made;
      device_->free_sources.push_back(source);
    } else {
      // The device has reached its limit: later calls skip the attempt and go straight to taking a
      // source from another voice.
      device_->most_sources = device_->sources_made;
    }
  }
  if (device_->free_sources.empty()) {
    // Take the source of the least important voice, the oldest among equals, if it matters less.
    AudioVoice* victim = nullptr;
    for (AudioVoice* other : voices_) {
      // A larger number matters less, and equals are spared: a voice of priority 128 may take from
      // one of 200, but not from another of 128.
      if (!other->source_ || other->priority_ <= voice.priority_) continue;
      if (!victim || other->priority_ > victim->priority_ ||
          (other->priority_ == victim->priority_ && other->start_order_ < victim->start_order_))
        victim = other;
    }
    if (!victim) return 0;
    // Stopping puts the victim's source on the free list, which is what makes the `back()` below
    // valid.
    victim->Stop();
  }
  const ALuint source = device_->free_sources.back();
  device_->free_sources.pop_back();
  return source;
}

void AudioSystem::ReleaseSource(unsigned source) {
  if (!device_ || !source) return;
  alSourceStop(source);
  // Detaching also empties a stream's queue, so its buffers can be deleted and the source reused
  // for either kind of sound.
  alSourcei(source, AL_BUFFER, 0);
  device_->free_sources.push_back(source);
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
  if (!device_) return 0;
  if (clip.device_buffer_) return clip.device_buffer_;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::span<const std::int16_t> samples = clip.Samples();
  alBufferData(buffer, AlHelpers::FormatOf(clip.Channels()), samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
  clip.device_buffer_ = buffer;
  // Remembered so that shutdown can delete the buffer while the clip still lives.
  device_->clips_with_buffers.push_back(&clip);
  return buffer;
}

void AudioSystem::ReleaseClip(const AudioClip& clip) {
  if (!device_ || !clip.device_buffer_) return;
  std::erase(device_->clips_with_buffers, &clip);
  alDeleteBuffers(1, &clip.device_buffer_);
  clip.device_buffer_ = 0;
}

}  // namespace Engine
