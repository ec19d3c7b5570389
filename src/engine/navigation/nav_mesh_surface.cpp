/*
 * Turns the scene's colliders into a walkable mesh and keeps it current. `Build` gathers floor and
 * obstacle colliders, hands them to the mesh, then has the obstacles cut themselves out of it;
 * `OnUpdate` builds again when a floor terrain's ground is exchanged. An obstacle is tied to its
 * surface by `surface_` and `id_`: the handle outlives a rebuild and the id does not, which is how
 * `Build` knows whom to carve again.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/height_field.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

constexpr int kMaxCrowdAgents = 512;

// Length of each basis column, so rotation drops out and a mirrored axis loses its sign: a z
// column of (0, 0, -2) gives 2.
glm::vec3 LossyScale(const Transform& transform) {
  const glm::mat4& matrix = transform.LocalToWorld();
  return {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
          glm::length(glm::vec3(matrix[2]))};
}

// Adds one collider's shape as it stands: floors as walkable ground, obstacles as solid blocks.
void AddCollider(NavMeshGeometry& geometry, const Collider& collider, std::uint8_t area) {
  std::optional<ColliderShape> shape = collider.Shape();
  if (!shape) return;
  const Transform& transform = collider.object().transform();
  if (const auto* box = std::get_if<BoxShape>(&*shape)) {
    geometry.AddBox(transform.TransformPoint(collider.center),
                    box->half_extents * LossyScale(transform), transform.rotation(), area);
  } else if (const auto* mesh = std::get_if<MeshShape>(&*shape)) {
    glm::mat4 placed = transform.LocalToWorld() * glm::translate(glm::mat4(1.0f), collider.center);
    geometry.AddTriangles(mesh->mesh->Vertices(), mesh->mesh->Indices(), placed, area);
  } else if (const auto* terrain = std::get_if<TerrainShape>(&*shape)) {
    geometry.AddHeightField(*terrain->heights, transform.position() + collider.center, area);
  } else {
    // Round shapes enter as the box around them.
    Aabb bounds = collider.bounds();
    geometry.AddBox(bounds.Center(), bounds.Extents(), glm::quat(1, 0, 0, 0), area);
  }
}

}  // namespace

Handle<NavMeshSurface> NavMeshSurface::instance;

// Defaulted here because the header only declares `NavCrowd`, and a unique_ptr needs the full type
// to delete it.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSurface* NavMeshSurface::Get() {
  // The last answer stands for as long as it is active, even if another surface wakes up;
  // otherwise the search below stores a new one.
  if (NavMeshSurface* kept = instance.Get(); kept && kept->IsActiveAndEnabled()) return kept;
  for (NavMeshSurface* surface : Registered<NavMeshSurface>::All()) {
    if (!surface->IsActiveAndEnabled()) continue;
    instance = surface;
    return surface;
  }
  return nullptr;
}

void NavMeshSurface::OnFirstFrame() {
  if (build_on_first_frame) Build();
}

// Polled each frame without building a list: the floor terrains' grounds in order, against the
// ones the mesh was built from.
void NavMeshSurface::OnUpdate(float) {
  if (!mesh_.IsBuilt()) return;
  // Built from A, B: a walk of A, C differs at position 1, A, B, C runs past the end, and A alone
  // is caught by the count afterwards.
  size_t seen = 0;
  bool changed = false;
  ForEachFloorTerrain([&](const void* ground) {
    changed = changed || seen >= built_terrains_.size() || built_terrains_[seen] != ground;
    ++seen;
  });
  if (changed || seen != built_terrains_.size()) Build();
}

// Visits in registry order with one filter for both callers, which lets `OnUpdate` compare
// position by position. Only addresses are compared there, so a ground edited in place goes
// unnoticed and needs a `Build`.
template <typename Visit>
void NavMeshSurface::ForEachFloorTerrain(Visit visit) const {
  for (TerrainCollider* terrain : Registered<TerrainCollider>::All()) {
    if (!terrain->IsInWorld() || &terrain->world() != &world()) continue;
    if (MaskHasLayer(floor_layers, terrain->object().layer())) visit(terrain->heights());
  }
}

NavMeshGeometry NavMeshSurface::CollectGeometry() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->SyncTransforms();
  // Recorded before the mesh is made, so that a build that fails is not tried again on every
  // frame.
  built_terrains_.clear();
  ForEachFloorTerrain([&](const void* ground) { built_terrains_.push_back(ground); });
  NavMeshGeometry geometry;
  for (Collider* collider : Registered<Collider>::All()) {
    if (!collider->IsInWorld() || collider->is_trigger || &collider->world() != &world()) continue;
    int layer = collider->object().layer();
    // Floor is tested first: a layer in both masks counts as floor, one in neither is left out.
    if (MaskHasLayer(floor_layers, layer)) {
      AddCollider(geometry, *collider, kWalkableArea);
    } else if (MaskHasLayer(obstacle_layers, layer)) {
      AddCollider(geometry, *collider, kNotWalkable);
    }
  }
  return geometry;
}

bool NavMeshSurface::Build() {
  // Fields not set here, such as `max_obstacles`, keep the defaults of `NavMeshSettings`.
  NavMeshSettings settings;
  settings.cell_size = cell_size;
  settings.cell_height = cell_height;
  settings.agent_height = agent_height;
  settings.agent_radius = agent_radius;
  settings.agent_max_climb = agent_max_climb;
  settings.agent_max_slope = agent_max_slope;
  settings.tile_size = tile_size;
  // The old mesh's obstacles go with it.
  for (NavMeshObstacle* obstacle : Registered<NavMeshObstacle>::All()) {
    if (obstacle->surface_ == this) obstacle->id_ = 0;
  }
  NavMeshGeometry geometry = CollectGeometry();
  if (geometry.indices.empty()) {
    Log::Warning("Navigation: {} found no floor colliders to walk on", object().Path());
    return false;
  }
  if (!mesh_.Build(geometry, settings)) return false;
  // An obstacle that found no surface when it was enabled joins the one `Get` returns, so that
  // several surfaces do not each claim it.
  const bool first_surface = Get() == this;
  for (NavMeshObstacle* obstacle : Registered<NavMeshObstacle>::All()) {
    if (!obstacle->IsActiveAndEnabled() || &obstacle->world() != &world()) continue;
    if (obstacle->surface_ == this || (!obstacle->surface_ && first_surface))
      obstacle->Carve(*this);
  }
  onBuilt.Raise();
  return true;
}

NavCrowd& NavMeshSurface::crowd() {
  if (!crowd_) crowd_ = std::make_unique<NavCrowd>(mesh_, kMaxCrowdAgents, agent_radius * 2.0f);
  return *crowd_;
}

void NavMeshSurface::StepCrowd(float frame_time) {
  // Later calls in the same frame do nothing, so the first caller's `frame_time` counts.
  // `stepped_frame_` starts at the largest value, so frame 0 is stepped too.
  if (!crowd_ || stepped_frame_ == world().frame()) return;
  stepped_frame_ = world().frame();
  crowd_->Update(frame_time);
}

std::optional<glm::vec3> NavMeshSurface::NearestPoint(const glm::vec3& point, float max_distance,
                                                      AreaMask mask) const {
  return mesh_.NearestPoint(point, max_distance, mask);
}

NavPath NavMeshSurface::FindPath(const glm::vec3& from, const glm::vec3& to, float max_distance,
                                 AreaMask mask) const {
  std::optional<glm::vec3> start = mesh_.NearestPoint(from, max_distance, mask);
  std::optional<glm::vec3> end = mesh_.NearestPoint(to, max_distance, mask);
  if (!start || !end) return {};
  return mesh_.FindPath(*start, *end, mask);
}

void NavMeshObstacle::OnEnable() {
  if (NavMeshSurface* surface = NavMeshSurface::Get()) Carve(*surface);
}

void NavMeshObstacle::OnDisable() { Uncarve(); }

// A moving obstacle keeps its old cut until it has stood still a while, so that a thing carried
// about re-carves once where it comes to rest, not every frame on its way.
void NavMeshObstacle::OnLateUpdate(float frame_time) {
  if (id_ == 0) return;
  unsigned version = object().transform().version();
  // With frames of 0.25 s and a wait of 0.5 s, the frame that sees a new version sets the clock to
  // 0, and the second still frame after it re-carves.
  if (version != seen_version_) {
    seen_version_ = version;
    still_for_ = 0.0f;
    return;
  }
  if (version == carved_version_) return;
  still_for_ += frame_time;
  if (still_for_ >= time_to_stationary) Refresh();
}

void NavMeshObstacle::Refresh() {
  NavMeshSurface* surface = surface_.Get();
  Uncarve();
  if (surface == nullptr) surface = NavMeshSurface::Get();
  if (surface != nullptr && IsActiveAndEnabled()) Carve(*surface);
}

void NavMeshObstacle::Carve(NavMeshSurface& surface) {
  surface_ = &surface;
  const Transform& transform = object().transform();
  carved_version_ = transform.version();
  seen_version_ = carved_version_;
  // The surface is already remembered at this point, so its `Build` carves this obstacle later.
  if (!surface.IsBuilt()) return;
  glm::vec3 scale = LossyScale(transform);
  glm::vec3 middle = transform.TransformPoint(center);
  if (shape == Form::Cylinder) {
    // The cylinder's base lies half its height below the middle: height 2 at a y scale of 3 gives
    // 6, starting 3 lower. The larger of the two sideways scales is used, so the whole shape is
    // covered.
    float tall = height * scale.y;
    float wide = radius * glm::max(scale.x, scale.z);
    id_ = surface.mesh().AddCylinderObstacle(middle - glm::vec3(0, tall * 0.5f, 0), wide, tall);
  } else {
    id_ = surface.mesh().AddBoxObstacle(middle, size * 0.5f * scale, transform.rotation());
  }
}

void NavMeshObstacle::Uncarve() {
  if (NavMeshSurface* surface = surface_.Get(); surface && id_ != 0) {
    surface->mesh().RemoveObstacle(id_);
  }
  // `surface_` is kept, so that `Build` and `Refresh` return to the same surface.
  id_ = 0;
}

}  // namespace Engine
