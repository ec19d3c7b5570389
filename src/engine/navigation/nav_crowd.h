#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

struct CrowdAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float max_speed = 3.5f;
  float max_acceleration = 8.0f;
  /// How hard agents push apart from their neighbours.
  float separation_weight = 2.0f;
};

/// Names an agent of a `NavCrowd`; -1 names none.
using CrowdAgentId = int;

/// Many walkers steered together over one mesh, each keeping out of the others' way: the fighters
/// of a battle that jostle as they close in. The mesh must outlive the crowd; when it is rebuilt
/// the crowd carries its agents over on the next update.
class NavCrowd {
 public:
  NavCrowd(NavMesh& mesh, int max_agents, float max_agent_radius, AreaMask mask = kAllAreas);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// -1 when the crowd is full or `position` is not near the mesh.
  CrowdAgentId AddAgent(const glm::vec3& position, const CrowdAgentParams& params);
  void RemoveAgent(CrowdAgentId id);
  bool Contains(CrowdAgentId id) const;
  size_t AgentCount() const;

  /// False when no mesh lies near `target`; the agent then keeps its last order.
  bool SetDestination(CrowdAgentId id, const glm::vec3& target);
  void Stop(CrowdAgentId id);
  void SetMaxSpeed(CrowdAgentId id, float speed);

  /// Moves every agent by `frame_time` seconds.
  void Update(float frame_time);

  glm::vec3 Position(CrowdAgentId id) const;
  glm::vec3 Velocity(CrowdAgentId id) const;
  /// Where the agent was last sent, once snapped onto the mesh.
  std::optional<glm::vec3> Destination(CrowdAgentId id) const;
  /// True when the agent has a destination within `distance` of where it stands.
  bool HasArrived(CrowdAgentId id, float distance) const;

  struct Native;

 private:
  void Rebuild();

  NavMesh& mesh_;
  std::unique_ptr<Native> native_;
  int max_agents_;
  float max_agent_radius_;
  AreaMask mask_;
  std::uint32_t generation_;

  struct Agent {
    bool live = false;
    int index = -1;  // in the steering module
    CrowdAgentParams params;
    std::optional<glm::vec3> destination;
  };
  std::vector<Agent> agents_;
};

}  // namespace Engine
