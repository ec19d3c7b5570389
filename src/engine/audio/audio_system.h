#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioVoice;

/// How loud a sound at `distance` is, 0..1: full up to `min_distance`, falling in a straight line
/// to silence at `max_distance`. A range that is empty or reversed is full inside and silent
/// outside.
float DistanceFactor(float distance, float min_distance, float max_distance);

/// The sound device and the listener. One lives at a time, made by the program at start.
///
/// Without a sound device everything still works, silently: voices play and end on time, as if
/// they were heard, so the game behaves the same with or without a sound card.
class AudioSystem {
 public:
  enum class Output {
    /// The default sound device, or silence with one line in the log when there is none.
    Device,
    Silent,
  };

  /// `device_name` picks a device other than the default.
  explicit AudioSystem(Output output = Output::Device, const std::string& device_name = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The living system, or null.
  static AudioSystem* Current();

  bool HasDevice() const;
  /// Once a frame: refills streaming sounds and moves every voice on by `frame_time` seconds.
  void Update(float frame_time);

  void SetListenerPose(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 ListenerPosition() const { return listener_position_; }
  /// Scales everything heard, 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_volume_; }

 private:
  friend class AudioClip;
  friend class AudioVoice;
  struct Device;

  void Register(AudioVoice& voice);
  void Unregister(AudioVoice& voice);
  /// A device source for `voice`, taken from a less important voice when none is free; 0 when
  /// the voice may not sound.
  unsigned AcquireSource(const AudioVoice& voice);
  void ReleaseSource(unsigned source);
  /// The device's copy of a clip decoded whole.
  unsigned BufferFor(const AudioClip& clip);
  void ReleaseClip(const AudioClip& clip);

  std::unique_ptr<Device> device_;
  std::vector<AudioVoice*> voices_;
  glm::vec3 listener_position_{0};
  float master_volume_ = 1.0f;
  std::uint64_t starts_ = 0;
};

}  // namespace Engine
