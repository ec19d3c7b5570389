#include "engine/content/engine_types.h"

#include "engine/content/asset.h"
#include "engine/content/schema.h"
#include "engine/widgets/widgets.h"

namespace Engine {

void RegisterEngineTypes() {
  // Each engine topic that describes types for content adds them here.
  TypeRegistry::Global().Register<Asset>("Asset");
  RegisterWidgetTypes();
}

}  // namespace Engine
