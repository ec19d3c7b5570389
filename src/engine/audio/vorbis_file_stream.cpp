/*
 * Decodes Ogg Vorbis data with vorbisfile, which reads through callbacks over a byte buffer
 * instead of a file. Open hands the library the address of the Decoder as its data source, so the
 * Decoder sits on the heap behind a pointer and keeps a share of the bytes while the stream lives.
 * Read then pulls samples until the request is met or the data ends, after which it gives nothing
 * more until Rewind succeeds.
 */
#include "engine/audio/vorbis_file_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Engine {

struct VorbisFileStream::Decoder {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  std::size_t position = 0;
  OggVorbis_File file{};
  bool open = false;

  // ov_clear runs only after a successful open, and before the members it may still use are
  // destroyed.
  ~Decoder() {
    if (open) ov_clear(&file);
  }

  static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* self) {
    auto& decoder = *static_cast<Decoder*>(self);
    const std::size_t left = decoder.bytes->size() - decoder.position;
    const std::size_t wanted = size * count;
    const std::size_t given = std::min(left, wanted);
    std::memcpy(out, decoder.bytes->data() + decoder.position, given);
    decoder.position += given;
    return size == 0 ? 0 : given / size;
  }

  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& decoder = *static_cast<Decoder*>(self);
    const auto size = static_cast<ogg_int64_t>(decoder.bytes->size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(decoder.position);
    if (whence == SEEK_END) target += size;
    // Exactly the end is a valid target, since vorbisfile seeks there to learn the length; a
    // failed seek leaves the position unchanged.
    if (target < 0 || target > size) return -1;
    decoder.position = static_cast<std::size_t>(target);
    return 0;
  }

  static long Tell(void* self) { return static_cast<long>(static_cast<Decoder*>(self)->position); }
};

VorbisFileStream::VorbisFileStream() : decoder_(std::make_unique<Decoder>()) {}
VorbisFileStream::~VorbisFileStream() = default;

namespace {

const char* Describe(int code) {
  switch (code) {
    case OV_EREAD: return "the file could not be read";
    case OV_ENOTVORBIS: return "not Ogg Vorbis";
    case OV_EVERSION: return "an unknown Vorbis version";
    case OV_EBADHEADER: return "a damaged Vorbis header";
    case OV_EFAULT: return "the decoder failed";
    default: return "not a readable Ogg Vorbis file";
  }
}

}  // namespace

std::unique_ptr<VorbisFileStream> VorbisFileStream::Open(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string& error) {
  std::unique_ptr<VorbisFileStream> stream(new VorbisFileStream());
  Decoder& decoder = *stream->decoder_;
  decoder.bytes = std::move(bytes);
  // There is no close callback: the bytes are released with the Decoder, not by ov_clear.
  const ov_callbacks callbacks{&Decoder::ReadBytes, &Decoder::Seek, nullptr, &Decoder::Tell};
  const int result = ov_open_callbacks(&decoder, &decoder.file, nullptr, 0, callbacks);
  if (result != 0) {
    error = Describe(result);
    return nullptr;
  }
  decoder.open = true;
  const vorbis_info* info = ov_info(&decoder.file, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    error = "only mono and stereo sound is played";
    return nullptr;
  }
  stream->channels_ = info->channels;
  stream->sample_rate_ = static_cast<int>(info->rate);
  return stream;
}

int VorbisFileStream::Read(std::int16_t* out, int max_frames) {
  int frames = 0;
  while (frames < max_frames && !at_end_) {
    // ov_read often gives less than asked, so the loop goes on from where it stopped: with 40 of
    // 100 stereo frames written, it asks for 60 * 2 * 2 = 240 bytes and writes from sample 80.
    const int bytes_wanted = (max_frames - frames) * channels_ * 2;
    int section = 0;
    const long got =
        ov_read(&decoder_->file,
                reinterpret_cast<char*>(out + static_cast<std::ptrdiff_t>(frames) * channels_),
                bytes_wanted, 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data; the decoder resumes after it
    // Zero is the end of the data; other errors end the stream too, so a lasting one does not keep
    // the loop turning.
    if (got <= 0) {
      at_end_ = true;
      break;
    }
    frames += static_cast<int>(got / (static_cast<long>(channels_) * 2));
  }
  return frames;
}

bool VorbisFileStream::Rewind() {
  if (ov_pcm_seek(&decoder_->file, 0) != 0) return false;
  at_end_ = false;
  return true;
}

std::int64_t VorbisFileStream::TotalFrames() const {
  const ogg_int64_t total = ov_pcm_total(&decoder_->file, -1);
  return total < 0 ? 0 : total;
}

}  // namespace Engine
