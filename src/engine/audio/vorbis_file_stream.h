#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sample_stream.h"

namespace Engine {

/// Decodes an Ogg Vorbis file held in memory, as 16-bit samples.
class VorbisFileStream : public SampleStream {
 public:
  /// Null, with `error` set, when the bytes are not an Ogg Vorbis file.
  static std::unique_ptr<VorbisFileStream> Open(
      std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string& error);
  ~VorbisFileStream() override;

  int Channels() const override { return channels_; }
  int SampleRate() const override { return sample_rate_; }
  int Read(std::int16_t* out, int max_frames) override;
  bool AtEnd() const override { return at_end_; }
  bool Rewind() override;
  /// Frames in the whole file, as its last page tells.
  std::int64_t TotalFrames() const;

 private:
  struct Decoder;
  VorbisFileStream();

  std::unique_ptr<Decoder> decoder_;
  int channels_ = 0;
  int sample_rate_ = 0;
  bool at_end_ = false;
};

}  // namespace Engine
