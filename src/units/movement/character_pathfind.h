#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

class Character;

/// Turns a unit's destination into a path over the navigation mesh and hands the unit one corner
/// at a time; the character does the walking.
class CharacterPathfind : public Engine::Component {
 public:
  float refresh_rate = 0.5f;
  float path_threshold = 0.5f;
  float path_dist_max = 10;
  bool force_navmesh = false;
  bool debug = false;

  bool has_target = false;
  bool has_path = false;
  glm::vec3 move_target{0};
  glm::vec3 move_target_next{0};
  std::vector<glm::vec3> nav_paths;
  glm::vec3 path_target{0};
  glm::vec3 path_target_calculated{0};
  int path_index = 0;
  bool calculating_path = false;
  float navmesh_timer = 1.5f;

  static void Describe(Engine::Schema<CharacterPathfind>& schema);

  void MoveTo(const glm::vec3& pos);
  void UpdateMoveTo(const glm::vec3& pos);
  void Stop();
  void CalculateNavmesh();
  /// The answer of a path request: whether it succeeded and its corners.
  void FinishCalculateNavmesh(bool success, const std::vector<glm::vec3>& corners);
  void CheckIncreasePath();

  bool HasTarget() const { return has_target; }
  bool IsCalculating() const { return calculating_path; }
  bool HasPath() const { return has_target && has_path; }
  bool HasFailed() const { return has_target && !calculating_path && !has_path; }
  bool HasReachedNextTarget() const;
  bool HasReachedTarget() const;
  float GetTargetOffset() const { return glm::distance(path_target, path_target_calculated); }
  bool IsTargetUnreachable(float max_offset) const {
    return has_target && !calculating_path && GetTargetOffset() > max_offset;
  }
  glm::vec3 GetNextTarget() const { return move_target_next; }
  glm::vec3 GetFinalTarget() const { return path_target; }
  glm::vec3 GetFinalDestination() const { return path_target_calculated; }

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;
};

}  // namespace Vessaro
