/*
 * Binds text names to the navigation components and their fields. Each `Describe` pairs names with
 * pointers to members, and `RegisterNavigationTypes` enters the three types in the global
 * registry. Content is written against the names, so a member can be renamed in code alone, while
 * a changed string no longer matches content that uses the old one.
 */
#include "engine/content/schema.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_surface.h"

// What content may write on each navigation component.

namespace Engine {

// `Build` copies the agent, cell and tile sizes into the mesh settings, so a later change to them
// waits for the next build.
void NavMeshSurface::Describe(Schema<NavMeshSurface>& schema) {
  schema.Field("floor_layers", &NavMeshSurface::floor_layers)
      .Field("obstacle_layers", &NavMeshSurface::obstacle_layers)
      .Field("agent_radius", &NavMeshSurface::agent_radius)
      .Field("agent_height", &NavMeshSurface::agent_height)
      .Field("agent_max_climb", &NavMeshSurface::agent_max_climb)
      .Field("agent_max_slope", &NavMeshSurface::agent_max_slope)
      .Field("cell_size", &NavMeshSurface::cell_size)
      .Field("cell_height", &NavMeshSurface::cell_height)
      .Field("tile_size", &NavMeshSurface::tile_size)
      .Field("build_on_first_frame", &NavMeshSurface::build_on_first_frame);
}

// `shape` decides which fields count: a box reads `size`, a cylinder `radius` and `height`, and
// both read `center`.
void NavMeshObstacle::Describe(Schema<NavMeshObstacle>& schema) {
  schema.Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("time_to_stationary", &NavMeshObstacle::time_to_stationary);
}

void NavAgent::Describe(Schema<NavAgent>& schema) {
  schema.Field("speed", &NavAgent::speed)
      .Field("stopping_distance", &NavAgent::stopping_distance)
      .Field("snap_distance", &NavAgent::snap_distance)
      .Field("area_mask", &NavAgent::area_mask)
      .Field("auto_move", &NavAgent::auto_move)
      .Field("update_rotation", &NavAgent::update_rotation)
      .Field("avoidance", &NavAgent::avoidance)
      .Field("radius", &NavAgent::radius)
      .Field("acceleration", &NavAgent::acceleration);
}

void RegisterNavigationTypes() {
  TypeRegistry& types = TypeRegistry::Global();
  types.Register<NavMeshSurface>("NavMeshSurface");
  types.Register<NavMeshObstacle>("NavMeshObstacle");
  types.Register<NavAgent>("NavAgent");
}

}  // namespace Engine
