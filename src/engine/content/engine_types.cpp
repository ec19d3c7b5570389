#include "engine/content/engine_types.h"

#include "engine/content/asset.h"
#include "engine/content/schema.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/physics_world.h"

namespace Engine {

void RegisterEngineTypes() {
  // Each engine topic that describes types for content adds them here.
  TypeRegistry::Global().Register<Asset>("Asset");
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
}

}  // namespace Engine
