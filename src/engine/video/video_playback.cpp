/*
 * Demuxes an Ogg file held in memory and decodes its Theora pictures and Vorbis sound as the
 * film's clock moves on. Bytes go in chunks to the Ogg sync layer, pages are routed by serial
 * number to two streams, and packets are pulled from each stream on demand. Update drives it: it
 * moves the clock, tops up the sound queue, decodes the pictures due and converts the last one to
 * RGBA. The sound queue is shared between the decoder, which fills it, and the stream object given
 * to the voice, which empties it. The headers must be read before anything else, and starting over
 * builds a new decoder on the same bytes.
 */
#include "engine/video/video_playback.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_voice.h"
#include "engine/audio/sample_stream.h"
#include "engine/log/log.h"

namespace Engine {

namespace {

// Sound is decoded this far ahead of the picture, so the voice never waits for it.
constexpr double kSoundAhead = 0.5;
constexpr std::size_t kReadChunk = 4096;

/// Decoded sound waiting for the voice that plays it.
struct SoundQueue {
  // Never zero, because Read divides by it; ReadHeaders sets it to 1 or 2 before a voice sees the
  // queue.
  int channels = 1;
  int sample_rate = 0;
  std::deque<std::int16_t> samples;
  // Set once no packets are left; samples may still be waiting then.
  bool finished = false;
};

/// The film's sound as a voice reads it.
class FilmSound : public SampleStream {
 public:
  explicit FilmSound(std::shared_ptr<SoundQueue> queue) : queue_(std::move(queue)) {}
  int Channels() const override { return queue_->channels; }
  int SampleRate() const override { return queue_->sample_rate; }
  // Hands over whole frames and removes them from the queue. With 1000 stereo samples queued, 500
  // frames are available, so a request for 480 copies and erases 960 samples. An empty queue gives
  // 0, and AtEnd then tells a pause in supply from the real end.
  int Read(std::int16_t* out, int max_frames) override {
    const int available = static_cast<int>(queue_->samples.size()) / queue_->channels;
    const int frames = std::min(max_frames, available);
    const auto count = static_cast<std::ptrdiff_t>(frames) * queue_->channels;
    std::copy(queue_->samples.begin(), queue_->samples.begin() + count, out);
    queue_->samples.erase(queue_->samples.begin(), queue_->samples.begin() + count);
    return frames;
  }
  bool AtEnd() const override { return queue_->finished && queue_->samples.empty(); }
  // Samples are erased as they are read, so there is nothing to go back to; starting over takes a
  // new decoder and a new queue.
  bool Rewind() override { return false; }

 private:
  std::shared_ptr<SoundQueue> queue_;
};

// Drops the 8 fraction bits, then clamps, since the colour sums can fall below 0 or rise above
// 255.
std::uint8_t ToByte(int fixed) { return static_cast<std::uint8_t>(std::clamp(fixed >> 8, 0, 255)); }

}  // namespace

// Has to stay at one address once the headers are read: the Vorbis dsp state keeps a pointer to
// sound_info, and the block keeps one to dsp.
struct VideoPlayback::Decoder {
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  std::size_t position = 0;
  ogg_sync_state sync{};

  // True once picture_stream is initialised; Route and the destructor touch that stream only then.
  bool has_picture = false;
  ogg_stream_state picture_stream{};
  th_info info{};
  th_comment comment{};
  // Needed only between the headers and th_decode_alloc; null afterwards.
  th_setup_info* setup = nullptr;
  th_dec_ctx* context = nullptr;
  bool pictures_done = false;
  // When the first picture not yet decoded is due, in seconds.
  double next_picture_time = 0;
  double last_picture_end = 0;

  bool has_sound = false;
  ogg_stream_state sound_stream{};
  vorbis_info sound_info{};
  vorbis_comment sound_comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  // Differs from has_sound: it is set only after all headers are read and dsp and block are
  // initialised.
  bool sound_ready = false;
  // Frames decoded since the start, whether or not the voice has read them yet.
  std::int64_t sound_frames = 0;
  std::shared_ptr<SoundQueue> sound;
  AudioVoice voice;

  Decoder() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info_init(&sound_info);
    vorbis_comment_init(&sound_comment);
  }

  // Undoes only what the flags and pointers say was set up, so it also serves a decoder whose
  // headers failed halfway. The block and dsp go before sound_info, which clearing the dsp still
  // reads.
  ~Decoder() {
    voice.Stop();
    if (sound_ready) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    if (has_sound) ogg_stream_clear(&sound_stream);
    vorbis_comment_clear(&sound_comment);
    vorbis_info_clear(&sound_info);
    if (context) th_decode_free(context);
    if (setup) th_setup_free(setup);
    if (has_picture) ogg_stream_clear(&picture_stream);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
  }

  // Seconds per picture: 30000/1001 pictures a second give about 0.0334. A rate with a zero in it
  // falls back to 25 a second, which avoids dividing by zero.
  double FrameDuration() const {
    if (info.fps_numerator == 0 || info.fps_denominator == 0) return 1.0 / 25;
    return static_cast<double>(info.fps_denominator) / info.fps_numerator;
  }

  // Feeds the sync layer one chunk at a time until it yields a complete page. The page points into
  // the sync buffer, so it must be used before the next call.
  bool ReadPage(ogg_page& page) {
    while (ogg_sync_pageout(&sync, &page) != 1) {
      if (position >= bytes->size()) return false;
      const std::size_t chunk = std::min(kReadChunk, bytes->size() - position);
      char* buffer = ogg_sync_buffer(&sync, static_cast<long>(chunk));
      std::memcpy(buffer, bytes->data() + position, chunk);
      ogg_sync_wrote(&sync, static_cast<long>(chunk));
      position += chunk;
    }
    return true;
  }

  // Pages of streams that were not chosen match neither serial number and are dropped. Ogg copies
  // the page's data into the stream, so the page need not outlive this call.
  void Route(ogg_page& page) {
    const int serial = ogg_page_serialno(&page);
    if (has_picture && serial == picture_stream.serialno) ogg_stream_pagein(&picture_stream, &page);
    if (has_sound && serial == sound_stream.serialno) ogg_stream_pagein(&sound_stream, &page);
  }

  bool NextPage() {
    ogg_page page;
    if (!ReadPage(page)) return false;
    Route(page);
    return true;
  }

  // Reading on for one stream also queues the other's pages through Route, so the two can be
  // drained at different speeds without losing data. False means the file has run out.
  bool NextPacket(ogg_stream_state& stream, ogg_packet& packet) {
    for (;;) {
      const int result = ogg_stream_packetout(&stream, &packet);
      if (result == 1) return true;
      if (result < 0) continue;  // a gap in the data: carry on after it
      if (!NextPage()) return false;
    }
  }

  // Every stream starts with a page of its own; the first packet tells what the stream holds.
  void FindStreams() {
    ogg_page page;
    while (ReadPage(page)) {
      if (!ogg_page_bos(&page)) {
        // This page is already out of the sync layer, so it must be routed here or its header
        // packets would be lost.
        Route(page);
        return;
      }
      ogg_stream_state stream;
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      ogg_stream_pagein(&stream, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&stream, &packet) == 1) {
        // The first Theora and the first Vorbis stream win; further ones are released below.
        if (!has_picture && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
          // The plain copy takes over the stream's buffers, so the local one must not be cleared;
          // hence the jump past the clear.
          picture_stream = stream;
          has_picture = true;
          continue;
        }
        if (!has_sound && vorbis_synthesis_headerin(&sound_info, &sound_comment, &packet) == 0) {
          sound_stream = stream;
          has_sound = true;
          continue;
        }
      }
      ogg_stream_clear(&stream);
    }
  }

  bool ReadHeaders(std::string& error) {
    FindStreams();
    if (!has_picture) {
      error = "no Theora picture stream";
      return false;
    }
    // The first header of each stream came with its first page; two more follow.
    int picture_headers = 1;
    // Without sound the count starts as complete, so the loops below never touch the uninitialised
    // sound stream.
    int sound_headers = has_sound ? 1 : 3;
    while (picture_headers < 3 || sound_headers < 3) {
      ogg_packet packet;
      // Stops at exactly three headers: the packets after them hold pictures and must stay queued
      // for DecodePicturesDue.
      while (picture_headers < 3 && ogg_stream_packetout(&picture_stream, &packet) == 1) {
        if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) {
          error = "a damaged picture header";
          return false;
        }
        ++picture_headers;
      }
      while (sound_headers < 3 && ogg_stream_packetout(&sound_stream, &packet) == 1) {
        if (vorbis_synthesis_headerin(&sound_info, &sound_comment, &packet) != 0) {
          error = "a damaged sound header";
          return false;
        }
        ++sound_headers;
      }
      if (picture_headers == 3 && sound_headers == 3) break;
      if (!NextPage()) {
        error = "the file ends inside its headers";
        return false;
      }
    }
    context = th_decode_alloc(&info, setup);
    th_setup_free(setup);
    // Keeps the destructor from freeing the setup a second time.
    setup = nullptr;
    if (!context) {
      error = "a picture format the decoder does not know";
      return false;
    }
    if (has_sound) {
      if (sound_info.channels < 1 || sound_info.channels > 2) {
        error = "only mono and stereo sound is played";
        return false;
      }
      vorbis_synthesis_init(&dsp, &sound_info);
      vorbis_block_init(&dsp, &block);
      sound_ready = true;
      sound = std::make_shared<SoundQueue>();
      sound->channels = sound_info.channels;
      sound->sample_rate = static_cast<int>(sound_info.rate);
    }
    return true;
  }

  // Seconds of sound decoded so far, which is the full length once the stream is finished. A
  // silent film gives 0, so it never holds back the end in Update.
  double SoundLength() const {
    return sound_ready ? static_cast<double>(sound_frames) / sound_info.rate : 0.0;
  }

  bool SoundDone() const { return !sound_ready || sound->finished; }

  void DecodeSoundAhead(double clock) {
    if (!sound_ready) return;
    // At 44100 Hz and clock 0 this runs until at least 22050 frames are decoded, or the stream
    // ends.
    while (!sound->finished && SoundLength() < clock + kSoundAhead) {
      float** pcm = nullptr;
      // Finished samples are drained before another packet is fed, so the last ones reach the
      // queue before it is marked finished.
      const int frames = vorbis_synthesis_pcmout(&dsp, &pcm);
      if (frames > 0) {
        for (int i = 0; i < frames; ++i) {
          for (int channel = 0; channel < sound_info.channels; ++channel) {
            // Decoded Vorbis samples may go beyond ±1 and would overflow 16 bits; 0.5 becomes
            // 16383.
            const float sample = std::clamp(pcm[channel][i], -1.0f, 1.0f);
            sound->samples.push_back(static_cast<std::int16_t>(sample * 32767.0f));
          }
        }
        // Tells Vorbis the frames were taken; otherwise the next pass would get the same ones
        // again.
        vorbis_synthesis_read(&dsp, frames);
        sound_frames += frames;
        continue;
      }
      ogg_packet packet;
      if (!NextPacket(sound_stream, packet)) {
        sound->finished = true;
        break;
      }
      if (vorbis_synthesis(&block, &packet) == 0) vorbis_synthesis_blockin(&dsp, &block);
    }
  }

  /// Decodes every picture due by `clock`; true when the last of them differs from the one shown.
  bool DecodePicturesDue(double clock) {
    bool fresh = false;
    // Late pictures are decoded too, since later ones build on them, but only the last is
    // converted. At 25 a second with the clock at 0.1, the pictures due at 0, 0.04 and 0.08 are
    // decoded and the next is due at 0.12.
    while (!pictures_done && next_picture_time <= clock) {
      ogg_packet packet;
      if (!NextPacket(picture_stream, packet)) {
        pictures_done = true;
        break;
      }
      ogg_int64_t granule = -1;
      const int result = th_decode_packetin(context, &packet, &granule);
      if (result == 0) {
        fresh = true;
      } else if (result != TH_DUPFRAME) {
        continue;  // a damaged packet: the previous picture stays
      }
      // The granule tells when this picture's time ends; an empty packet repeats the last one.
      double end = granule >= 0 ? th_granule_time(context, granule) : -1.0;
      // A missing or non-advancing granule time is replaced by one frame's length, so the due time
      // always moves forward and the loop can end.
      if (end <= next_picture_time) end = next_picture_time + FrameDuration();
      next_picture_time = end;
      last_picture_end = end;
    }
    return fresh;
  }

  // The colour parts of one row of a picture, per pixel; rows that share colour samples share
  // them.
  std::vector<int> red_parts, green_parts, blue_parts;

  // Copies the visible part of the decoded picture to RGBA; pic_x and pic_y are its offset within
  // the larger coded frame.
  void ConvertPicture(VideoFrame& frame) {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(context, planes) != 0) return;
    const int width = static_cast<int>(info.pic_width);
    const int height = static_cast<int>(info.pic_height);
    const int left = static_cast<int>(info.pic_x);
    const int top = static_cast<int>(info.pic_y);
    // Colour is halved across in 4:2:0 and 4:2:2, but halved down only in 4:2:0, where rows 4 and
    // 5 both use colour row 2.
    const int x_shift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int y_shift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    red_parts.resize(static_cast<std::size_t>(width));
    green_parts.resize(static_cast<std::size_t>(width));
    blue_parts.resize(static_cast<std::size_t>(width));
    // No real row is -1, so the first row always computes its colour parts.
    int parts_row = -1;
    for (int y = 0; y < height; ++y) {
      const int row = top + y;
      const int chroma_row = row >> y_shift;
      if (chroma_row != parts_row) {
        // Studio-range BT.601, in fixed point with 8 fraction bits (the 128 rounds).
        const unsigned char* blue =
            planes[1].data + static_cast<std::ptrdiff_t>(chroma_row) * planes[1].stride;
        const unsigned char* red =
            planes[2].data + static_cast<std::ptrdiff_t>(chroma_row) * planes[2].stride;
        for (int x = 0; x < width; ++x) {
          const int d = blue[(left + x) >> x_shift] - 128;
          const int e = red[(left + x) >> x_shift] - 128;
          red_parts[x] = 409 * e + 128;
          green_parts[x] = -100 * d - 208 * e + 128;
          blue_parts[x] = 516 * d + 128;
        }
        parts_row = chroma_row;
      }
      const unsigned char* luma =
          planes[0].data + static_cast<std::ptrdiff_t>(row) * planes[0].stride + left;
      std::uint8_t* out = frame.rgba.data() + static_cast<std::size_t>(y) * width * 4;
      for (int x = 0; x < width; ++x) {
        // Without colour, luma 16 gives 128 >> 8 = 0 and luma 235 gives (298 * 219 + 128) >> 8 =
        // 255.
        const int brightness = 298 * (luma[x] - 16);
        out[4 * x + 0] = ToByte(brightness + red_parts[x]);
        out[4 * x + 1] = ToByte(brightness + green_parts[x]);
        out[4 * x + 2] = ToByte(brightness + blue_parts[x]);
        out[4 * x + 3] = 255;
      }
    }
  }
};

std::unique_ptr<VideoPlayback> VideoPlayback::Open(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("{}: cannot open the film", path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  // An empty file also gets this far and is refused there for having no picture stream.
  return FromMemory(std::move(bytes), path);
}

std::unique_ptr<VideoPlayback> VideoPlayback::FromMemory(std::vector<std::uint8_t> bytes,
                                                         std::string name) {
  auto decoder = std::make_unique<Decoder>();
  decoder->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::string error;
  if (!decoder->ReadHeaders(error)) {
    Log::Error("{}: {}", name, error);
    return nullptr;
  }
  // Shared, not copied: Restart gives the same bytes to each new decoder.
  auto bytes_kept = decoder->bytes;
  std::unique_ptr<VideoPlayback> playback(new VideoPlayback(std::move(decoder)));
  playback->bytes_ = std::move(bytes_kept);
  playback->name_ = std::move(name);
  return playback;
}

VideoPlayback::VideoPlayback(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

VideoPlayback::~VideoPlayback() = default;

int VideoPlayback::Width() const { return static_cast<int>(decoder_->info.pic_width); }
int VideoPlayback::Height() const { return static_cast<int>(decoder_->info.pic_height); }
float VideoPlayback::FrameRate() const {
  return static_cast<float>(1.0 / decoder_->FrameDuration());
}
bool VideoPlayback::HasSound() const { return decoder_->sound_ready; }

void VideoPlayback::SetVolume(float volume) {
  // Kept here as well, because each Restart brings a new voice that has to be given the volume
  // again.
  volume_ = std::max(0.0f, volume);
  decoder_->voice.SetVolume(volume_);
}

// Replaces the whole decoder rather than seeking. The frame and its version are left alone, so the
// version keeps growing and the old picture stays until a new one is decoded.
void VideoPlayback::Restart() {
  auto decoder = std::make_unique<Decoder>();
  decoder->bytes = bytes_;
  std::string error;
  // The same bytes read well before, so they read well again.
  decoder->ReadHeaders(error);
  decoder_ = std::move(decoder);
  decoder_->voice.SetVolume(volume_);
  clock_ = 0;
  started_ = false;
}

void VideoPlayback::Play() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    decoder_->voice.Resume();
    return;
  }
  // A film that has never run uses the decoder it was opened with; one that has moved on needs a
  // new one, as its packets are already used up.
  if (state_ == State::Ended || (state_ == State::Stopped && clock_ > 0) || started_) Restart();
  state_ = State::Playing;
  if (decoder_->sound_ready) {
    // Fills the queue first, so the voice finds about half a second of sound on its first read.
    decoder_->DecodeSoundAhead(0);
    decoder_->voice.PlayStream(std::make_unique<FilmSound>(decoder_->sound));
  }
}

void VideoPlayback::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  decoder_->voice.Pause();
}

// Leaves the clock and the last picture as they are; a clock above zero is what makes the next
// Play start over.
void VideoPlayback::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  decoder_->voice.Stop();
}

void VideoPlayback::Skip() {
  if (state_ == State::Ended) return;
  End(true);
}

void VideoPlayback::End(bool notify) {
  // Set before the callback, so an onEnd that calls Play finds the film ended and restarts it.
  state_ = State::Ended;
  decoder_->voice.Stop();
  if (notify && onEnd) onEnd();
}

void VideoPlayback::Update(float frame_time) {
  if (state_ != State::Playing) return;
  // A negative frame time counts as zero, so the clock never runs backwards.
  clock_ += std::max(0.0f, frame_time);
  Decoder& decoder = *decoder_;
  // Heard sound keeps its own time; pictures follow it when it is ahead, after a stall that the
  // frame times were cut short for.
  if (decoder.voice.IsPlaying() && decoder.voice.IsOnDevice())
    clock_ = std::max(clock_, static_cast<double>(decoder.voice.Time()));
  decoder.DecodeSoundAhead(clock_);
  if (decoder.DecodePicturesDue(clock_)) {
    decoder.ConvertPicture(frame_);
    ++frame_.version;
    if (!started_) {
      started_ = true;
      if (onStarted) onStarted();
      // The callback may have paused, stopped or skipped the film; going on could end it, or call
      // onEnd a second time.
      if (state_ != State::Playing) return;
    }
  }
  // The last picture keeps its full time on screen, and sound that outlasts the pictures is played
  // out.
  const bool pictures_over = decoder.pictures_done && clock_ >= decoder.last_picture_end;
  const bool sound_over = decoder.SoundDone() && clock_ >= decoder.SoundLength();
  if (pictures_over && sound_over) End(true);
}

}  // namespace Engine
