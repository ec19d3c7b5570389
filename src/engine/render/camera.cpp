/*
 * Does the geometry of viewing: builds left-handed view and projection matrices, tests volumes
 * against the planes taken from such a matrix, and converts between screen pixels and world
 * points. The projection puts clip z between -w and w, and both the plane extraction and the
 * picking ray rely on that range, so the three must change together.
 */
#include "engine/render/camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Rows of the matrix combined, as in Gribb and Hartmann; clip z runs from -w to w.
  glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Frustum frustum;
  // A point is inside when -w <= x <= w, and likewise for y and z. Thus row3 + row0 dotted with
  // the point gives w + x, which is not negative on the inner side.
  frustum.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Dividing by the normal's length makes plane and point give a true distance, which the radius
  // test compares with.
  for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
  return frustum;
}

// False is certain, true is not: each plane is tested alone, so a box beyond a corner of the
// volume may pass.
bool Frustum::Intersects(const BoundingBox& box) const {
  if (box.Empty()) return false;
  glm::vec3 centre = box.Centre();
  glm::vec3 extent = box.Extent();
  for (const glm::vec4& plane : planes) {
    glm::vec3 normal{plane};
    // How far the box reaches along the normal: extent (1, 2, 3) against normal (0, -1, 0) gives
    // 2.
    float reach = glm::dot(extent, glm::abs(normal));
    if (glm::dot(normal, centre) + plane.w < -reach) return false;
  }
  return true;
}

bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& plane : planes) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

bool Frustum::IntersectsSwept(const BoundingBox& box, const glm::vec3& sweep) const {
  if (box.Empty()) return false;
  glm::vec3 centre = box.Centre();
  glm::vec3 extent = box.Extent();
  for (const glm::vec4& plane : planes) {
    glm::vec3 normal{plane};
    float reach = glm::dot(extent, glm::abs(normal));
    // The swept volume is the hull of the box at its two ends: outside a plane only when both
    // ends are.
    float nearest_end =
        glm::dot(normal, centre) + plane.w + std::max(glm::dot(normal, sweep), 0.0f);
    // With the centre at -5, a reach of 1 and a sweep gaining 4.5 towards the inside, the nearest
    // end is at -0.5 and the box is kept.
    if (nearest_end < -reach) return false;
  }
  return true;
}

void CameraView::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 forward = target - position;
  // A target at the camera's own position gives no direction to normalise, so the rotation stays.
  if (glm::length(forward) < 1e-6f) return;
  rotation = glm::quatLookAtLH(glm::normalize(forward), up);
}

glm::mat4 CameraView::View() const { return glm::lookAtLH(position, position + Forward(), Up()); }

glm::mat4 CameraView::Projection() const {
  return glm::perspectiveLH_NO(glm::radians(vertical_fov_degrees), Aspect(), near_plane, far_plane);
}

Ray CameraView::ScreenPointToRay(const glm::vec2& screen) const {
  // Pixels count downwards and clip y upwards, hence the flip: (640, 0) in a 1280 by 720 viewport
  // becomes (0, 1).
  glm::vec2 ndc{screen.x / viewport.x * 2 - 1, 1 - screen.y / viewport.y * 2};
  glm::mat4 inverse = glm::inverse(ViewProjection());
  // z of -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // camera.
  glm::vec4 near_point = inverse * glm::vec4(ndc, -1, 1);
  glm::vec4 far_point = inverse * glm::vec4(ndc, 1, 1);
  glm::vec3 a = glm::vec3(near_point) / near_point.w;
  glm::vec3 b = glm::vec3(far_point) / far_point.w;
  return {a, glm::normalize(b - a)};
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
  glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  float depth = glm::dot(world - position, Forward());
  // Beside the camera w nears zero and the division would blow up; only the depth means anything
  // then.
  if (std::abs(clip.w) < 1e-6f) return {0, 0, depth};
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Behind the camera w is negative and x and y come out mirrored, so check the sign of z before
  // using them.
  return {(ndc.x + 1) * 0.5f * viewport.x, (1 - ndc.y) * 0.5f * viewport.y, depth};
}

}  // namespace Engine
