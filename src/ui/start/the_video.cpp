/*
 * Switches the start scene between film and menu. The player's start event silences the music and
 * may show the film's canvas; its end event brings back the figures, hides the canvas and restarts
 * the music. Escape, a tap and existing saves all go through `SkipVideo`, which ends in that same
 * completion step.
 */
#include "ui/start/the_video.h"

#include "core/save/save_data.h"
#include "core/save/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"

namespace Vessaro {

void TheVideo::Describe(Engine::Schema<TheVideo>& schema) {
  schema.Field("VideoPlayer", &TheVideo::VideoPlayer)
      .Field("VideoCanvas", &TheVideo::VideoCanvas)
      .Field("MainCamera", &TheVideo::MainCamera)
      .Field("AllSoldiers", &TheVideo::AllSoldiers)
      .Operation("OnVideoStarted", &TheVideo::OnVideoStarted)
      .Operation("OnVideoCompleted", &TheVideo::OnVideoCompleted)
      .Operation("OnTapFilm", &TheVideo::OnTapFilm);
}

void TheVideo::OnEnable() {
  Engine::VideoPlayer* player = VideoPlayer.Get();
  if (!player) return;
  // Keyed by this component, so that `OnDisable` can remove both and a later enabling does not
  // subscribe twice.
  player->onEnd.Subscribe(this, [this] { OnVideoCompleted(); });
  player->onStarted.Subscribe(this, [this] { OnVideoStarted(); });
}

void TheVideo::OnDisable() {
  if (Engine::VideoPlayer* player = VideoPlayer.Get()) {
    player->onEnd.Unsubscribe(this);
    player->onStarted.Unsubscribe(this);
  }
}

void TheVideo::OnFirstFrame() {
  if (Engine::SceneObject* camera = MainCamera.Get())
    audioSource = camera->GetComponent<Engine::AudioSource>();
  if (Engine::AudioSource* source = audioSource.Get()) source->SetEnabled(false);
  for (auto& figure : AllSoldiers) {
    if (figure) figure->SetActive(false);
  }
  // Comes last because skipping undoes the hiding and muting done just above.
  if (!SaveSystem::GetAllSave().empty()) SkipVideo();
}

void TheVideo::OnUpdate(float /*frame_time*/) {
  if (world().input().GetKeyDown(Engine::Key::Escape)) SkipVideo();
}

void TheVideo::OnTapFilm() {
  // A touch screen has no Escape key: a tap on the film ends it. The film takes the tap itself,
  // so that it does not fall through to the menu behind.
  if (world().input().IsTouchDevice()) SkipVideo();
}

void TheVideo::SkipVideo() {
  if (Engine::VideoPlayer* player = VideoPlayer.Get()) player->Stop();
  // Called directly, so the menu returns even with no player set. Should the end event arrive too,
  // the same states are just set again.
  OnVideoCompleted();
}

void TheVideo::OnVideoStarted() {
  if (Engine::AudioSource* source = audioSource.Get()) source->SetEnabled(false);
  // The canvas stays as it is only when there is both a current record and at least one save.
  if (!SaveData::Get() || SaveSystem::GetAllSave().empty()) {
    if (Engine::SceneObject* canvas = VideoCanvas.Get()) canvas->SetActive(true);
  }
}

void TheVideo::OnVideoCompleted() {
  for (auto& figure : AllSoldiers) {
    if (figure) figure->SetActive(true);
  }
  if (Engine::SceneObject* canvas = VideoCanvas.Get()) canvas->SetActive(false);
  if (Engine::AudioSource* source = audioSource.Get()) {
    // Enabled before the playing test; that test keeps a second completion from restarting music
    // already running.
    source->SetEnabled(true);
    // An enabled source that starts by itself plays again.
    if (source->play_on_start && !source->IsPlaying()) source->Play();
  }
}

}  // namespace Vessaro
