/*
 * Plays the game's own film from a template and reports once whether it was skipped. Play makes
 * the object and gives it the callback; the skip button, the player's end event and the per-frame
 * check then all lead to End, which stops the film, destroys the object and calls back.
 */
#include "online/ads/reward_film.h"

#include "engine/content/database.h"
#include "engine/content/schema.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"
#include "engine/widgets/selectable.h"

namespace Sethwyn::AD {

void RewardFilm::Describe(Engine::Schema<RewardFilm>& schema) {
  schema.Field("player", &RewardFilm::player)
      .Field("skip", &RewardFilm::skip)
      .Operation("Skip", &RewardFilm::Skip);
}

void RewardFilm::Play(std::function<void(bool skipped)> finished) {
  Engine::ContentDatabase* content = Engine::ContentDatabase::Current();
  Engine::World* world = Engine::World::Current();
  Engine::SceneObject* made = nullptr;
  if (content && world && content->HasTemplate(kTemplate)) {
    // Kept over loads: a reward may change the scene while its film is still on.
    made = content->Instantiate(kTemplate, world->persistent());
  }
  RewardFilm* film = made ? made->GetComponent<RewardFilm>() : nullptr;
  // Covers both a missing template and one without this component; the caller still gets its
  // answer.
  if (!film) {
    Engine::Log::Warning("No film to show for the rewarded video");
    if (made) made->Destroy();
    if (finished) finished(false);
    return;
  }
  film->finished_ = std::move(finished);
}

void RewardFilm::OnCreate() {
  if (Engine::Button* button = skip.Get()) button->onClick.Subscribe(this, [this] { Skip(); });
  if (Engine::VideoPlayer* film = player.Get()) film->onEnd.Subscribe(this, [this] { End(false); });
}

void RewardFilm::OnUpdate(float /*frame_time*/) {
  Engine::VideoPlayer* film = player.Get();
  // A film that cannot be played counts as seen to its end.
  if (!film || !film->HasFilm() || film->HasEnded()) End(false);
}

void RewardFilm::Skip() { End(true); }

void RewardFilm::End(bool skipped) {
  // The end event and OnUpdate can both report the same ending; the first call wins.
  if (ended_) return;
  ended_ = true;
  if (Engine::VideoPlayer* film = player.Get()) film->Stop();
  object().Destroy();
  // Runs last, and is moved out of the member first, because the callback is outside code that may
  // change the scene.
  if (auto finished = std::exchange(finished_, nullptr)) finished(skipped);
}

}  // namespace Sethwyn::AD
