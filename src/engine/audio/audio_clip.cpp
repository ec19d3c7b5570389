/*
 * Opens the encoded bytes through a Vorbis reader to learn channels and rate, then either decodes
 * them into 16-bit samples or keeps them compressed for later readers. Loading from a path hands
 * the bytes to the in-memory route, so both yield the same kind of clip. A destroyed clip has the
 * current audio system drop the device buffer made from it.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/audio_system.h"
#include "engine/audio/vorbis_file_stream.h"
#include "engine/log/log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, Mode mode) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("{}: cannot open the sound file", path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  return FromMemory(std::move(bytes), path, mode);
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                                 Mode mode) {
  // Held by shared pointer so that a streamed clip keeps the very bytes its readers are opened on.
  auto encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::string error;
  std::unique_ptr<VorbisFileStream> stream = VorbisFileStream::Open(encoded, error);
  if (!stream) {
    Log::Error("{}: {}", name, error);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->mode_ = mode;
  clip->channels_ = stream->Channels();
  clip->sample_rate_ = stream->SampleRate();

  if (mode == Mode::Streamed) {
    clip->frames_ = stream->TotalFrames();
    clip->encoded_ = std::move(encoded);
    return clip;
  }
  // Decoded whole, the count of frames read is the length, whatever the last page claims.
  constexpr int kChunkFrames = 4096;
  std::vector<std::int16_t>& samples = clip->samples_;
  while (!stream->AtEnd()) {
    const std::size_t offset = samples.size();
    // Grows by a full chunk, then trims to what was read: in stereo, room for 8192 samples is
    // made, and a read of 1000 frames keeps 2000.
    samples.resize(offset + static_cast<std::size_t>(kChunkFrames * clip->channels_));
    const int frames = stream->Read(samples.data() + offset, kChunkFrames);
    samples.resize(offset + static_cast<std::size_t>(frames * clip->channels_));
  }
  samples.shrink_to_fit();
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
  return clip;
}

AudioClip::~AudioClip() {
  if (AudioSystem* system = AudioSystem::Current()) system->ReleaseClip(*this);
}

float AudioClip::Length() const {
  if (sample_rate_ <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(frames_) / sample_rate_);
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
  // A clip decoded whole keeps no encoded bytes, so it has no reader to give.
  if (!encoded_) return nullptr;
  std::string error;
  return VorbisFileStream::Open(encoded_, error);
}

}  // namespace Engine
