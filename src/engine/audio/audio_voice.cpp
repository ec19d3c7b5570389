/*
 * Plays one clip or stream at a time, on a borrowed device source or, without a device, by
 * counting frame time. Starting stops the previous sound, joins an audio system if needed,
 * acquires a source and either attaches a whole buffer or begins a queue of small ones. The
 * system's frame update then calls `Advance`, which notices the end or refills the queue. `Stop`
 * is the common way out for ending, failing, losing a source and detaching, so it must work from
 * any of these states.
 */
#include "engine/audio/audio_voice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/al_helpers.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sample_stream.h"

namespace Engine {

namespace {

// Four quarter-second buffers: a second of sound ahead, enough to ride out a slow frame.
constexpr int kStreamBuffers = 4;
constexpr int kBuffersPerSecond = 4;
constexpr float kLowestPitch = 0.01f;

}  // namespace

AudioVoice::AudioVoice() : system_(AudioSystem::Current()) {
  if (system_) system_->Register(*this);
}

AudioVoice::~AudioVoice() {
  // Stops while still registered, since handing back the source needs the system.
  Stop();
  if (system_) system_->Unregister(*this);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

void AudioVoice::SetVolume(float volume) {
  volume_ = std::max(0.0f, volume);
  ApplyParameters();
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  ApplyParameters();
}

// Priority is not sent to the device; the system reads it when a voice asks for a source.
void AudioVoice::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioVoice::SetPitch(float pitch) {
  pitch_ = std::max(kLowestPitch, pitch);
  ApplyParameters();
}

void AudioVoice::SetSpatial(bool spatial) {
  spatial_ = spatial;
  ApplyPlacement();
}

void AudioVoice::SetPosition(const glm::vec3& position) {
  position_ = position;
  ApplyPlacement();
}

void AudioVoice::SetDistanceRange(float min_distance, float max_distance) {
  min_distance_ = std::max(0.0f, min_distance);
  // A reversed range collapses to its lower bound: 10 and 5 become 10 and 10.
  max_distance_ = std::max(min_distance_, max_distance);
  ApplyPlacement();
}

void AudioVoice::Play() {
  Stop();
  if (!clip_) return;
  sounding_clip_ = clip_;
  if (clip_->GetMode() == AudioClip::Mode::Streamed) {
    stream_ = clip_->OpenStream();
    if (!stream_) {
      sounding_clip_.reset();
      return;
    }
  }
  Start();
}

void AudioVoice::PlayStream(std::unique_ptr<SampleStream> stream) {
  Stop();
  // The device formats used here cover one and two channels, and the rate is a divisor later on.
  if (!stream || stream->Channels() < 1 || stream->Channels() > 2 || stream->SampleRate() <= 0)
    return;
  stream_ = std::move(stream);
  Start();
}

void AudioVoice::Start() {
  if (!system_) {
    // Made before the audio system, or outliving one: join the one living now.
    system_ = AudioSystem::Current();
    if (system_) system_->Register(*this);
  }
  if (!system_) {
    Stop();
    return;
  }
  // The state is set before the source is sought and the queue filled, because either step may end
  // the sound and must have the last word.
  playing_ = true;
  paused_ = false;
  silent_time_ = 0;
  streamed_frames_ = 0;
  // Grows with each start across the system's voices, so the smallest number marks the oldest when
  // priorities tie.
  start_order_ = ++system_->starts_;
  // `source_` stays 0, which sends `Advance` down the silent path.
  if (!system_->HasDevice()) return;

  source_ = system_->AcquireSource(*this);
  if (!source_) {
    // Every source plays something more important: this sound is dropped.
    Stop();
    return;
  }
  ApplyParameters();
  ApplyPlacement();
  if (IsStreaming()) {
    stream_buffers_.resize(kStreamBuffers);
    alGenBuffers(kStreamBuffers, stream_buffers_.data());
    // All buffers begin idle, so the first refill fills and queues them and starts the source.
    idle_buffers_ = stream_buffers_;
    RefillStream();
  } else {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(system_->BufferFor(*sounding_clip_)));
    alSourcePlay(source_);
  }
}

// The source is released first, because buffers still attached to it cannot be deleted. The clip
// is let go after that, as dropping its last reference deletes its device buffer. Calling this on
// a stopped voice changes nothing.
void AudioVoice::Stop() {
  if (source_) {
    system_->ReleaseSource(source_);
    source_ = 0;
  }
  if (!stream_buffers_.empty()) {
    alDeleteBuffers(static_cast<ALsizei>(stream_buffers_.size()), stream_buffers_.data());
    stream_buffers_.clear();
  }
  idle_buffers_.clear();
  queued_frames_.clear();
  stream_.reset();
  sounding_clip_.reset();
  playing_ = false;
  paused_ = false;
}

void AudioVoice::Finish() { Stop(); }

void AudioVoice::Detach() {
  Stop();
  system_ = nullptr;
}

void AudioVoice::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (source_) alSourcePause(source_);
}

void AudioVoice::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (source_) alSourcePlay(source_);
}

bool AudioVoice::IsPlaying() const { return playing_ && !paused_; }

float AudioVoice::Time() const {
  if (!playing_) return 0.0f;
  if (!source_) return static_cast<float>(silent_time_);
  if (!IsStreaming()) {
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The device counts from the front of the queue, so frames already taken back are added: 22050
  // of those plus an offset of 11025 at 44100 Hz is 0.75 seconds. For a looping clip the total is
  // then wrapped: 5.5 seconds into a 2-second clip reads 1.5.
  double seconds = static_cast<double>(streamed_frames_ + offset) / stream_->SampleRate();
  if (sounding_clip_ && loop_ && sounding_clip_->Length() > 0)
    seconds = std::fmod(seconds, static_cast<double>(sounding_clip_->Length()));
  return static_cast<float>(seconds);
}

void AudioVoice::ApplyParameters() {
  if (!source_) return;
  alSourcef(source_, AL_GAIN, volume_);
  alSourcef(source_, AL_PITCH, pitch_);
  // A stream loops by rewinding its decoder, not by replaying its queue.
  alSourcei(source_, AL_LOOPING, loop_ && !IsStreaming() ? AL_TRUE : AL_FALSE);
}

void AudioVoice::ApplyPlacement() {
  if (!source_) return;
  if (!spatial_) {
    // A source placed at the listener itself, with no rolloff, is unaffected by where the listener
    // stands.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    return;
  }
  const glm::vec3 where = AlHelpers::ToDevice(position_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
  alSource3f(source_, AL_POSITION, where.x, where.y, where.z);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 1);
  alSourcef(source_, AL_REFERENCE_DISTANCE, min_distance_);
  // The device divides by the width of the range; keep it from being zero.
  alSourcef(source_, AL_MAX_DISTANCE, std::max(max_distance_, min_distance_ + 1e-3f));
}

void AudioVoice::Advance(float frame_time) {
  if (!playing_ || paused_) return;
  // With a device, a voice that gets no source is stopped at once, so a playing voice without one
  // is running silently.
  if (!source_) {
    AdvanceSilently(frame_time);
    return;
  }
  if (IsStreaming()) {
    RefillStream();
    return;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) Finish();
}

void AudioVoice::AdvanceSilently(float frame_time) {
  // The pitch scales time as it would on the device: 0.02 seconds at pitch 1.5 moves on by 0.03. A
  // negative frame time counts as zero.
  const double step = static_cast<double>(std::max(0.0f, frame_time)) * pitch_;
  if (sounding_clip_) {
    const double length = sounding_clip_->Length();
    silent_time_ += step;
    if (silent_time_ < length) return;
    if (loop_ && length > 0) {
      // Keeps the overshoot, so the loop does not drift: 2.5 seconds into a 2-second clip becomes
      // 0.5.
      silent_time_ = std::fmod(silent_time_, length);
    } else {
      Finish();
    }
    return;
  }
  // A stream with no clip behind it is drained at the pace it would be heard, so that its
  // producer is neither held up nor runs ahead.
  const int rate = stream_->SampleRate();
  // Subtracting two floored positions carries the fraction over. At 44100 Hz, steps of 0.0101
  // seconds are 445.41 frames each and give 445, 445, then 446.
  const auto due = static_cast<std::int64_t>(std::floor((silent_time_ + step) * rate)) -
                   static_cast<std::int64_t>(std::floor(silent_time_ * rate));
  silent_time_ += step;
  const int chunk = rate / kBuffersPerSecond;
  scratch_.resize(static_cast<std::size_t>(chunk) * static_cast<std::size_t>(stream_->Channels()));
  for (std::int64_t left = due; left > 0;) {
    const int read =
        stream_->Read(scratch_.data(), static_cast<int>(std::min<std::int64_t>(left, chunk)));
    // Nothing to read yet, or the end: leave instead of waiting within the frame.
    if (read == 0) break;
    left -= read;
  }
  if (stream_->AtEnd() && !(loop_ && stream_->Rewind())) Finish();
}

// Fills up to a quarter second, 11025 frames at 44100 Hz, and returns the frames uploaded. A short
// count is normal when the producer lags or the stream ends; 0 leaves the buffer untouched.
int AudioVoice::FillBuffer(unsigned buffer) {
  const int channels = stream_->Channels();
  const int wanted = stream_->SampleRate() / kBuffersPerSecond;
  scratch_.resize(static_cast<std::size_t>(wanted) * static_cast<std::size_t>(channels));
  int frames = 0;
  bool rewound = false;
  while (frames < wanted) {
    // The offset counts samples, not frames: after 3000 stereo frames, writing goes on at sample
    // 6000.
    const int read = stream_->Read(scratch_.data() + static_cast<std::ptrdiff_t>(frames) * channels,
                                   wanted - frames);
    frames += read;
    if (frames >= wanted || !stream_->AtEnd()) break;
    // At the end: a looping voice goes on from the start, once per buffer at most, so that an
    // empty stream cannot spin here.
    if (!loop_ || rewound || !stream_->Rewind()) break;
    rewound = true;
  }
  if (frames > 0) {
    alBufferData(buffer, AlHelpers::FormatOf(channels), scratch_.data(),
                 static_cast<ALsizei>(static_cast<std::size_t>(frames) *
                                      static_cast<std::size_t>(channels) * sizeof(std::int16_t)),
                 stream_->SampleRate());
  }
  return frames;
}

// Takes back played buffers, fills and queues idle ones, then makes sure the source runs. It may
// finish the voice, after which the stream and source are gone, so callers touch neither
// afterwards.
void AudioVoice::RefillStream() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    if (!queued_frames_.empty()) {
      // Buffers come back in the order they were queued, so the front count belongs to this one;
      // adding it keeps `Time()` steady as the queue shortens.
      streamed_frames_ += queued_frames_.front();
      queued_frames_.erase(queued_frames_.begin());
    }
    idle_buffers_.push_back(buffer);
  }
  while (!idle_buffers_.empty()) {
    const unsigned buffer = idle_buffers_.back();
    const int frames = FillBuffer(buffer);
    // The buffer is still in the idle list, so it is tried again next frame.
    if (frames == 0) break;
    idle_buffers_.pop_back();
    ALuint id = buffer;
    alSourceQueueBuffers(source_, 1, &id);
    queued_frames_.push_back(frames);
  }
  if (queued_frames_.empty()) {
    // Reached only with an empty queue, so what was queued before the stream ended is heard to its
    // end.
    if (stream_->AtEnd()) Finish();
    return;  // waiting for the producer
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Also after running dry: the device stops a source whose queue ran out.
  if (state != AL_PLAYING && !paused_) alSourcePlay(source_);
}

}  // namespace Engine
