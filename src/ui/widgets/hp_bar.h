#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class CanvasGroup;
class SceneObject;
class UiImage;
}  // namespace Engine

namespace Vessaro {

class Destructible;

/// The floating bar over a damaged world object: it turns to face the strategy camera, fills with
/// the share of hit points left, shows only while some are missing and goes with its object.
class HPBar : public Engine::Component {
 public:
  /// Below this share of hit points the bar shows.
  static constexpr float kShownBelow = 0.999f;

  Engine::Handle<Engine::UiImage> fill;
  Engine::Handle<Destructible> target;
  Engine::Handle<Engine::CanvasGroup> canvas_group;

  static void Describe(Engine::Schema<HPBar>& schema);
  /// Points a bar made from its template at the object whose hit points it shows.
  static void Bind(Engine::SceneObject& bar, Engine::SceneObject& shown);

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
