#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
template <typename T>
class Schema;
class Button;
class SceneObject;
class Slider;
class UiImage;
struct SceneLoad;
}  // namespace Engine

namespace Vessaro {

/// The screen shown while the next scene is built: a bar that climbs one percent a frame, a
/// slideshow of pictures, and at least `time` seconds on screen before the new scene takes over.
/// A caller makes it from the template "Loading" and sets `sceneName` in the same frame.
class Loading : public Engine::Component {
 public:
  static constexpr const char* kTemplate = "Loading";

  Engine::Handle<Engine::UiImage> BG;
  std::vector<Engine::SpriteRef> backgrounds;
  float refreshTime = 1;
  std::string sceneName;
  std::shared_ptr<Engine::SceneLoad> async;
  Engine::Handle<Engine::Slider> m_pProgress;
  Engine::Handle<Engine::Button> m_confirmButton;
  Engine::Handle<Engine::SceneObject> title;
  int progress = 0;
  float time = 1;
  float startTime = 0;
  float counter = 0;
  int index = 0;

  static void Describe(Engine::Schema<Loading>& schema);

  /// Makes the loading screen in the current scene and has it load `scene`; null when the
  /// template is missing.
  static Loading* Begin(const std::string& scene);

  void OnClickConfirmButton();
  Engine::Routine LoadScenes();

  /// The percentage the bar shows now.
  int Shown() const { return shown_; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void SetBar(int percent);

  int shown_ = 0;
};

}  // namespace Vessaro
