/*
 * A strategy camera that orbits a point on the ground. Input moves that point and changes the
 * heading and zoom; from these the rig places a separate target object, and the real camera then
 * jumps or eases towards it. The unzoomed offset (rotated_offset) and the zoom are kept apart and
 * combined anew each frame into current_offset. OnLateUpdate must run its four steps in order,
 * since each uses what the ones before it wrote. MoveToTarget and RestorePose skip the easing by
 * placing both the target object and the camera.
 */
#include "core/camera/the_camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game/game_links.h"
#include "core/input/the_controls.h"
#include "core/input/the_controls_mobile.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/math/interpolation.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/terrain.h"
#include "engine/scene/scene.h"

namespace Vessaro {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
/// A flat direction this short or shorter counts as none (looking straight down).
constexpr float kFlatEpsilon = 0.00001f;

// Returns a unit vector, or exactly zero when the direction is too close to vertical. Callers
// compare with zero to detect that case, so it must stay exact.
glm::vec3 Flat(const glm::vec3& direction) {
  const glm::vec3 flat{direction.x, 0, direction.z};
  const float length = glm::length(flat);
  return length > kFlatEpsilon ? flat / length : glm::vec3(0);
}

glm::quat TurnAboutUp(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

/// How far inside the edge of the land the view's centre stays, at most a quarter of its width.
constexpr float kLandMargin = 40;

}  // namespace

void TheCamera::Describe(Engine::Schema<TheCamera>& schema) {
  // Moves after every other late update, so it sees this frame's input and final positions.
  schema.Priority(1000)
      .Field("move_accel", &TheCamera::move_accel)
      .Field("move_speed", &TheCamera::move_speed)
      .Field("move_drag_speed", &TheCamera::move_drag_speed)
      .Field("rotate_speed", &TheCamera::rotate_speed)
      .Field("zoom_speed", &TheCamera::zoom_speed)
      .Field("zoom_in_max", &TheCamera::zoom_in_max)
      .Field("zoom_out_max", &TheCamera::zoom_out_max)
      .Field("smooth_camera", &TheCamera::smooth_camera)
      .Operation("Lock", &TheCamera::Lock)
      .Operation("Unlock", &TheCamera::Unlock);
}

TheCamera* TheCamera::Get() {
  // The scene is searched only while the handle is empty. GetCamera does not search and returns
  // null until an instance is known.
  if (instance) return instance.Get();
  if (Engine::World* world = Engine::World::Current()) instance = world->FindComponent<TheCamera>();
  return instance.Get();
}

Engine::Camera* TheCamera::GetCamera() {
  TheCamera* rig = instance.Get();
  if (!rig) return nullptr;
  // The camera may have joined the object after the rig was made.
  if (!rig->cam) rig->cam = rig->GetComponent<Engine::Camera>();
  return rig->cam.Get();
}

void TheCamera::OnCreate() {
  instance = this;
  LinkToGame();
  cam = GetComponent<Engine::Camera>();
  Engine::Transform& own = object().transform();
  Engine::SceneObject* pose = object().scene().CreateObject("CameraTarget");
  pose->transform().SetPositionAndRotation(own.position(), own.rotation());
  cam_transform = pose;
  target_plane = Plane{kUp, 0};
  // The plane has to be set first, because GroundPointOf reads it. The offset from the point in
  // view to the camera then becomes the distance that counts as zoom 0.
  target_pos = GroundPointOf(own.position(), own.forward());
  rotated_offset = current_offset = own.position() - target_pos;
}

void TheCamera::LinkToGame() {
  GameLinks& links = GameLinks::Get();
  links.camera_object = []() -> Engine::SceneObject* {
    TheCamera* rig = Get();
    return rig ? &rig->object() : nullptr;
  };
  links.restore_camera = [](const glm::vec3& position, const glm::quat& rotation) {
    if (TheCamera* rig = Get()) rig->RestorePose(position, rotation);
  };
}

// Finds where the view line crosses the ground plane. From a height of 30 with forward (0, -0.6,
// 0.8), the distance is 30 / 0.6 = 50 and the point lies 40 further along z. A view almost
// parallel to the plane would divide by nearly zero, so the position itself is returned.
glm::vec3 TheCamera::GroundPointOf(const glm::vec3& position, const glm::vec3& forward) const {
  const float facing = glm::dot(target_plane.normal, forward);
  if (std::abs(facing) < 1e-6f) return position;
  const float distance =
      -(glm::dot(target_plane.normal, position) + target_plane.distance) / facing;
  return position + forward * distance;
}

glm::quat TheCamera::GetRotation() const {
  const Engine::Transform& own = object().transform();
  // Looking straight down, the heading is where the top of the picture points.
  glm::vec3 heading = Flat(own.forward());
  if (heading == glm::vec3(0)) heading = Flat(own.up());
  // atan2 takes x first, so +z is 0 degrees and +x is 90; -x gives -90, which becomes 270.
  float degrees = glm::degrees(std::atan2(heading.x, heading.z));
  if (degrees < 0) degrees += 360;
  return TurnAboutUp(degrees);
}

float TheCamera::GetZoomPercent() const {
  return (current_zoom - zoom_in_max) / (-zoom_out_max - zoom_in_max);
}

void TheCamera::MoveToTarget(const glm::vec3& pos) {
  target_pos = pos;
  // Speed left over from easing would carry the camera past the new place. The offset is kept, so
  // heading and zoom survive the jump.
  velocity = glm::vec3(0);
  if (Engine::SceneObject* pose = cam_transform.Get())
    pose->transform().SetPosition(pos + current_offset);
  object().transform().SetPosition(pos + current_offset);
}

glm::vec3 TheCamera::GetFacingFront() const { return Flat(object().transform().forward()); }

glm::vec3 TheCamera::GetFacingRight() const { return Flat(object().transform().right()); }

glm::quat TheCamera::GetFacingRotation() const {
  const glm::vec3 front = GetFacingFront();
  if (front == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
  return glm::quatLookAtLH(front, kUp);
}

bool TheCamera::IsInside(const glm::vec2& screen_pos) const {
  glm::vec2 size = world().input().ScreenSize();
  if (const Engine::Camera* camera = cam.Get()) size = camera->View().viewport;
  return screen_pos.x >= 0 && screen_pos.y >= 0 && screen_pos.x <= size.x && screen_pos.y <= size.y;
}

void TheCamera::RestorePose(const glm::vec3& position, const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  const float base_distance = glm::length(rotated_offset);
  // Only a view that looks down onto the ground can be orbited.
  if (glm::dot(target_plane.normal, forward) > -1e-6f || base_distance <= 0) return;
  const glm::vec3 ground = GroundPointOf(position, forward);
  const glm::vec3 offset = position - ground;
  const float distance = glm::length(offset);
  if (distance <= 0) return;

  target_pos = ground;
  rotated_offset = offset / distance * base_distance;
  // The inverse of how PlacePose applies zoom: with a base distance of 50, a camera 30 from the
  // ground point has zoom 1 - 30 / 50 = 0.4. The result is clamped, so a position outside the zoom
  // limits is restored along the same line but nearer or farther.
  current_zoom = std::clamp(1 - distance / base_distance, -zoom_out_max, zoom_in_max);
  current_offset = rotated_offset * (1 - current_zoom);
  velocity = glm::vec3(0);
  target_speed = glm::vec3(0);
  current_rotate = 0;
  const glm::vec3 placed = target_pos + current_offset;
  if (Engine::SceneObject* pose = cam_transform.Get())
    pose->transform().SetPositionAndRotation(placed, rotation);
  object().transform().SetPositionAndRotation(placed, rotation);
}

void TheCamera::OnLateUpdate(float frame_time) {
  // Without focus or while locked the whole step is skipped, so an easing under way also halts
  // where it is.
  if (!world().input().HasFocus() || isLocked || !cam_transform) return;
  Pan(frame_time);
  ReadRotationAndZoom();
  PlacePose(frame_time);
  FollowPose(frame_time);
}

void TheCamera::Pan(float frame_time) {
  const TheControls* controls = TheControls::Get();
  const TheControlsMobile* mobile = TheControlsMobile::Get();
  glm::vec2 request = mobile ? mobile->GetTouchMove() : glm::vec2(0);
  glm::vec2 drag{0};
  if (controls) {
    request += controls->GetMove() + controls->GetEdgeMove();
    drag = controls->GetMouseDrag();
  }
  const glm::quat heading = GetRotation();
  const glm::vec3 desired = heading * glm::vec3(request.x, 0, request.y);
  // The speed changes by at most move_accel per second, which softens starts and stops. The mouse
  // drag below bypasses this and moves the point directly.
  target_speed = Engine::Math::MoveTowards(target_speed, desired, move_accel * frame_time);

  // Panning is quicker from farther away: the factor runs from 0.5 fully zoomed in to 1.5 fully
  // zoomed out.
  const float zoom_factor = GetZoomPercent() + 0.5f;
  target_pos += target_speed * move_speed * zoom_factor * frame_time;
  // The ground follows the pointer, against its motion.
  target_pos +=
      heading * glm::vec3(-drag.x, 0, -drag.y) * move_drag_speed * zoom_factor * frame_time;
  KeepOverLand();
}

void TheCamera::KeepOverLand() {
  // The land of this scene as one rectangle around all its grounds; none, and the view is free.
  glm::vec2 low(std::numeric_limits<float>::max());
  glm::vec2 high(std::numeric_limits<float>::lowest());
  for (const Engine::Terrain* ground : Engine::Registered<Engine::Terrain>::All()) {
    if (&ground->object().scene() != &object().scene() || !ground->object().activeInHierarchy())
      continue;
    const glm::vec3 centre = ground->object().transform().position();
    const glm::vec2 half = ground->size * 0.5f;
    // The quarter limit keeps small grounds usable. A ground 400 wide centred on 0 allows -160 to
    // 160; one 100 wide has its margin cut to 25 and allows -25 to 25. The y of these vectors
    // holds world z.
    const glm::vec2 margin = glm::min(glm::vec2(kLandMargin), half * 0.5f);
    low = glm::min(low, glm::vec2(centre.x, centre.z) - half + margin);
    high = glm::max(high, glm::vec2(centre.x, centre.z) + half - margin);
  }
  // The limits start out inverted, so they are still inverted when no ground was found.
  if (low.x > high.x || low.y > high.y) return;
  const glm::vec2 kept = glm::clamp(glm::vec2(target_pos.x, target_pos.z), low, high);
  // Pressing on against the edge builds no speed to spend on the way back.
  if (kept.x != target_pos.x) target_speed.x = 0;
  if (kept.y != target_pos.z) target_speed.z = 0;
  target_pos.x = kept.x;
  target_pos.z = kept.y;
}

void TheCamera::ReadRotationAndZoom() {
  const TheControls* controls = TheControls::Get();
  const TheControlsMobile* mobile = TheControlsMobile::Get();
  const float touch_rotate = mobile ? mobile->GetTouchRotate() : 0;
  const float touch_zoom = mobile ? mobile->GetTouchZoom() : 0;
  current_rotate -= ((controls ? controls->GetRotateCam() : 0) + touch_rotate) * rotate_speed;

  // Rotation has already been read above, so it works in build mode too; only zoom, by wheel or
  // touch, is held back.
  if (!controls || controls->GetSelectMode() == SelectMode::Build || !controls->IsInGameplay())
    return;
  const float zoomed = current_zoom + (controls->GetMouseScroll() + touch_zoom) * zoom_speed;
  current_zoom = std::clamp(zoomed, -zoom_out_max, zoom_in_max);
}

void TheCamera::PlacePose(float frame_time) {
  Engine::Transform& pose = cam_transform->transform();
  // The offset and the view direction get the same turn, which keeps the target point in the
  // middle of the view while orbiting.
  const glm::quat turn = TurnAboutUp(current_rotate * frame_time);
  rotated_offset = turn * rotated_offset;
  pose.SetPositionAndRotation(target_pos + turn * (pose.position() - target_pos),
                              turn * pose.rotation());
  // Cleared once applied, or the same turn would be repeated every frame.
  current_rotate = 0;

  // A positive zoom shortens the offset: a length of 50 becomes 30 at 0.4 and 100 at -1.
  // rotated_offset itself keeps its length, so zoom does not build up from frame to frame.
  current_offset = rotated_offset - rotated_offset * current_zoom;
  pose.SetPosition(target_pos + current_offset);
}

void TheCamera::FollowPose(float frame_time) {
  const Engine::Transform& pose = cam_transform->transform();
  Engine::Transform& own = object().transform();
  if (!smooth_camera) {
    own.SetPositionAndRotation(pose.position(), pose.rotation());
    return;
  }
  const glm::quat rotation =
      Engine::Math::Slerp(own.rotation(), pose.rotation(), move_speed * frame_time);
  // `velocity` carries over between frames and gives the easing its momentum. move_speed sets the
  // pan speed and the easing alike: at 5 the smoothing time is 0.2 seconds. It must not be zero.
  const glm::vec3 position = Engine::Math::SmoothDamp(own.position(), pose.position(), velocity,
                                                      1 / move_speed, frame_time);
  own.SetPositionAndRotation(position, rotation);
}

}  // namespace Vessaro
