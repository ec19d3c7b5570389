/*
 * Ties text names to collider members through their schemas, and enters the component types in the
 * global registry under fixed names. The derived colliders start from the base collider's schema,
 * so they take its two fields as well as their own.
 */
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

// What content may write on each physics component.

namespace Engine {

void Collider::Describe(Schema<Collider>& schema) {
  schema.Field("is_trigger", &Collider::is_trigger).Field("center", &Collider::center);
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
  schema.Base<Collider>().Field("size", &BoxCollider::size);
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
  schema.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
  schema.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
}

// Adds no field of its own, so the mesh itself is not set through this schema.
void MeshCollider::Describe(Schema<MeshCollider>& schema) { schema.Base<Collider>(); }

void TerrainCollider::Describe(Schema<TerrainCollider>& schema) {
  schema.Base<Collider>().Field("follow_terrain", &TerrainCollider::follow_terrain);
}

void Rigidbody::Describe(Schema<Rigidbody>&) {}

void RegisterPhysicsTypes() {
  TypeRegistry& types = TypeRegistry::Global();
  // PhysicsWorld::Get registers this type too, before it creates the component, so both places
  // must use the same name.
  types.Register<PhysicsWorld>("PhysicsWorld");
  types.Register<Collider>("Collider");
  types.Register<BoxCollider>("BoxCollider");
  types.Register<SphereCollider>("SphereCollider");
  types.Register<CapsuleCollider>("CapsuleCollider");
  types.Register<MeshCollider>("MeshCollider");
  types.Register<TerrainCollider>("TerrainCollider");
  types.Register<Rigidbody>("Rigidbody");
}

}  // namespace Engine
