/*
 * Moves a scene object to a destination on the navigation mesh in one of two ways. An agent in the
 * surface's crowd lets the crowd steer and copies its position back each update; otherwise it
 * walks the corners of a found path itself. A crowd_id_ of 0 or more marks the first way, and
 * crowd_surface_ remembers which surface issued that id. Both ways share corners_ and end in
 * CheckArrival, which raises onArrived once per destination.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

constexpr float kTiny = 1e-5f;

CrowdAgentParams CrowdParamsOf(const NavAgent& agent) {
  CrowdAgentParams params;
  params.radius = agent.radius;
  params.max_speed = agent.speed;
  params.max_acceleration = agent.acceleration;
  return params;
}

}  // namespace

NavMeshSurface* NavAgent::Surface() const { return NavMeshSurface::Get(); }

void NavAgent::OnEnable() { JoinCrowd(); }

void NavAgent::JoinCrowd() {
  // Repeated calls are harmless. SetDestination calls again because the surface may not have been
  // built when the agent was enabled.
  if (!avoidance || crowd_id_ >= 0) return;
  NavMeshSurface* surface = Surface();
  if (surface == nullptr || !surface->IsBuilt()) return;
  crowd_id_ = surface->crowd().AddAgent(object().transform().position(), CrowdParamsOf(*this));
  if (crowd_id_ >= 0) crowd_surface_ = surface;
}

void NavAgent::OnDisable() {
  if (NavMeshSurface* surface = crowd_surface_.Get(); surface && crowd_id_ >= 0) {
    surface->crowd().RemoveAgent(crowd_id_);
  }
  crowd_id_ = -1;
  crowd_surface_.Reset();
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
  // The old path is dropped before anything can fail, so a false result leaves the agent without a
  // destination.
  Stop();
  JoinCrowd();
  NavMeshSurface* surface = Surface();
  if (surface == nullptr) return false;
  if (NavMeshSurface* crowded = crowd_surface_.Get(); crowded && crowd_id_ >= 0) {
    std::optional<glm::vec3> goal = crowded->NearestPoint(destination, snap_distance, area_mask);
    if (!goal || !crowded->crowd().SetDestination(crowd_id_, *goal)) return false;
    // The crowd finds its own way, so only start and goal are stored, for the distance and
    // destination queries.
    corners_ = {object().transform().position(), *goal};
    next_ = 1;
    status_ = PathStatus::Complete;
    return true;
  }
  NavPath path =
      surface->FindPath(object().transform().position(), destination, snap_distance, area_mask);
  if (path.status == PathStatus::None) return false;
  corners_ = std::move(path.corners);
  status_ = path.status;
  // The first corner is where the agent stands, so walking starts at the second unless there is
  // just one.
  next_ = corners_.size() > 1 ? 1 : 0;
  // An agent already within stopping_distance raises onArrived here, before SetDestination
  // returns.
  CheckArrival();
  return true;
}

void NavAgent::Stop() {
  corners_.clear();
  next_ = 0;
  status_ = PathStatus::None;
  arrived_ = false;
  if (NavMeshSurface* surface = crowd_surface_.Get(); surface && crowd_id_ >= 0) {
    surface->crowd().Stop(crowd_id_);
  }
}

void NavAgent::Advance(float distance) {
  if (corners_.empty() || arrived_) return;
  Transform& transform = object().transform();
  glm::vec3 at = transform.position();
  glm::vec3 heading(0.0f);
  // One step can pass several corners: with legs of 3 and 4, a distance of 5 uses up the first leg
  // and goes 2 into the second.
  while (distance > 0.0f && next_ < corners_.size()) {
    glm::vec3 to_corner = corners_[next_] - at;
    float length = glm::length(to_corner);
    // A leg of almost no length keeps the previous heading instead of dividing by nearly zero.
    if (length > kTiny) heading = to_corner / length;
    if (length > distance) {
      at += heading * distance;
      distance = 0.0f;
    } else {
      at = corners_[next_];
      distance -= length;
      ++next_;
    }
  }
  transform.SetPosition(at);
  if (update_rotation) Face(heading);
  CheckArrival();
}

void NavAgent::OnUpdate(float frame_time) {
  if (NavMeshSurface* surface = crowd_surface_.Get(); surface && crowd_id_ >= 0) {
    surface->StepCrowd(frame_time);
    NavCrowd& crowd = surface->crowd();
    object().transform().SetPosition(crowd.Position(crowd_id_));
    if (update_rotation) Face(crowd.Velocity(crowd_id_));
    CheckArrival();
    return;
  }
  if (auto_move) Advance(speed * frame_time);
}

void NavAgent::Face(const glm::vec3& direction) {
  glm::vec3 flat(direction.x, 0.0f, direction.z);
  // This compares a squared length, so directions shorter than about 0.003 keep the current
  // facing. Dropping y beforehand keeps the agent upright on slopes.
  if (glm::dot(flat, flat) < kTiny) return;
  Transform& transform = object().transform();
  transform.LookAt(transform.position() + flat);
}

void NavAgent::CheckArrival() {
  if (arrived_ || corners_.empty()) return;
  if (RemainingDistance() > stopping_distance) return;
  // Set before raising, and the raise comes last, so a handler may call SetDestination without its
  // new state being overwritten.
  arrived_ = true;
  if (NavMeshSurface* surface = crowd_surface_.Get(); surface && crowd_id_ >= 0) {
    surface->crowd().Stop(crowd_id_);
  }
  onArrived.Raise();
}

glm::vec3 NavAgent::SteeringTarget() const {
  if (next_ < corners_.size()) return corners_[next_];
  return corners_.empty() ? object().transform().position() : corners_.back();
}

glm::vec3 NavAgent::Destination() const {
  return corners_.empty() ? object().transform().position() : corners_.back();
}

float NavAgent::RemainingDistance() const {
  if (corners_.empty()) return 0.0f;
  glm::vec3 at = object().transform().position();
  // In the crowd the distance is a straight line to the goal, since the actual route is not stored
  // here.
  if (crowd_id_ >= 0) return glm::distance(at, corners_.back());
  float remaining = 0.0f;
  // Sums from the current position through the corners still ahead: 2 to the next corner and 4
  // beyond it give 6.
  for (size_t i = next_; i < corners_.size(); ++i) {
    remaining += glm::distance(at, corners_[i]);
    at = corners_[i];
  }
  return remaining;
}

glm::vec3 NavAgent::DesiredVelocity() const {
  if (corners_.empty() || arrived_) return glm::vec3(0.0f);
  if (NavMeshSurface* surface = crowd_surface_.Get(); surface && crowd_id_ >= 0) {
    return surface->crowd().Velocity(crowd_id_);
  }
  glm::vec3 toward = SteeringTarget() - object().transform().position();
  float length = glm::length(toward);
  return length > kTiny ? toward * (speed / length) : glm::vec3(0.0f);
}

}  // namespace Engine
