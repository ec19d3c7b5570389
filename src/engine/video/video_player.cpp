/*
 * Ties a film to a scene object's life: the clip is opened on creation, played on the first frame
 * if asked, moved on each update and stopped on disable. Without a film, the controls do nothing.
 */
#include "engine/video/video_player.h"

#include "engine/audio/media_library.h"

namespace Engine {

bool VideoPlayer::Open(const std::string& path) {
  std::unique_ptr<VideoPlayback> film = VideoPlayback::Open(MediaLibrary::Shared().Resolve(path));
  if (!film) return false;
  SetFilm(std::move(film));
  return true;
}

void VideoPlayer::SetFilm(std::unique_ptr<VideoPlayback> film) {
  film_ = std::move(film);
  if (!film_) return;
  film_->SetVolume(volume);
  // The callbacks hold this player's address, and the player owns the film that holds them.
  film_->onStarted = [this] { onStarted.Raise(); };
  film_->onEnd = [this] { onEnd.Raise(); };
}

void VideoPlayer::Play() {
  if (!film_) return;
  // The volume field is passed on only here and in SetFilm, so a change during play waits for the
  // next Play.
  film_->SetVolume(volume);
  film_->Play();
}

void VideoPlayer::Pause() {
  if (film_) film_->Pause();
}

void VideoPlayer::Stop() {
  if (film_) film_->Stop();
}

void VideoPlayer::Skip() {
  if (film_) film_->Skip();
}

void VideoPlayer::OnCreate() {
  if (clip) Open(clip.path);
}

void VideoPlayer::OnFirstFrame() {
  if (play_on_start) Play();
}

void VideoPlayer::OnUpdate(float frame_time) {
  if (!film_) return;
  const std::uint64_t shown = film_->Frame().version;
  film_->Update(frame_time);
  // The film may have been replaced or dropped by a subscriber of its events.
  if (film_ && film_->Frame().version != shown) onFrame.Raise(film_->Frame());
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace Engine
