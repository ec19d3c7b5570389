#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Engine {
template <typename T>
class Schema;
class Camera;
class SceneObject;
}  // namespace Engine

namespace Vessaro {

/// The strategy view: a camera rig orbiting a point on the ground plane, panned by keys, the
/// screen edge, dragging and touch, turned about the vertical and zoomed as a scale of its
/// distance, all slower when close and faster when far. The camera glides after an invisible pose
/// object, after all other per-frame work.
class TheCamera : public Engine::Component {
 public:
  /// A plane as its normal and its distance from the origin along it.
  struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
  };

  /// How fast the pan velocity approaches the requested direction, per second.
  float move_accel = 50;
  /// Pan speed in units per second half way through the zoom range; also the smoothing rate.
  float move_speed = 20;
  float move_drag_speed = 10;
  /// Degrees per second for a rotation input of 1.
  float rotate_speed = 90;
  float zoom_speed = 0.5f;
  /// The closest zoom value; the farthest is -zoom_out_max.
  float zoom_in_max = 0.5f;
  float zoom_out_max = 1;
  bool smooth_camera = true;
  Engine::Handle<Engine::Camera> cam;
  Plane target_plane;
  glm::vec3 velocity{0};
  /// Camera position minus target at zoom 0, turned with every rotation.
  glm::vec3 rotated_offset{0};
  glm::vec3 current_offset{0};
  /// Rotation requested this frame, degrees per second.
  float current_rotate = 0;
  float current_zoom = 0;
  glm::vec3 target_pos{0};
  glm::vec3 target_speed{0};
  /// The pose object the camera follows.
  Engine::Handle<Engine::SceneObject> cam_transform;
  bool isLocked = false;

  static inline Engine::Handle<TheCamera> instance;

  static void Describe(Engine::Schema<TheCamera>& schema);
  static TheCamera* Get();
  static Engine::Camera* GetCamera();

  /// The camera's heading as a turn about the vertical.
  glm::quat GetRotation() const;
  /// 0 at the closest view, 1 at the farthest.
  float GetZoomPercent() const;
  void Move(const glm::vec3& dir) { target_pos += dir; }
  void Rotate(float rotate) { current_rotate += rotate; }
  /// Focuses the view on a point at once, keeping rotation and zoom.
  void MoveToTarget(const glm::vec3& pos);
  glm::vec3 GetTargetPos() const { return target_pos; }
  /// The camera's forward and right on the ground; zero when looking straight down.
  glm::vec3 GetFacingFront() const;
  glm::vec3 GetFacingRight() const;
  glm::quat GetFacingRotation() const;
  /// Whether the camera's pixel rectangle holds a pointer position (origin bottom-left).
  bool IsInside(const glm::vec2& screen_pos) const;
  void Lock() { isLocked = true; }
  void Unlock() { isLocked = false; }

  /// Puts the view at a saved pose and aims the rig at the ground point it looks at, so that the
  /// view stays where it was saved. The zoom follows the saved distance within its range.
  void RestorePose(const glm::vec3& position, const glm::quat& rotation);

 protected:
  void OnCreate() override;
  void OnLateUpdate(float frame_time) override;

 private:
  /// Lets the scene controller find the view and put a saved pose on it.
  static void LinkToGame();
  void Pan(float frame_time);
  /// Holds the point the view looks at over the scene's land, a margin inside its edge.
  void KeepOverLand();
  void ReadRotationAndZoom();
  void PlacePose(float frame_time);
  void FollowPose(float frame_time);
  /// Where the view from a pose meets the target plane.
  glm::vec3 GroundPointOf(const glm::vec3& position, const glm::vec3& forward) const;
};

}  // namespace Vessaro
