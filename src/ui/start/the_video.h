#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class AudioSource;
class SceneObject;
class VideoPlayer;
}  // namespace Engine

namespace Vessaro {

/// The intro film of a first start: while it plays the menu's backdrop figures are hidden and the
/// camera's music is silent; Escape skips it, and a player with saves never sees it.
class TheVideo : public Engine::Component {
 public:
  Engine::Handle<Engine::VideoPlayer> VideoPlayer;
  Engine::Handle<Engine::SceneObject> VideoCanvas;
  Engine::Handle<Engine::SceneObject> MainCamera;
  std::vector<Engine::Handle<Engine::SceneObject>> AllSoldiers;
  Engine::Handle<Engine::AudioSource> audioSource;

  static void Describe(Engine::Schema<TheVideo>& schema);

  void OnVideoStarted();
  void OnVideoCompleted();
  /// Bound to the film: a tap on it skips it on a touch screen, which has no Escape key.
  void OnTapFilm();

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
  void OnDisable() override;

 private:
  void SkipVideo();
};

}  // namespace Vessaro
