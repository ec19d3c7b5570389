#include "engine/content/engine_types.h"

#include "engine/actors/actor_input.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset.h"
#include "engine/content/schema.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/net/session.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/render_system.h"
#include "engine/video/video_player.h"
#include "engine/widgets/widgets.h"

namespace Engine {

void RegisterEngineTypes() {
  // Each engine topic that describes types for content adds them here, one line each, sorted.
  TypeRegistry::Global().Register<Asset>("Asset");
  RegisterActorTypes();
  RegisterAudioTypes();
  RegisterNavigationTypes();
  RegisterNetTypes();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterVideoTypes();
  RegisterWidgetTypes();
}

}  // namespace Engine
