#pragma once

#include <memory>
#include <string>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/video/video_playback.h"

namespace Engine {

template <typename T>
class Schema;

/// A film played on a scene object. Drawing it is the renderer's: it uploads `Frame()` when the
/// frame's version changes, or on `onFrame`.
class VideoPlayer : public Component {
 public:
  /// The film read from content when the player is created.
  VideoRef clip;
  bool play_on_start = true;
  float volume = 1;

  /// The first picture is shown.
  Event<> onStarted;
  /// The film ran out or was skipped; a stop is no end.
  Event<> onEnd;
  /// A new picture was decoded this frame.
  Event<const VideoFrame&> onFrame;

  static void Describe(Schema<VideoPlayer>& schema);

  /// Opens a film at a content path; false, logged, when it cannot be read.
  bool Open(const std::string& path);
  void SetFilm(std::unique_ptr<VideoPlayback> film);
  bool HasFilm() const { return film_ != nullptr; }

  void Play();
  void Pause();
  void Stop();
  void Skip();
  bool IsPlaying() const { return film_ && film_->IsPlaying(); }
  bool HasEnded() const { return film_ && film_->HasEnded(); }
  float Time() const { return film_ ? film_->Time() : 0.0f; }
  /// The picture to show, or null before a film is open.
  const VideoFrame* Frame() const { return film_ ? &film_->Frame() : nullptr; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  std::unique_ptr<VideoPlayback> film_;
};

/// Registers the film component under its content name.
void RegisterVideoTypes();

}  // namespace Engine
