#include "engine/physics/collider.h"

#include "engine/physics/height_field.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Get(world())) physics->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* physics = physics_.Get()) physics->Remove(*this);
}

Aabb Collider::bounds() const {
  if (PhysicsWorld* physics = physics_.Get(); physics && id_.IsValid()) {
    return physics->collision().Bounds(id_);
  }
  glm::vec3 at = object().transform().position();
  return {at, at};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
  if (PhysicsWorld* physics = physics_.Get(); physics && id_.IsValid()) {
    return physics->collision().ClosestPoint(id_, point);
  }
  return point;
}

void Collider::SetTrigger(bool trigger) {
  is_trigger = trigger;
  Refresh();
}

void Collider::Refresh() {
  if (PhysicsWorld* physics = physics_.Get()) physics->Refresh(*this);
}

std::optional<ColliderShape> BoxCollider::Shape() const { return BoxShape{size * 0.5f}; }

std::optional<ColliderShape> SphereCollider::Shape() const { return SphereShape{radius}; }

std::optional<ColliderShape> CapsuleCollider::Shape() const { return CapsuleShape{radius, height}; }

std::optional<ColliderShape> MeshCollider::Shape() const {
  if (!mesh) return std::nullopt;
  return MeshShape{mesh};
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> triangles) {
  mesh = std::move(triangles);
  Refresh();
}

std::optional<ColliderShape> TerrainCollider::Shape() const {
  if (!heights_) return std::nullopt;
  return TerrainShape{heights_};
}

void TerrainCollider::SetHeights(std::shared_ptr<const HeightField> heights) {
  heights_ = std::move(heights);
  Refresh();
}

float TerrainCollider::SampleHeight(float x, float z) const {
  glm::vec3 corner = object().transform().position() + center;
  if (!heights_) return corner.y;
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
