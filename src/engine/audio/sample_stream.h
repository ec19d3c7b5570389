#pragma once

#include <cstdint>

namespace Engine {

/// Sound samples produced as they are played: a music file decoded bit by bit, or a film's sound.
class SampleStream {
 public:
  virtual ~SampleStream() = default;

  virtual int Channels() const = 0;
  virtual int SampleRate() const = 0;
  /// Writes up to `max_frames` frames of interleaved 16-bit samples and returns how many it
  /// wrote; fewer when no more are ready yet.
  virtual int Read(std::int16_t* out, int max_frames) = 0;
  /// No further sample will come (until a rewind).
  virtual bool AtEnd() const = 0;
  /// Back to the first sample, for looping; false when the stream cannot.
  virtual bool Rewind() = 0;
};

}  // namespace Engine
