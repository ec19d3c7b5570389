#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Camera;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

/// The switch between the colony view, seen through the strategy camera with the interface, and
/// the hero, whom the player steers through their own camera. The hero's object being active
/// means the hero view.
class ViewModeChange : public Engine::Component {
 public:
  /// The name of the hero's riders, who get off their mounts when the colony view returns.
  static constexpr const char* kRiderName = "Player001";

  Engine::Handle<Engine::Camera> cameraMain;
  Engine::Handle<Engine::SceneObject> player;
  Engine::Handle<Engine::SceneObject> PlayerMessageCanvas;

  /// Set by the battle layer, which owns the riders: makes the rider on that object dismount.
  static inline std::function<void(Engine::SceneObject& rider)> dismount;

  static void Describe(Engine::Schema<ViewModeChange>& schema);

  void ChangeViewMode();
  bool IsHeroView() const;

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  void EnterColonyView();
  void EnterHeroView();
  void SetColonyViewParts(bool on);
};

}  // namespace Vessaro
