#pragma once

#include <string>
#include <string_view>

namespace Vessaro {

/// The scene operations of the game: the active scene's name, loading a scene by name, reloading
/// the active scene and testing whether a scene can be loaded.
class SceneNav {
 public:
  /// The name of the active scene; "" without a running world.
  static std::string GetCurrentScene();
  /// Replaces the current scene by the named one at the end of this frame.
  static void GoTo(std::string_view scene);
  static void RestartLevel();
  static bool DoSceneExist(std::string_view scene);
};

}  // namespace Vessaro
