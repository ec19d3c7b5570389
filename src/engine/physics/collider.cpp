/*
 * Ties collider components to the physics world and answers geometry questions about them.
 * Enabling a collider adds it to its world's physics and disabling removes it; a change made in
 * between reaches physics through `Refresh`. Each subclass turns its fields into a
 * `ColliderShape`, and bounds and nearest points are worked out from that shape and the current
 * transform, without asking the physics world. The terrain collider also keeps its own copy of the
 * drawn terrain's heights.
 */
#include "engine/physics/collider.h"

#include "engine/physics/height_field.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_geometry.h"
#include "engine/render/components/terrain.h"
#include "engine/render/terrain_grid.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Get(world())) physics->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* physics = physics_.Get()) physics->Remove(*this);
}

ShapePose Collider::pose() const {
  const Transform& transform = object().transform();
  const glm::mat4& matrix = transform.LocalToWorld();
  // Scale is the length of each matrix column, so it is never negative: a mirrored axis (0, 0, -2)
  // gives 2.
  glm::vec3 scale(glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                  glm::length(glm::vec3(matrix[2])));
  return {transform.position(), transform.rotation(), scale};
}

Aabb Collider::bounds() const {
  std::optional<ColliderShape> shape = Shape();
  if (!shape) {
    glm::vec3 at = object().transform().position();
    return {at, at};
  }
  return ShapeBounds(*shape, center, pose());
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  std::optional<ColliderShape> shape = Shape();
  // With no shape the point itself comes back, so a caller measuring the distance to it gets 0.
  if (!shape) return point;
  return ShapeClosestPoint(*shape, center, pose(), point);
}

void Collider::SetTrigger(bool trigger) {
  is_trigger = trigger;
  Refresh();
}

void Collider::Refresh() {
  if (PhysicsWorld* physics = physics_.Get()) physics->Refresh(*this);
}

// `size` is the full edge length, the shape wants half: an edge of 3 becomes 1.5.
std::optional<ColliderShape> BoxCollider::Shape() const { return BoxShape{size * 0.5f}; }

std::optional<ColliderShape> SphereCollider::Shape() const { return SphereShape{radius}; }

std::optional<ColliderShape> CapsuleCollider::Shape() const { return CapsuleShape{radius, height}; }

std::optional<ColliderShape> MeshCollider::Shape() const {
  if (!mesh) return std::nullopt;
  return MeshShape{mesh};
}

std::optional<ColliderShape> TerrainCollider::Shape() const {
  if (!heights_) return std::nullopt;
  return TerrainShape{heights_};
}

void TerrainCollider::SetHeights(std::shared_ptr<const HeightField> heights) {
  heights_ = std::move(heights);
  Refresh();
}

void TerrainCollider::OnEnable() {
  // Heights must be copied before the base class adds the collider, or it would be added without a
  // shape or with old heights.
  if (follow_terrain) Follow();
  Collider::OnEnable();
}

void TerrainCollider::OnUpdate(float) {
  if (follow_terrain && Follow()) Refresh();
}

bool TerrainCollider::Follow() {
  const Terrain* drawn = GetComponent<Terrain>();
  const TerrainGrid* grid = drawn != nullptr ? drawn->Grid() : nullptr;
  if (grid == nullptr) return false;
  // Both are compared because a different grid may carry the same revision number.
  if (grid == followed_grid_ && grid->Revision() == followed_revision_) return false;
  followed_grid_ = grid;
  followed_revision_ = grid->Revision();
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>(grid->Columns()) * static_cast<size_t>(grid->Rows()));
  // Rows are the outer loop, so with 3 columns the sample at column 1, row 2 lands at index 7.
  for (int row = 0; row < grid->Rows(); ++row) {
    for (int column = 0; column < grid->Columns(); ++column)
      heights.push_back(grid->Height(column, row));
  }
  float cell = grid->CellSize();
  heights_ = std::make_shared<HeightField>(grid->Columns(), grid->Rows(), glm::vec2(cell, cell),
                                           std::move(heights));
  // Stored relative to the object, so that position plus `center` gives back the grid's origin:
  // origin x -50 with the object at 10 gives -60.
  center = grid->Origin() - object().transform().position();
  return true;
}

float TerrainCollider::SampleHeight(float x, float z) const {
  glm::vec3 corner = object().transform().position() + center;
  if (!heights_) return corner.y;
  // The field is sampled relative to its corner: with the corner at x 10, world x 13 is sampled at
  // 3.
  return corner.y + heights_->SampleHeight(x - corner.x, z - corner.z);
}

bool TerrainCollider::Covers(float x, float z) const {
  glm::vec3 corner = object().transform().position() + center;
  return heights_ && heights_->Covers(x - corner.x, z - corner.z);
}

TerrainCollider* TerrainCollider::Active() {
  for (TerrainCollider* terrain : Registered<TerrainCollider>::All()) {
    if (terrain->IsActiveAndEnabled()) return terrain;
  }
  return nullptr;
}

}  // namespace Engine
