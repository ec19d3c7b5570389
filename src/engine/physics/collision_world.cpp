#include "engine/physics/collision_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/physics/height_field.h"
#include "engine/physics/shape_geometry.h"
#include "engine/platform/memory.h"

namespace Engine {

namespace {

// Shapes closer than this touch.
constexpr float kTouchDistance = 1e-4f;
// Directions shorter than this cast no ray.
constexpr float kShortestDirection = 1e-5f;
// Bullet keeps a margin inside a box; small boxes need a smaller one to keep their shape.
constexpr float kBoxMargin = 0.04f;
// A collider's box in its layer's tree reaches this far past its shape, and a moved collider's box
// is taken anew, this much larger again, only once the shape leaves it. The margin is wide enough
// for the sway of a figure in a crowd, pushed a few centimetres one way and then another from frame
// to frame: with 5 cm, a battle's fighters took new boxes fifteen times as often.
constexpr float kLeafSlack = 0.02f;
constexpr float kLeafMargin = 0.5f;
// A collider that moves gets its new box stretched the way it went, by as far as it would go in
// this many more moves like the last, up to `kLeafReach` along each axis: a walker's box is then
// taken anew every few frames rather than every frame. Queries test the shapes themselves, so a
// larger box changes no answer.
constexpr float kLeafLookahead = 4.0f;
constexpr float kLeafReach = 2.0f;

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

struct CollisionMesh::Native {
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  if (indices_.empty() || indices_.size() % 3 != 0) {
    throw std::invalid_argument("a collision mesh needs whole triangles");
  }
  for (std::uint32_t index : indices_) {
    if (index >= vertices_.size()) throw std::invalid_argument("collision mesh index out of range");
  }
  bounds_ = {vertices_[indices_[0]], vertices_[indices_[0]]};
  for (std::uint32_t index : indices_) {
    bounds_.min = glm::min(bounds_.min, vertices_[index]);
    bounds_.max = glm::max(bounds_.max, vertices_[index]);
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(indices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  part.m_numVertices = static_cast<int>(vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  native_ = std::make_unique<Native>();
  native_->triangles.addIndexedMesh(part, PHY_INTEGER);
  native_->shape = std::make_unique<btBvhTriangleMeshShape>(&native_->triangles, true);
}

CollisionMesh::~CollisionMesh() = default;

// The world answers queries and finds trigger contacts by walking trees of the colliders' boxes
// itself, one tree for each layer, so that a query of a few layers walks only their colliders (a
// unit's ground ray meets the ground alone, not the crowd standing on it). The narrow tests are
// Bullet's. Bullet's own collision detection never runs, so no pairs are kept.
namespace {
struct LayerTrees {
  std::array<btDbvt, kLayerCount> layers;
  btNodeStack stack;
  btAlignedObjectArray<const btDbvtNode*> ray_stack;

  /// Calls `walk(tree)` for the tree of every layer in `mask` that holds a collider.
  template <typename Walk>
  void ForEachTree(LayerMask mask, Walk&& walk) const {
    for (unsigned layer = 0; layer < kLayerCount; ++layer) {
      if (MaskHasLayer(mask, static_cast<int>(layer)) && !layers[layer].empty())
        walk(layers[layer]);
    }
  }
};
}  // namespace

struct CollisionWorld::Native : LayerTrees {};

struct CollisionWorld::Body {
  ColliderId id;
  std::uint64_t serial = 0;
  ColliderDesc desc;
  ShapePose pose;
  bool enabled = true;
  bool attached = false;
  // The leaf of the collider in its layer's tree while it is attached, and that layer.
  btDbvtNode* leaf = nullptr;
  unsigned tree = 0;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;

  bool IsTerrain() const { return std::holds_alternative<TerrainShape>(desc.shape); }

  glm::vec3 WorldCenter() const { return ShapeCenter(desc.shape, desc.center, pose); }

  bool Accepts(LayerMask mask, TriggerQuery triggers) const {
    if (!MaskHasLayer(mask, desc.layer)) return false;
    return !desc.is_trigger || triggers == TriggerQuery::Collide;
  }
};

namespace {

using Body = CollisionWorld::Body;

Body* BodyOf(const btCollisionObject* object) {
  return static_cast<Body*>(object->getUserPointer());
}

unsigned TreeOf(int layer) { return static_cast<unsigned>(layer) & 31u; }

// The box of the collider's shape as it stands, with the slack every leaf has.
btDbvtVolume LeafVolume(const Body& body) {
  btVector3 lo, hi;
  body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
  const btVector3 slack(kLeafSlack, kLeafSlack, kLeafSlack);
  return btDbvtVolume::FromMM(lo - slack, hi + slack);
}

// Casts the ray through the trees of the layers in `mask`, handing every accepted collider whose
// box the ray meets to Bullet's narrow test. The closest hit does not depend on the order the
// colliders come in: a later one replaces it only when nearer.
void CastRay(LayerTrees& native, const btVector3& from, const btVector3& to, LayerMask mask,
             TriggerQuery triggers, btCollisionWorld::RayResultCallback& result);

// Keeps the nearest hit of every collider along the ray without shortening it.
struct AllRays : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normal_in_world_space) override {
    const btCollisionObject* object = result.m_collisionObject;
    btVector3 normal = normal_in_world_space
                           ? result.m_hitNormalLocal
                           : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    auto found = std::find_if(hits.begin(), hits.end(),
                              [&](const Hit& hit) { return hit.object == object; });
    if (found == hits.end()) {
      hits.push_back({object, result.m_hitFraction, normal});
    } else if (result.m_hitFraction < found->fraction) {
      *found = {object, result.m_hitFraction, normal};
    }
    return m_closestHitFraction;
  }

  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;
};

// Every collider whose box in its layer's tree meets the given box and that the query accepts.
struct Candidates : btDbvt::ICollide {
  Candidates(const btCollisionObject* skip, LayerMask mask, TriggerQuery triggers)
      : skip(skip), mask(mask), triggers(triggers) {}

  void Process(const btDbvtNode* leaf) override {
    Body* body = static_cast<Body*>(leaf->data);
    if (&body->object == skip || !body->Accepts(mask, triggers)) return;
    found.push_back(body);
  }

  const btCollisionObject* skip;
  LayerMask mask;
  TriggerQuery triggers;
  std::vector<Body*> found;
};

// Whether two convex shapes touch. The distance search leaves margins out, so they are added back:
// a sphere is its centre with its radius as margin, a capsule its spine.
bool ConvexTouch(const btConvexShape& a, const btTransform& at, const btConvexShape& b,
                 const btTransform& bt) {
  btGjkEpaSolver2::sResults result;
  btVector3 guess = at.getOrigin() - bt.getOrigin();
  if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
  if (btGjkEpaSolver2::Distance(&a, at, &b, bt, guess, result)) {
    return result.distance <= a.getMargin() + b.getMargin() + kTouchDistance;
  }
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// Walks the triangles of a mesh or terrain near a convex shape until one touches it. Triangles
// whose box misses the shape's box (in the mesh's own space) are passed over without a distance
// search.
struct TriangleTouch : btTriangleCallback {
  TriangleTouch(const btConvexShape& convex, const btTransform& convex_transform,
                const btTransform& concave_transform, const btVector3& lo, const btVector3& hi)
      : convex(convex),
        convex_transform(convex_transform),
        concave_transform(concave_transform),
        lo(lo),
        hi(hi) {}

  void processTriangle(btVector3* corners, int, int) override {
    if (touches) return;
    btVector3 tri_lo = corners[0];
    btVector3 tri_hi = corners[0];
    tri_lo.setMin(corners[1]);
    tri_lo.setMin(corners[2]);
    tri_hi.setMax(corners[1]);
    tri_hi.setMax(corners[2]);
    if (!TestAabbAgainstAabb2(tri_lo, tri_hi, lo, hi)) return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0);
    touches = ConvexTouch(convex, convex_transform, triangle, concave_transform);
  }

  const btConvexShape& convex;
  const btTransform& convex_transform;
  const btTransform& concave_transform;
  btVector3 lo;
  btVector3 hi;
  bool touches = false;
};

bool ConvexTouchesConcave(const btConvexShape& convex, const btTransform& convex_transform,
                          const btConcaveShape& concave, const btTransform& concave_transform) {
  btVector3 lo, hi;
  convex.getAabb(concave_transform.inverse() * convex_transform, lo, hi);
  const btVector3 slack(kTouchDistance, kTouchDistance, kTouchDistance);
  lo -= slack;
  hi += slack;
  TriangleTouch walk(convex, convex_transform, concave_transform, lo, hi);
  concave.processAllTriangles(&walk, lo, hi);
  return walk.touches;
}

// Meshes and terrain are surfaces: two of them never count as touching.
bool ShapesTouch(const btCollisionShape& a, const btTransform& at, const btCollisionShape& b,
                 const btTransform& bt) {
  if (a.isConvex() && b.isConvex()) {
    return ConvexTouch(static_cast<const btConvexShape&>(a), at,
                       static_cast<const btConvexShape&>(b), bt);
  }
  if (a.isConvex() && b.isConcave()) {
    return ConvexTouchesConcave(static_cast<const btConvexShape&>(a), at,
                                static_cast<const btConcaveShape&>(b), bt);
  }
  if (a.isConcave() && b.isConvex()) {
    return ConvexTouchesConcave(static_cast<const btConvexShape&>(b), bt,
                                static_cast<const btConcaveShape&>(a), at);
  }
  return false;
}

// What is tested against the world: its Bullet shape where it stands, and the same shape in our own
// terms for the answers that need no distance search.
struct Probe {
  const btCollisionShape& shape;
  btTransform transform;
  const ColliderShape& primitive;
  glm::vec3 center;
  ShapePose pose;
};

bool IsSolidPrimitive(const ColliderShape& shape) {
  return std::holds_alternative<BoxShape>(shape) || std::holds_alternative<SphereShape>(shape) ||
         std::holds_alternative<CapsuleShape>(shape);
}

// A sphere touches a box, sphere or capsule when the solid's nearest point to its centre lies
// within its radius.
bool SphereTouches(const SphereShape& sphere, const glm::vec3& center, const ShapePose& pose,
                   const ColliderShape& solid, const glm::vec3& solid_center,
                   const ShapePose& solid_pose) {
  glm::vec3 middle = ShapeCenter(sphere, center, pose);
  float radius = sphere.radius * LargestScale(pose.scale);
  glm::vec3 nearest = ShapeClosestPoint(solid, solid_center, solid_pose, middle);
  return glm::distance(nearest, middle) <= radius + kTouchDistance;
}

bool Touches(const Probe& probe, const Body& body) {
  const ColliderShape& other = body.desc.shape;
  const auto* sphere = std::get_if<SphereShape>(&probe.primitive);
  if (sphere != nullptr && IsSolidPrimitive(other)) {
    return SphereTouches(*sphere, probe.center, probe.pose, other, body.desc.center, body.pose);
  }
  const auto* other_sphere = std::get_if<SphereShape>(&other);
  if (other_sphere != nullptr && IsSolidPrimitive(probe.primitive)) {
    return SphereTouches(*other_sphere, body.desc.center, body.pose, probe.primitive, probe.center,
                         probe.pose);
  }
  return ShapesTouch(probe.shape, probe.transform, *body.shape, body.object.getWorldTransform());
}

// The accepted colliders touching the probe, in the order they were added.
std::vector<Body*> TouchingBodies(LayerTrees& native, const Probe& probe,
                                  const btCollisionObject* skip, LayerMask mask,
                                  TriggerQuery triggers) {
  btVector3 lo, hi;
  probe.shape.getAabb(probe.transform, lo, hi);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  Candidates candidates(skip, mask, triggers);
  native.ForEachTree(mask, [&](const btDbvt& tree) {
    tree.collideTVNoStackAlloc(tree.m_root, bounds, native.stack, candidates);
  });
  std::vector<Body*> touching;
  for (Body* body : candidates.found) {
    if (Touches(probe, *body)) touching.push_back(body);
  }
  std::sort(touching.begin(), touching.end(),
            [](const Body* a, const Body* b) { return a->serial < b->serial; });
  return touching;
}

std::vector<ColliderId> OverlapWith(LayerTrees& native, const btCollisionShape& shape,
                                    const ColliderShape& primitive, const glm::vec3& center,
                                    const glm::quat& rotation, LayerMask mask,
                                    TriggerQuery triggers) {
  Probe probe{shape, btTransform(ToBullet(rotation), ToBullet(center)), primitive, glm::vec3(0.0f),
              ShapePose{center, rotation, glm::vec3(1.0f)}};
  std::vector<ColliderId> ids;
  for (const Body* body : TouchingBodies(native, probe, nullptr, mask, triggers)) {
    ids.push_back(body->id);
  }
  return ids;
}

std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 half_extents) {
  half_extents = glm::max(half_extents, glm::vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBullet(half_extents));
  float smallest = glm::min(glm::min(half_extents.x, half_extents.y), half_extents.z);
  if (smallest < 2.0f * kBoxMargin) box->setMargin(smallest * 0.5f);
  return box;
}

}  // namespace

CollisionWorld::CollisionWorld() : native_(std::make_unique<Native>()) {}

CollisionWorld::~CollisionWorld() = default;

namespace {

struct RayLeaves : btDbvt::ICollide {
  RayLeaves(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers,
            btCollisionWorld::RayResultCallback& result)
      : from(btQuaternion::getIdentity(), from),
        to(btQuaternion::getIdentity(), to),
        mask(mask),
        triggers(triggers),
        result(result) {}

  void Process(const btDbvtNode* leaf) override {
    if (result.m_closestHitFraction == btScalar(0)) return;
    Body* body = static_cast<Body*>(leaf->data);
    if (!body->Accepts(mask, triggers)) return;
    btCollisionWorld::rayTestSingle(from, to, &body->object, body->object.getCollisionShape(),
                                    body->object.getWorldTransform(), result);
  }

  btTransform from;
  btTransform to;
  LayerMask mask;
  TriggerQuery triggers;
  btCollisionWorld::RayResultCallback& result;
};

void CastRay(LayerTrees& native, const btVector3& from, const btVector3& to, LayerMask mask,
             TriggerQuery triggers, btCollisionWorld::RayResultCallback& result) {
  btVector3 direction = to - from;
  direction.normalize();
  btVector3 inverse;
  unsigned signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    inverse[axis] =
        direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
    signs[axis] = inverse[axis] < btScalar(0);
  }
  const btScalar lambda_max = direction.dot(to - from);
  const btVector3 none(0, 0, 0);
  RayLeaves leaves(from, to, mask, triggers, result);
  native.ForEachTree(mask, [&](const btDbvt& tree) {
    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, lambda_max, none, none,
                         native.ray_stack, leaves);
  });
}

}  // namespace

ColliderId CollisionWorld::Add(const ColliderDesc& desc, const ShapePose& pose) {
  if (const auto* mesh = std::get_if<MeshShape>(&desc.shape); mesh && !mesh->mesh) {
    throw std::invalid_argument("a mesh collider needs a mesh");
  }
  if (const auto* terrain = std::get_if<TerrainShape>(&desc.shape); terrain && !terrain->heights) {
    throw std::invalid_argument("a terrain collider needs heights");
  }
  std::uint32_t index;
  if (free_slots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_slots_.back();
    free_slots_.pop_back();
  }
  Slot& slot = slots_[index];
  ++slot.generation;
  slot.body = std::make_unique<Body>();
  slot.is_trigger = desc.is_trigger;
  Body& body = *slot.body;
  body.id = {index, slot.generation};
  body.serial = next_serial_++;
  body.desc = desc;
  body.pose = pose;
  body.object.setUserPointer(&body);
  RebuildShape(body);
  PlaceObject(body);
  Attach(body);
  ++live_count_;
  return body.id;
}

void CollisionWorld::Remove(ColliderId id, std::vector<TriggerEvent>* exits) {
  Body* body = Find(id);
  if (body == nullptr) return;
  EndPairsOf(*body, exits);
  Detach(*body);
  slots_[id.index].body.reset();
  slots_[id.index].is_trigger = false;
  free_slots_.push_back(id.index);
  --live_count_;
}

bool CollisionWorld::Contains(ColliderId id) const { return Find(id) != nullptr; }

CollisionWorld::Body* CollisionWorld::Find(ColliderId id) const {
  if (!id.IsValid() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation) return nullptr;
  return slot.body.get();
}

void CollisionWorld::Attach(Body& body) {
  if (body.attached || !body.enabled) return;
  body.tree = TreeOf(body.desc.layer);
  body.leaf = native_->layers[body.tree].insert(LeafVolume(body), &body);
  body.attached = true;
}

void CollisionWorld::Detach(Body& body) {
  if (!body.attached) return;
  native_->layers[body.tree].remove(body.leaf);
  body.leaf = nullptr;
  body.attached = false;
}

void CollisionWorld::RebuildShape(Body& body) {
  bool was_attached = body.attached;
  Detach(body);
  const glm::vec3& scale = body.pose.scale;
  std::unique_ptr<btCollisionShape> shape;
  if (const auto* box = std::get_if<BoxShape>(&body.desc.shape)) {
    shape = MakeBox(box->half_extents * glm::abs(scale));
  } else if (const auto* sphere = std::get_if<SphereShape>(&body.desc.shape)) {
    shape = std::make_unique<btSphereShape>(sphere->radius * LargestScale(scale));
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&body.desc.shape)) {
    shape = std::make_unique<btCapsuleShape>(CapsuleRadius(*capsule, scale),
                                             2.0f * CapsuleHalfSpine(*capsule, scale));
  } else if (const auto* mesh = std::get_if<MeshShape>(&body.desc.shape)) {
    shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh->mesh->native_->shape.get(),
                                                           ToBullet(scale));
  } else {
    const HeightField& heights = *std::get<TerrainShape>(body.desc.shape).heights;
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(
        heights.CountX(), heights.CountZ(), heights.Heights().data(), heights.MinHeight(),
        heights.MaxHeight(), 1, false);
    terrain->setLocalScaling(btVector3(heights.Spacing().x, 1.0f, heights.Spacing().y));
    terrain->buildAccelerator();
    shape = std::move(terrain);
  }
  body.object.setCollisionShape(shape.get());
  body.shape = std::move(shape);
  int flags = body.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body.desc.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.object.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
  if (was_attached) Attach(body);
}

void CollisionWorld::PlaceObject(Body& body) {
  btTransform transform;
  if (const auto* terrain = std::get_if<TerrainShape>(&body.desc.shape)) {
    // Bullet centres a height field on the middle of its box.
    const HeightField& heights = *terrain->heights;
    glm::vec2 size = heights.Size();
    glm::vec3 middle(size.x * 0.5f, (heights.MinHeight() + heights.MaxHeight()) * 0.5f,
                     size.y * 0.5f);
    transform = btTransform(btQuaternion::getIdentity(), ToBullet(body.WorldCenter() + middle));
  } else {
    transform = btTransform(ToBullet(body.pose.rotation), ToBullet(body.WorldCenter()));
  }
  const btVector3 before = body.object.getWorldTransform().getOrigin();
  body.object.setWorldTransform(transform);
  if (body.attached) {
    btDbvtVolume volume = LeafVolume(body);
    btVector3 ahead = (transform.getOrigin() - before) * kLeafLookahead;
    ahead.setMax(btVector3(-kLeafReach, -kLeafReach, -kLeafReach));
    ahead.setMin(btVector3(kLeafReach, kLeafReach, kLeafReach));
    native_->layers[body.tree].update(body.leaf, volume, ahead, kLeafMargin);
  }
}

void CollisionWorld::Prefetch(ColliderId id) const {
  if (const Body* body = Find(id)) PrefetchLines(body, 2);
}

void CollisionWorld::SetPose(ColliderId id, const ShapePose& pose) {
  Body* body = Find(id);
  if (body == nullptr) return;
  // The scale read back from a turning object's matrix wavers in its last bits; only a real
  // change of size rebuilds the shape, which costs the broadphase dearly.
  const glm::vec3 change = glm::abs(pose.scale - body->pose.scale);
  const bool rescaled =
      glm::any(glm::greaterThan(change, 1e-4f * glm::max(glm::abs(body->pose.scale), 1e-3f)));
  const glm::vec3 kept_scale = rescaled ? pose.scale : body->pose.scale;
  body->pose = pose;
  body->pose.scale = kept_scale;
  if (rescaled) RebuildShape(*body);
  PlaceObject(*body);
}

void CollisionWorld::SetShape(ColliderId id, const ColliderShape& shape, const glm::vec3& center) {
  Body* body = Find(id);
  if (body == nullptr) return;
  body->desc.shape = shape;
  body->desc.center = center;
  RebuildShape(*body);
  PlaceObject(*body);
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
  Body* body = Find(id);
  if (body == nullptr) return;
  body->desc.layer = layer;
  if (body->attached && body->tree != TreeOf(layer)) {
    Detach(*body);
    Attach(*body);
  }
}

void CollisionWorld::SetTrigger(ColliderId id, bool is_trigger) {
  Body* body = Find(id);
  if (body == nullptr || body->desc.is_trigger == is_trigger) return;
  body->desc.is_trigger = is_trigger;
  slots_[id.index].is_trigger = is_trigger;
  int flags = body->object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body->object.setCollisionFlags(flags);
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled, std::vector<TriggerEvent>* exits) {
  Body* body = Find(id);
  if (body == nullptr || body->enabled == enabled) return;
  body->enabled = enabled;
  if (enabled) {
    PlaceObject(*body);
    Attach(*body);
  } else {
    EndPairsOf(*body, exits);
    Detach(*body);
  }
}

int CollisionWorld::Layer(ColliderId id) const {
  const Body* body = Find(id);
  return body != nullptr ? body->desc.layer : 0;
}

void* CollisionWorld::Owner(ColliderId id) const {
  const Body* body = Find(id);
  return body != nullptr ? body->desc.owner : nullptr;
}

const ColliderDesc* CollisionWorld::Desc(ColliderId id) const {
  const Body* body = Find(id);
  return body != nullptr ? &body->desc : nullptr;
}

Aabb CollisionWorld::Bounds(ColliderId id) const {
  const Body* body = Find(id);
  if (body == nullptr) return {};
  return ShapeBounds(body->desc.shape, body->desc.center, body->pose);
}

glm::vec3 CollisionWorld::ClosestPoint(ColliderId id, const glm::vec3& point) const {
  const Body* body = Find(id);
  if (body == nullptr) return point;
  return ShapeClosestPoint(body->desc.shape, body->desc.center, body->pose, point);
}

std::optional<RayHit> CollisionWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                              float max_distance, LayerMask mask,
                                              TriggerQuery triggers) const {
  float length = glm::length(direction);
  if (length < kShortestDirection || !(max_distance > 0.0f)) return std::nullopt;
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + direction * (max_distance / length));
  btCollisionWorld::ClosestRayResultCallback ray(from, to);
  CastRay(*native_, from, to, mask, triggers, ray);
  if (!ray.hasHit()) return std::nullopt;
  const Body* body = BodyOf(ray.m_collisionObject);
  RayHit hit;
  hit.collider = body->id;
  hit.owner = body->desc.owner;
  hit.layer = body->desc.layer;
  hit.point = FromBullet(ray.m_hitPointWorld);
  hit.normal = glm::normalize(FromBullet(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * max_distance;
  return hit;
}

std::vector<RayHit> CollisionWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                               float max_distance, LayerMask mask,
                                               TriggerQuery triggers) const {
  std::vector<RayHit> hits;
  float length = glm::length(direction);
  if (length < kShortestDirection || !(max_distance > 0.0f)) return hits;
  glm::vec3 unit = direction / length;
  AllRays rays;
  CastRay(*native_, ToBullet(origin), ToBullet(origin + unit * max_distance), mask, triggers, rays);
  // Nearest first; hits at the same distance in the order their colliders were added.
  std::sort(rays.hits.begin(), rays.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return BodyOf(a.object)->serial < BodyOf(b.object)->serial;
  });
  for (const AllRays::Hit& found : rays.hits) {
    const Body* body = BodyOf(found.object);
    RayHit hit;
    hit.collider = body->id;
    hit.owner = body->desc.owner;
    hit.layer = body->desc.layer;
    hit.distance = found.fraction * max_distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(FromBullet(found.normal));
    hits.push_back(hit);
  }
  return hits;
}

std::vector<ColliderId> CollisionWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                      LayerMask mask, TriggerQuery triggers) const {
  btSphereShape sphere(glm::max(radius, 0.0f));
  ColliderShape primitive = SphereShape{glm::max(radius, 0.0f)};
  return OverlapWith(*native_, sphere, primitive, center, glm::quat(1, 0, 0, 0), mask, triggers);
}

std::vector<ColliderId> CollisionWorld::OverlapBox(const glm::vec3& center,
                                                   const glm::vec3& half_extents,
                                                   const glm::quat& rotation, LayerMask mask,
                                                   TriggerQuery triggers) const {
  std::unique_ptr<btCollisionShape> box = MakeBox(glm::abs(half_extents));
  ColliderShape primitive = BoxShape{glm::abs(half_extents)};
  return OverlapWith(*native_, *box, primitive, center, rotation, mask, triggers);
}

void CollisionWorld::EndPairsOf(const Body& body, std::vector<TriggerEvent>* exits) {
  auto ends = [&](const Pair& pair) { return pair.first == body.id || pair.second == body.id; };
  if (exits != nullptr) {
    for (const Pair& pair : pairs_) {
      if (!ends(pair)) continue;
      exits->push_back({TriggerEvent::Kind::Exit, pair.first, pair.second, Owner(pair.first),
                        Owner(pair.second)});
    }
  }
  std::erase_if(pairs_, ends);
}

namespace {

Probe ProbeOf(const Body& body) {
  return {*body.shape, body.object.getWorldTransform(), body.desc.shape, body.desc.center,
          body.pose};
}

}  // namespace

void CollisionWorld::UpdateTriggers(std::vector<TriggerEvent>& events) {
  std::vector<Pair> now;
  for (const Slot& slot : slots_) {
    if (!slot.is_trigger) continue;
    const Body* trigger = slot.body.get();
    if (trigger == nullptr || !trigger->attached) continue;
    for (const Body* other : TouchingBodies(*native_, ProbeOf(*trigger), &trigger->object,
                                            kAllLayers, TriggerQuery::Collide)) {
      const Body* first = trigger->serial < other->serial ? trigger : other;
      const Body* second = first == trigger ? other : trigger;
      now.push_back({first->serial, second->serial, first->id, second->id});
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  auto report = [&](TriggerEvent::Kind kind, const Pair& pair) {
    events.push_back({kind, pair.first, pair.second, Owner(pair.first), Owner(pair.second)});
  };
  std::vector<Pair> changed;
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                      std::back_inserter(changed));
  for (const Pair& pair : changed) report(TriggerEvent::Kind::Exit, pair);
  changed.clear();
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                      std::back_inserter(changed));
  for (const Pair& pair : changed) report(TriggerEvent::Kind::Enter, pair);
  pairs_ = std::move(now);
}

std::optional<float> CollisionWorld::TerrainHeight(float x, float z) const {
  std::optional<float> highest;
  for (const Slot& slot : slots_) {
    const Body* body = slot.body.get();
    if (body == nullptr || !body->enabled || !body->IsTerrain()) continue;
    const HeightField& heights = *std::get<TerrainShape>(body->desc.shape).heights;
    glm::vec3 corner = body->WorldCenter();
    if (!heights.Covers(x - corner.x, z - corner.z)) continue;
    float height = corner.y + heights.SampleHeight(x - corner.x, z - corner.z);
    if (!highest || height > *highest) highest = height;
  }
  return highest;
}

}  // namespace Engine
