/*
 * Passes scene requests to the current world; without one they do nothing or answer empty or
 * false.
 */
#include "core/game/scene_nav.h"

#include "engine/scene/scene.h"

namespace Vessaro {

std::string SceneNav::GetCurrentScene() {
  Engine::World* world = Engine::World::Current();
  return world ? world->scene().name() : std::string();
}

void SceneNav::GoTo(std::string_view scene) {
  if (Engine::World* world = Engine::World::Current()) world->LoadScene(scene);
}

// The temporary name lives until GoTo returns, so its string_view stays valid.
void SceneNav::RestartLevel() { GoTo(GetCurrentScene()); }

bool SceneNav::DoSceneExist(std::string_view scene) {
  Engine::World* world = Engine::World::Current();
  return world && world->SceneExists(scene);
}

}  // namespace Vessaro
