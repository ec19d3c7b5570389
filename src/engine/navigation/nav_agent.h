#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/content/schema.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

namespace Engine {

class NavMeshSurface;

/// Walks its object along paths of the scene's navigation mesh: asks for a path when given a
/// destination and follows its corners at `speed`, turning to face where it goes. With
/// `auto_move` off it only keeps the path, and whoever owns the object moves it with `Advance`.
/// With `avoidance` on it joins the surface's crowd, once the surface is built, and is steered
/// around the other agents.
class NavAgent : public Component {
 public:
  float speed = 3.5f;
  /// How near the last corner counts as arrived.
  float stopping_distance = 0.1f;
  /// How far from the mesh a start or destination may lie and still be snapped onto it.
  float snap_distance = 10.0f;
  AreaMask area_mask = kAllAreas;
  bool auto_move = true;
  bool update_rotation = true;
  bool avoidance = false;
  float radius = 0.5f;
  float acceleration = 8.0f;

  /// Raised once when the agent comes within the stopping distance of its path's end.
  Event<> onArrived;

  static void Describe(Schema<NavAgent>& schema);

  /// Finds a path from where the object stands, at once; false when there is none (the old one is
  /// dropped either way). A partial path leads to the reachable point nearest the destination.
  bool SetDestination(const glm::vec3& destination);
  /// Forgets the path; the agent stands still.
  void Stop();
  /// Moves the object `distance` along the path, cutting no corner.
  void Advance(float distance);

  bool HasPath() const { return !corners_.empty(); }
  PathStatus status() const { return status_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  /// The corner the agent is heading for, or where it stands without a path.
  glm::vec3 SteeringTarget() const;
  /// The end of the path, or where it stands without one.
  glm::vec3 Destination() const;
  /// Along the rest of the path; 0 without one.
  float RemainingDistance() const;
  bool HasArrived() const { return arrived_; }
  /// Where the agent means to go this moment, at its speed.
  glm::vec3 DesiredVelocity() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float frame_time) override;

 private:
  void JoinCrowd();
  void Face(const glm::vec3& direction);
  void CheckArrival();
  NavMeshSurface* Surface() const;

  std::vector<glm::vec3> corners_;
  size_t next_ = 0;
  PathStatus status_ = PathStatus::None;
  bool arrived_ = false;
  Handle<NavMeshSurface> crowd_surface_;
  CrowdAgentId crowd_id_ = -1;
};

}  // namespace Engine
