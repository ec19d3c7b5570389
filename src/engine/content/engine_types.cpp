#include "engine/content/engine_types.h"

#include "engine/content/asset.h"
#include "engine/content/schema.h"

namespace Engine {

void RegisterEngineTypes() {
  // Each engine topic that describes types for content adds them here.
  TypeRegistry::Global().Register<Asset>("Asset");
}

}  // namespace Engine
