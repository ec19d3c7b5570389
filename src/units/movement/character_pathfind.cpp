/*
 * Keeps a path to the unit's destination and works out which corner to walk to next. MoveTo
 * requests a path through UnitGround::CalculatePath, and FinishCalculateNavmesh stores the answer.
 * OnUpdate then moves along the corners, asks for a new path when the destination has drifted, and
 * stops on arrival.
 */
#include "units/movement/character_pathfind.h"

#include "core/game/the_game.h"
#include "engine/content/schema.h"
#include "engine/scene/scene_object.h"
#include "units/movement/unit_ground.h"

namespace Vessaro {

namespace {
constexpr std::uint32_t kWalkableArea = 1;
}

void CharacterPathfind::Describe(Engine::Schema<CharacterPathfind>& schema) {
  schema.Field("refresh_rate", &CharacterPathfind::refresh_rate)
      .Field("path_threshold", &CharacterPathfind::path_threshold)
      .Field("path_dist_max", &CharacterPathfind::path_dist_max)
      .Field("force_navmesh", &CharacterPathfind::force_navmesh)
      .Field("debug", &CharacterPathfind::debug);
}

void CharacterPathfind::OnCreate() {
  const glm::vec3 position = object().transform().position();
  move_target = move_target_next = path_target = path_target_calculated = position;
  navmesh_timer = refresh_rate + 1;
}

void CharacterPathfind::MoveTo(const glm::vec3& pos) {
  move_target = pos;
  has_target = true;
  CalculateNavmesh();
}

// Only records the new destination. OnUpdate recalculates once it lies more than path_threshold
// from path_target, and only while a path is held; after a failed request it takes MoveTo to try
// again.
void CharacterPathfind::UpdateMoveTo(const glm::vec3& pos) {
  move_target = pos;
  has_target = true;
}

void CharacterPathfind::Stop() {
  has_target = has_path = calculating_path = false;
  move_target = move_target_next = object().transform().position();
}

void CharacterPathfind::CalculateNavmesh() {
  if (calculating_path) return;
  calculating_path = true;
  path_target = path_target_calculated = move_target;
  path_index = 0;
  navmesh_timer = 0;
  // path_dist_max is passed as the snap radius: it bounds how far the ends may lie from the mesh,
  // not the length of the path.
  UnitGround::PathAnswer answer = UnitGround::CalculatePath(
      object().transform().position(), move_target, kWalkableArea, path_dist_max);
  FinishCalculateNavmesh(answer.success, answer.corners);
}

void CharacterPathfind::FinishCalculateNavmesh(bool success,
                                               const std::vector<glm::vec3>& corners) {
  calculating_path = false;
  has_path = success;
  nav_paths = corners;
  // The last corner is where the path really ends. If x = 10 was asked for and the corners end at
  // x = 7, GetTargetOffset gives 3. A failed request has no corners and an offset of 0, so
  // HasFailed is what reports it.
  path_target_calculated = corners.empty() ? path_target : corners.back();
  path_index = 0;
  navmesh_timer = 0;
  CheckIncreasePath();
}

void CharacterPathfind::CheckIncreasePath() {
  if (!has_target || !has_path) return;
  if (path_index < 0 || path_index >= static_cast<int>(nav_paths.size())) return;
  move_target_next = nav_paths[path_index];
  const glm::vec3 position = object().transform().position();
  // Skips corners already within reach but stays on the last one. With a threshold of 0.5, a unit
  // at 0 and corners at 0, 0.3 and 4, the index goes straight to 2.
  while (glm::distance(position, move_target_next) < path_threshold &&
         path_index + 1 < static_cast<int>(nav_paths.size())) {
    ++path_index;
    move_target_next = nav_paths[path_index];
  }
}

bool CharacterPathfind::HasReachedNextTarget() const {
  return glm::distance(object().transform().position(), move_target_next) < path_threshold;
}

bool CharacterPathfind::HasReachedTarget() const {
  return glm::distance(object().transform().position(), path_target_calculated) < path_threshold;
}

void CharacterPathfind::OnUpdate(float frame_time) {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  navmesh_timer += frame_time;
  CheckIncreasePath();
  // Comes before the arrival test, so a destination that moved gets its new path before the end of
  // the old one can stop the unit.
  if (HasPath() && glm::distance(move_target, path_target) > path_threshold) CalculateNavmesh();
  if (has_path && HasReachedTarget()) Stop();
}

}  // namespace Vessaro
