#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sample_stream.h"

namespace Engine {

/// A sound read from an Ogg Vorbis file: decoded whole for effects, or kept compressed and decoded
/// while it plays for music. Its length is known without a sound device.
class AudioClip {
 public:
  enum class Mode { Whole, Streamed };

  /// Null, with the file and the reason in the log, when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::string& path, Mode mode = Mode::Whole);
  static std::shared_ptr<AudioClip> FromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                               Mode mode = Mode::Whole);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  Mode GetMode() const { return mode_; }
  /// Seconds.
  float Length() const;
  int Channels() const { return channels_; }
  int SampleRate() const { return sample_rate_; }
  std::int64_t Frames() const { return frames_; }

  /// A new reader from the start, independent of any other.
  std::unique_ptr<SampleStream> OpenStream() const;
  /// Every sample, interleaved, of a clip decoded whole.
  std::span<const std::int16_t> Samples() const { return samples_; }

 private:
  friend class AudioSystem;
  AudioClip() = default;

  std::string name_;
  Mode mode_ = Mode::Whole;
  int channels_ = 0;
  int sample_rate_ = 0;
  std::int64_t frames_ = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
  std::vector<std::int16_t> samples_;
  /// The sound device's copy of `samples_`, made on first play; 0 while there is none.
  mutable unsigned device_buffer_ = 0;
};

}  // namespace Engine
