#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSystem;
class SampleStream;

/// One sound at a time: a clip, or a stream, played with its own volume, pitch, loop and
/// place in the world.
///
/// A voice belongs to the audio system living when it is made or first played; while there is
/// none it never plays. The device has a limited number of sources: when they are all in use, a
/// voice of a more important priority takes one from the least important voice playing.
class AudioVoice {
 public:
  static constexpr int kDefaultPriority = 128;

  AudioVoice();
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  /// Takes effect at the next `Play()`.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  /// 0 (silent) and up; the device plays no louder than 1.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  /// 0 is the most important, 256 the least.
  void SetPriority(int priority);
  int Priority() const { return priority_; }
  /// Playback speed, which also shifts the tone; kept above zero.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }

  /// A spatial voice is heard from its position, fading with distance from the listener between
  /// the two distances (only one-channel sounds are placed; two-channel sounds stay as they are).
  /// A voice that is not spatial sounds the same wherever the listener is.
  void SetSpatial(bool spatial);
  bool IsSpatial() const { return spatial_; }
  void SetPosition(const glm::vec3& position);
  glm::vec3 Position() const { return position_; }
  void SetDistanceRange(float min_distance, float max_distance);
  float MinDistance() const { return min_distance_; }
  float MaxDistance() const { return max_distance_; }

  /// Plays the clip from its start, ending what played before.
  void Play();
  /// Plays samples as `stream` produces them (a film's sound); the voice owns the stream.
  void PlayStream(std::unique_ptr<SampleStream> stream);
  void Stop();
  void Pause();
  void Resume();
  /// Sounding now: not paused, not ended, and not silenced for want of a device source.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  /// Seconds into the clip or stream.
  float Time() const;
  /// Played by the sound device, so that `Time()` follows the device's clock rather than the
  /// frame times.
  bool IsOnDevice() const { return source_ != 0; }

 private:
  friend class AudioSystem;

  bool IsStreaming() const { return stream_ != nullptr; }
  void Start();
  void ApplyPlacement();
  void ApplyParameters();
  void Advance(float frame_time);
  void AdvanceSilently(float frame_time);
  void RefillStream();
  int FillBuffer(unsigned buffer);
  void Finish();
  void Detach();

  AudioSystem* system_ = nullptr;
  std::shared_ptr<const AudioClip> clip_;
  /// The clip being played, held until it ends: `clip_` may change meanwhile.
  std::shared_ptr<const AudioClip> sounding_clip_;
  std::unique_ptr<SampleStream> stream_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int priority_ = kDefaultPriority;
  float pitch_ = 1.0f;
  bool spatial_ = false;
  glm::vec3 position_{0};
  float min_distance_ = 1.0f;
  float max_distance_ = 500.0f;

  bool playing_ = false;
  bool paused_ = false;
  /// The playhead while no device plays the voice.
  double silent_time_ = 0;
  /// Frames of the stream whose buffers have been played and taken back.
  std::int64_t streamed_frames_ = 0;
  /// Frames in each buffer in the stream's queue, oldest first.
  std::vector<int> queued_frames_;
  unsigned source_ = 0;
  std::vector<unsigned> stream_buffers_;
  std::vector<unsigned> idle_buffers_;
  std::vector<std::int16_t> scratch_;
  std::uint64_t start_order_ = 0;
};

}  // namespace Engine
