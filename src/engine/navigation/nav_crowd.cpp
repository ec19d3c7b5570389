/*
 * Wraps Detour's crowd so that agents keep stable ids while the crowd beneath them is thrown away
 * and remade. The wrapper holds each agent's parameters and last snapped destination, while
 * positions and velocities live in the Detour crowd and are read back from it. `AddAgent` and
 * `Update` compare the mesh's generation with the one last seen, and rebuild first when it has
 * moved on. They also flush pending obstacles, so agents are placed and steered on carved
 * polygons.
 */
#include "engine/navigation/nav_crowd.h"

#include <algorithm>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_native.h"

namespace Engine {

struct NavCrowd::Native {
  dtCrowd* crowd = dtAllocCrowd();
  ~Native() { dtFreeCrowd(crowd); }
};

namespace {

const float* Data(const glm::vec3& v) { return &v.x; }

// Both ranges scale with the agent's size: a radius of 0.5 looks 6 units around for neighbours and
// 15 units ahead to shorten its path.
dtCrowdAgentParams ToDetour(const CrowdAgentParams& params) {
  dtCrowdAgentParams detour{};
  detour.radius = params.radius;
  detour.height = params.height;
  detour.maxAcceleration = params.max_acceleration;
  detour.maxSpeed = params.max_speed;
  detour.collisionQueryRange = params.radius * 12.0f;
  detour.pathOptimizationRange = params.radius * 30.0f;
  detour.separationWeight = params.separation_weight;
  detour.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  detour.obstacleAvoidanceType = 0;
  detour.queryFilterType = 0;
  return detour;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int max_agents, float max_agent_radius, AreaMask mask)
    : mesh_(mesh),
      native_(std::make_unique<Native>()),
      max_agents_(max_agents),
      max_agent_radius_(max_agent_radius),
      mask_(mask),
      generation_(mesh.Generation()) {
  Rebuild();
}

NavCrowd::~NavCrowd() = default;

// Sets the steering module up on the mesh as it is now and puts every live agent back into it.
void NavCrowd::Rebuild() {
  // Positions must be read before the old crowd is freed, since they are kept nowhere else.
  std::vector<glm::vec3> positions;
  for (size_t i = 0; i < agents_.size(); ++i)
    positions.push_back(Position(static_cast<CrowdAgentId>(i)));
  dtFreeCrowd(native_->crowd);
  native_->crowd = dtAllocCrowd();
  // Recorded even if the setup below fails, so a mesh that was not built is not tried again until
  // its next build.
  generation_ = mesh_.Generation();
  NavMeshNative& inside = mesh_.Inside();
  if (inside.mesh == nullptr ||
      !native_->crowd->init(max_agents_, max_agent_radius_, inside.mesh)) {
    // The agents stay live and keep their ids, but -1 tells the other methods that the module
    // holds nothing for them.
    for (Agent& agent : agents_) agent.index = -1;
    return;
  }
  // Fewer sampled velocities than the module's default: a battle has many agents and needs only
  // to look plausible.
  dtObstacleAvoidanceParams avoidance = *native_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  native_->crowd->setObstacleAvoidanceParams(0, &avoidance);
  dtQueryFilter* filter = native_->crowd->getEditableFilter(0);
  filter->setIncludeFlags(static_cast<unsigned short>(mask_ & kAllAreas));
  filter->setExcludeFlags(0);
  for (size_t i = 0; i < agents_.size(); ++i) {
    Agent& agent = agents_[i];
    if (!agent.live) continue;
    dtCrowdAgentParams params = ToDetour(agent.params);
    agent.index = native_->crowd->addAgent(Data(positions[i]), &params);
    // Polygon references of the old mesh mean nothing in the new one, so the destination is
    // snapped and requested afresh.
    if (agent.destination) SetDestination(static_cast<CrowdAgentId>(i), *agent.destination);
  }
}

CrowdAgentId NavCrowd::AddAgent(const glm::vec3& position, const CrowdAgentParams& params) {
  if (mesh_.Generation() != generation_) Rebuild();
  mesh_.Inside().Flush();
  dtCrowdAgentParams detour = ToDetour(params);
  int index = native_->crowd->addAgent(Data(position), &detour);
  if (index < 0) return -1;
  // Detour hands out a slot even when it finds no polygon near the position; the slot is given
  // back, or it would count against the crowd's limit.
  if (native_->crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    native_->crowd->removeAgent(index);
    return -1;
  }
  // Takes the lowest free slot, so the id of a removed agent is reused: with 0, 1 and 2 live,
  // removing 1 makes the next agent 1 again.
  CrowdAgentId id = 0;
  while (static_cast<size_t>(id) < agents_.size() && agents_[static_cast<size_t>(id)].live) ++id;
  if (static_cast<size_t>(id) == agents_.size()) agents_.emplace_back();
  agents_[static_cast<size_t>(id)] = {true, index, params, std::nullopt};
  return id;
}

void NavCrowd::RemoveAgent(CrowdAgentId id) {
  if (!Contains(id)) return;
  Agent& agent = agents_[static_cast<size_t>(id)];
  if (agent.index >= 0) native_->crowd->removeAgent(agent.index);
  // The slot is cleared and not erased, because ids are positions in `agents_` and erasing would
  // shift the later ones.
  agent = {};
}

bool NavCrowd::Contains(CrowdAgentId id) const {
  return id >= 0 && static_cast<size_t>(id) < agents_.size() &&
         agents_[static_cast<size_t>(id)].live;
}

size_t NavCrowd::AgentCount() const {
  return static_cast<size_t>(
      std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) { return a.live; }));
}

bool NavCrowd::SetDestination(CrowdAgentId id, const glm::vec3& target) {
  if (!Contains(id)) return false;
  Agent& agent = agents_[static_cast<size_t>(id)];
  if (agent.index < 0) return false;
  const dtQueryFilter* filter = native_->crowd->getFilter(0);
  dtPolyRef ref = 0;
  glm::vec3 snapped(0.0f);
  native_->crowd->getNavMeshQuery()->findNearestPoly(
      Data(target), native_->crowd->getQueryHalfExtents(), filter, &ref, &snapped.x);
  // This only files the request; the path itself is searched for during later updates. The stored
  // destination changes only once the request is accepted.
  if (ref == 0 || !native_->crowd->requestMoveTarget(agent.index, ref, Data(snapped))) return false;
  agent.destination = snapped;
  return true;
}

void NavCrowd::Stop(CrowdAgentId id) {
  if (!Contains(id)) return;
  Agent& agent = agents_[static_cast<size_t>(id)];
  agent.destination.reset();
  if (agent.index >= 0) native_->crowd->resetMoveTarget(agent.index);
}

void NavCrowd::SetMaxSpeed(CrowdAgentId id, float speed) {
  if (!Contains(id)) return;
  Agent& agent = agents_[static_cast<size_t>(id)];
  // Stored before the index is checked, so that a later rebuild applies the new speed even if the
  // module has no such agent now.
  agent.params.max_speed = speed;
  if (agent.index < 0) return;
  dtCrowdAgentParams params = ToDetour(agent.params);
  native_->crowd->updateAgentParameters(agent.index, &params);
}

void NavCrowd::Update(float frame_time) {
  if (mesh_.Generation() != generation_) Rebuild();
  mesh_.Inside().Flush();
  // A zero or negative step moves nobody, though the rebuild and the flush above have already
  // taken place.
  if (!mesh_.IsBuilt() || frame_time <= 0.0f) return;
  native_->crowd->update(frame_time, nullptr);
}

glm::vec3 NavCrowd::Position(CrowdAgentId id) const {
  if (!Contains(id) || agents_[static_cast<size_t>(id)].index < 0) return glm::vec3(0.0f);
  const float* p = native_->crowd->getAgent(agents_[static_cast<size_t>(id)].index)->npos;
  return {p[0], p[1], p[2]};
}

glm::vec3 NavCrowd::Velocity(CrowdAgentId id) const {
  if (!Contains(id) || agents_[static_cast<size_t>(id)].index < 0) return glm::vec3(0.0f);
  const float* v = native_->crowd->getAgent(agents_[static_cast<size_t>(id)].index)->vel;
  return {v[0], v[1], v[2]};
}

std::optional<glm::vec3> NavCrowd::Destination(CrowdAgentId id) const {
  if (!Contains(id)) return std::nullopt;
  return agents_[static_cast<size_t>(id)].destination;
}

bool NavCrowd::HasArrived(CrowdAgentId id, float distance) const {
  std::optional<glm::vec3> destination = Destination(id);
  // Measured in a straight line to the snapped destination, height included, not along the path.
  // Without a destination the answer is false.
  return destination && glm::distance(Position(id), *destination) <= distance;
}

}  // namespace Engine
