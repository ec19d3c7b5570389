#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class WorldSprite;
}  // namespace Engine

namespace Vessaro {

/// The rectangle on the ground that a box selection spans while the player drags.
class SelectionFX : public Engine::Component {
 public:
  Engine::Handle<Engine::WorldSprite> render;

  static void Describe(Engine::Schema<SelectionFX>& schema);

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
