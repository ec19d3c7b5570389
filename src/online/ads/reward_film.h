#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/services/rewarded_ads.h"

namespace Engine {
class Button;
class VideoPlayer;
template <typename T>
class Schema;
}  // namespace Engine

namespace Sethwyn::AD {

/// The rewarded video of a desktop: the game's own short film over the screen, with a button to
/// skip it. It tells how the film ended once, then removes itself.
class RewardFilm : public Engine::Component {
 public:
  /// The template shown: a canvas with the film, its player and a "Skip" button.
  static constexpr const char* kTemplate = "ui/online/reward_film";

  Engine::Handle<Engine::VideoPlayer> player;
  Engine::Handle<Engine::Button> skip;

  static void Describe(Engine::Schema<RewardFilm>& schema);

  /// Shows the film over the current scene; `finished(skipped)` runs once it has ended. Without
  /// the template the film ends at once, unskipped.
  static void Play(std::function<void(bool skipped)> finished);

  void Skip();

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void End(bool skipped);

  std::function<void(bool)> finished_;
  bool ended_ = false;
};

/// Presents the desktop ad network's videos with `RewardFilm`.
class RewardFilmPresenter : public Engine::Services::VideoPresenter {
 public:
  void Play(std::function<void(bool skipped)> finished) override {
    RewardFilm::Play(std::move(finished));
  }
};

}  // namespace Sethwyn::AD
