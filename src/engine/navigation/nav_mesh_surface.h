#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/schema.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collision_types.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"

namespace Engine {

class NavCrowd;

/// The walkable ground of a scene, built from the solid colliders on its floor layers, with the
/// colliders on its obstacle layers standing in the way. It builds itself on its first frame, after
/// the scene's objects exist, and again whenever the ground of a floor terrain is replaced;
/// obstacles carve it from then on.
class NavMeshSurface : public Component, public Registered<NavMeshSurface> {
 public:
  static Handle<NavMeshSurface> instance;

  NavMeshSurface();
  ~NavMeshSurface() override;

  LayerMask floor_layers = kAllLayers;
  LayerMask obstacle_layers = 0;
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float agent_max_climb = 0.9f;
  float agent_max_slope = 45.0f;
  float cell_size = 0.3f;
  float cell_height = 0.2f;
  int tile_size = 48;
  bool build_on_first_frame = true;

  Event<> onBuilt;

  static void Describe(Schema<NavMeshSurface>& schema);
  /// The first active surface, or null.
  static NavMeshSurface* Get();

  /// Builds the mesh anew from the colliders as they stand; false when nothing walkable was found.
  bool Build();
  bool IsBuilt() const { return mesh_.IsBuilt(); }
  NavMesh& mesh() { return mesh_; }
  const NavMesh& mesh() const { return mesh_; }
  /// The crowd of the agents that avoid each other, made on first use.
  NavCrowd& crowd();
  /// Moves the crowd once a frame, whichever of its agents asks first.
  void StepCrowd(float frame_time);

  std::optional<glm::vec3> NearestPoint(const glm::vec3& point, float max_distance,
                                        AreaMask mask = kAllAreas) const;
  /// Snaps both ends onto the mesh within `max_distance`, then finds the path between them.
  NavPath FindPath(const glm::vec3& from, const glm::vec3& to, float max_distance,
                   AreaMask mask = kAllAreas) const;

 protected:
  void OnFirstFrame() override;
  void OnUpdate(float frame_time) override;

 private:
  NavMeshGeometry CollectGeometry();
  template <typename Visit>
  void ForEachFloorTerrain(Visit visit) const;

  NavMesh mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::uint64_t stepped_frame_ = ~std::uint64_t{0};
  std::vector<const void*> built_terrains_;  // the ground of each floor terrain built from
};

/// A building, wall or other thing that stands on the walkable ground and cuts it away under
/// itself while enabled. Only the tiles it touches are rebuilt: when it appears, when it goes, and
/// once it has stood still for `time_to_stationary` seconds after moving.
class NavMeshObstacle : public Component, public Registered<NavMeshObstacle> {
 public:
  enum class Form { Box = 0, Cylinder = 1 };

  Form shape = Form::Box;
  /// Middle of the shape in the object's own space.
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  float time_to_stationary = 0.5f;

  static void Describe(Schema<NavMeshObstacle>& schema);
  /// Takes up changes made to the authored fields in code.
  void Refresh();
  bool IsCarving() const { return id_ != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate(float frame_time) override;

 private:
  friend class NavMeshSurface;
  void Carve(NavMeshSurface& surface);
  void Uncarve();

  Handle<NavMeshSurface> surface_;
  NavObstacleId id_ = 0;
  unsigned carved_version_ = 0;
  unsigned seen_version_ = 0;
  float still_for_ = 0.0f;
};

/// Makes the navigation components known to content by name.
void RegisterNavigationTypes();

}  // namespace Engine
