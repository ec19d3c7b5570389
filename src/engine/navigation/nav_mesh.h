#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collision_types.h"

namespace Engine {

class HeightField;
struct NavMeshNative;

/// A set of navigation areas, bit n standing for area n. Areas 0 to 15 exist.
using AreaMask = std::uint32_t;

inline constexpr int kNavAreaCount = 16;
inline constexpr AreaMask kAllAreas = 0xFFFFu;
/// The area of ground that walkers may cross; the mask 1 holds only it.
inline constexpr std::uint8_t kWalkableArea = 0;
/// Geometry of this area blocks the mesh and is never walked on, however flat its top.
inline constexpr std::uint8_t kNotWalkable = 0xFF;

/// How finely the mesh follows the ground, and the walker it is made for.
struct NavMeshSettings {
  float cell_size = 0.3f;
  float cell_height = 0.2f;
  float agent_height = 2.0f;
  float agent_radius = 0.5f;
  float agent_max_climb = 0.9f;
  float agent_max_slope = 45.0f;  // degrees
  /// Cells along each side of a tile; obstacles rebuild only the tiles they touch.
  int tile_size = 48;
  int max_obstacles = 4096;
  float max_edge_error = 1.3f;
};

/// The triangles a mesh is built from, each with the area it gives the ground it makes walkable.
struct NavMeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint8_t> areas;  // one a triangle

  void AddTriangles(const std::vector<glm::vec3>& vertices,
                    const std::vector<std::uint32_t>& indices, const glm::mat4& transform,
                    std::uint8_t area);
  void AddBox(const glm::vec3& center, const glm::vec3& half_extents, const glm::quat& rotation,
              std::uint8_t area);
  void AddHeightField(const HeightField& heights, const glm::vec3& corner, std::uint8_t area);
  size_t TriangleCount() const { return indices.size() / 3; }
};

enum class PathStatus { None, Partial, Complete };

/// A walk over the mesh as the points where it turns, from the start to where it ends. A partial
/// path ends at the reachable point nearest to the goal.
struct NavPath {
  PathStatus status = PathStatus::None;
  std::vector<glm::vec3> corners;
};

/// Names an obstacle of a `NavMesh`; 0 names none.
using NavObstacleId = std::uint32_t;

/// The walkable surface of a scene, cut into tiles so that buildings and walls placed or removed in
/// play re-carve only the tiles under them. Queries see every obstacle change made before them.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the whole mesh; false, with the reason in the log, when nothing walkable could be
  /// made. Obstacles do not survive a rebuild.
  bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  bool IsBuilt() const;
  const NavMeshSettings& Settings() const { return settings_; }
  Aabb Bounds() const { return bounds_; }
  /// Changes whenever `Build` replaces the mesh, so that users can drop what they kept of it.
  std::uint32_t Generation() const { return generation_; }

  /// The point of the mesh within `max_distance` of `point` that is nearest to it.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& point, float max_distance,
                                        AreaMask mask = kAllAreas) const;
  /// A path between two points on or just beside the mesh, over the areas of `mask`.
  NavPath FindPath(const glm::vec3& from, const glm::vec3& to, AreaMask mask = kAllAreas) const;

  /// A box standing on the ground, turned about y by the yaw of `rotation`.
  NavObstacleId AddBoxObstacle(const glm::vec3& center, const glm::vec3& half_extents,
                               const glm::quat& rotation);
  /// An upright cylinder whose base is at `base`.
  NavObstacleId AddCylinderObstacle(const glm::vec3& base, float radius, float height);
  void RemoveObstacle(NavObstacleId id);
  size_t ObstacleCount() const;

  /// Re-carves the tiles that obstacles added or removed since the last call touch.
  void Update();
  bool HasPendingChanges() const;
  /// How many tiles have been made since the mesh was built, the first build included.
  std::uint64_t TileBuildCount() const;
  int TileCount() const;

  struct Native;

 private:
  friend class NavCrowd;
  NavMeshNative& Inside() const;

  std::unique_ptr<Native> native_;
  NavMeshSettings settings_;
  Aabb bounds_;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
