/*
 * Answers where a shape stands, which box encloses it and which of its points lies nearest, from
 * shape, offset and pose alone, with no state kept between calls. Bounds and nearest point both
 * start from ShapeCenter and share the scaling helpers, so they agree on a shape's size. Each
 * tests the shape kinds in turn and treats what is left as terrain, which ignores the pose's
 * rotation and scale.
 */
#include "engine/physics/shape_geometry.h"

#include <cmath>

#include "engine/physics/collision_world.h"
#include "engine/physics/height_field.h"

namespace Engine {

namespace {

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 ab = b - a;
  float length2 = glm::dot(ab, ab);
  // A capsule without a straight part passes two equal ends; returning here avoids dividing by
  // zero.
  if (length2 <= 0.0f) return a;
  float t = glm::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
  return a + ab * t;
}

// The nearest point of triangle abc to p, by the region of the triangle's plane that p falls in.
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
  glm::vec3 ab = b - a;
  glm::vec3 ac = c - a;
  glm::vec3 ap = p - a;
  float d1 = glm::dot(ab, ap);
  float d2 = glm::dot(ac, ap);
  // p lies behind a along both edges, so the corner itself is nearest. The tests for b and c work
  // the same way.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp);
  float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  // vc, vb and va are the unnormalised weights of c, b and a. One at or below zero puts p on the
  // outer side of the edge opposite that corner. With a at 0, b at 4 and p at 1 along ab, d1 is 4
  // and d3 is -12, so the point sits 4 / 16 = 0.25 of the way.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp);
  float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  // Only the interior is left: dividing by the sum makes the three weights add up to one.
  float denominator = 1.0f / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

// Magnitudes are compared, so mirrored axes count by size: (1, -3, 2) gives 3.
float LargestScale(const glm::vec3& scale) {
  return glm::max(glm::max(std::abs(scale.x), std::abs(scale.y)), std::abs(scale.z));
}

float CapsuleRadius(const CapsuleShape& capsule, const glm::vec3& scale) {
  // The capsule stands along its local y, so only x and z widen it; the larger wins, which keeps
  // the cross-section round.
  return capsule.radius * glm::max(std::abs(scale.x), std::abs(scale.z));
}

// Half the distance between the centres of the two caps.
float CapsuleHalfSpine(const CapsuleShape& capsule, const glm::vec3& scale) {
  // The height includes both caps: height 2 and radius 0.5 at unit scale give 0.5. With radius 1.5
  // the difference is negative, and the clamp turns the capsule into a sphere.
  return glm::max(0.0f, capsule.height * std::abs(scale.y) * 0.5f - CapsuleRadius(capsule, scale));
}

glm::vec3 ShapeCenter(const ColliderShape& shape, const glm::vec3& center, const ShapePose& pose) {
  if (std::holds_alternative<TerrainShape>(shape)) return pose.position + center;
  // The offset is in the object's own axes, so it is scaled before it is turned.
  return pose.position + pose.rotation * (center * pose.scale);
}

Aabb ShapeBounds(const ColliderShape& shape, const glm::vec3& offset, const ShapePose& pose) {
  const glm::vec3 center = ShapeCenter(shape, offset, pose);
  const glm::vec3& scale = pose.scale;
  const glm::mat3 turn = glm::mat3_cast(pose.rotation);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    // With absolute axes, each world extent adds up the reach of all three box sides. A box with
    // half extents of 1 turned 45 degrees about y reaches about 1.41 on x and z.
    glm::mat3 reach(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
    glm::vec3 extents = reach * (box->half_extents * glm::abs(scale));
    return {center - extents, center + extents};
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    glm::vec3 extents(sphere->radius * LargestScale(scale));
    return {center - extents, center + extents};
  }
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    glm::vec3 spine = glm::abs(turn[1]) * CapsuleHalfSpine(*capsule, scale);
    glm::vec3 extents = spine + glm::vec3(CapsuleRadius(*capsule, scale));
    return {center - extents, center + extents};
  }
  if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    // Starts inside out so that the first vertex sets both corners; a mesh without vertices keeps
    // min above max.
    Aabb bounds{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (const glm::vec3& vertex : mesh->mesh->Vertices()) {
      glm::vec3 world = center + pose.rotation * (vertex * scale);
      bounds.min = glm::min(bounds.min, world);
      bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
  }
  // std::get throws for any other kind, so a new shape needs its own branch above.
  Aabb local = std::get<TerrainShape>(shape).heights->LocalBounds();
  return {center + local.min, center + local.max};
}

glm::vec3 ShapeClosestPoint(const ColliderShape& shape, const glm::vec3& offset,
                            const ShapePose& pose, const glm::vec3& point) {
  const glm::vec3 center = ShapeCenter(shape, offset, pose);
  const glm::vec3& scale = pose.scale;
  const glm::quat& rotation = pose.rotation;
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    glm::vec3 half = box->half_extents * glm::abs(scale);
    // In the box's own axes the nearest point is a clamp per axis, which leaves an inside point
    // unchanged.
    glm::vec3 local = glm::inverse(rotation) * (point - center);
    return center + rotation * glm::clamp(local, -half, half);
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    float radius = sphere->radius * LargestScale(scale);
    glm::vec3 away = point - center;
    float distance = glm::length(away);
    // For a radius of zero or more this also catches a point at the centre, where the division
    // below would fail. Outside, radius 2 at distance 5 keeps 0.4 of the way.
    if (distance <= radius) return point;
    return center + away * (radius / distance);
  }
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    glm::vec3 spine = rotation * glm::vec3(0.0f, CapsuleHalfSpine(*capsule, scale), 0.0f);
    glm::vec3 axis_point = ClosestPointOnSegment(point, center - spine, center + spine);
    float radius = CapsuleRadius(*capsule, scale);
    glm::vec3 away = point - axis_point;
    float distance = glm::length(away);
    if (distance <= radius) return point;
    return axis_point + away * (radius / distance);
  }
  if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    const auto& vertices = mesh->mesh->Vertices();
    const auto& indices = mesh->mesh->Indices();
    auto place = [&](std::uint32_t index) { return center + rotation * (vertices[index] * scale); };
    glm::vec3 best = point;
    float best_distance2 = INFINITY;
    // Tests every triangle, so the cost grows with the mesh. An incomplete last triple is skipped,
    // the first of equally near triangles wins, and with no triangles the query point comes back.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      glm::vec3 candidate = ClosestPointOnTriangle(point, place(indices[i]), place(indices[i + 1]),
                                                   place(indices[i + 2]));
      glm::vec3 gap = candidate - point;
      float distance2 = glm::dot(gap, gap);
      if (distance2 < best_distance2) {
        best_distance2 = distance2;
        best = candidate;
      }
    }
    return best;
  }
  const HeightField& heights = *std::get<TerrainShape>(shape).heights;
  glm::vec2 size = heights.Size();
  // Beyond the grid, x and z are held at its border; the height is then sampled there, relative to
  // the corner.
  float x = glm::clamp(point.x - center.x, 0.0f, size.x);
  float z = glm::clamp(point.z - center.z, 0.0f, size.y);
  return center + glm::vec3(x, heights.SampleHeight(x, z), z);
}

}  // namespace Engine
