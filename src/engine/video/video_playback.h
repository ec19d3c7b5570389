#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// One picture of a film: four bytes a pixel (red, green, blue, alpha), rows from the top.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  /// Goes up by one with each new picture, so a renderer uploads only when it changed; 0 until
  /// the first picture.
  std::uint64_t version = 0;
};

/// Plays a film from an Ogg file with a Theora picture stream and, if it has one, a Vorbis sound
/// stream. The film's clock runs on the frame times it is given, and catches up with the sound
/// when the sound device has played further; the pictures due by then are decoded into `Frame()`
/// and the sound goes to a voice of the audio system.
class VideoPlayback {
 public:
  /// Null, with the file and the reason in the log, when it cannot be read.
  static std::unique_ptr<VideoPlayback> Open(const std::string& path);
  static std::unique_ptr<VideoPlayback> FromMemory(std::vector<std::uint8_t> bytes,
                                                   std::string name);
  ~VideoPlayback();
  VideoPlayback(const VideoPlayback&) = delete;
  VideoPlayback& operator=(const VideoPlayback&) = delete;

  /// Starts or resumes; after the end, starts over.
  void Play();
  void Pause();
  /// Ends the film without `onEnd`; `Play()` then starts over.
  void Stop();
  /// Ends the film at once as if it had run out: `onEnd` is called.
  void Skip();
  /// Moves the film on by `frame_time` seconds.
  void Update(float frame_time);

  bool IsPlaying() const { return state_ == State::Playing; }
  bool HasEnded() const { return state_ == State::Ended; }
  /// Seconds since the start.
  float Time() const { return static_cast<float>(clock_); }
  int Width() const;
  int Height() const;
  float FrameRate() const;
  bool HasSound() const;
  void SetVolume(float volume);

  const VideoFrame& Frame() const { return frame_; }

  /// Called when the first picture is shown after `Play()` from the start.
  std::function<void()> onStarted;
  /// Called once when the film runs out or is skipped.
  std::function<void()> onEnd;

 private:
  struct Decoder;
  enum class State { Stopped, Playing, Paused, Ended };

  explicit VideoPlayback(std::unique_ptr<Decoder> decoder);
  void Restart();
  void End(bool notify);

  std::unique_ptr<Decoder> decoder_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::string name_;
  State state_ = State::Stopped;
  double clock_ = 0;
  bool started_ = false;
  float volume_ = 1.0f;
  VideoFrame frame_;
};

}  // namespace Engine
