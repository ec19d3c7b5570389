#pragma once

#include <glm/vec2.hpp>

#include "engine/content/references.h"
#include "engine/scene/component.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// How the pointer's picture is drawn: by the system, or by the game itself.
enum class CursorMode { Auto = 0, ForceSoftware = 1 };

/// Gives the pointer the game's own picture.
class TheCursor : public Engine::Component {
 public:
  Engine::TextureRef cursor_texture;
  CursorMode cursor_mode = CursorMode::Auto;
  glm::vec2 hot_spot{0, 0};

  static void Describe(Engine::Schema<TheCursor>& schema);

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vessaro
