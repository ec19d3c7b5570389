#include "engine/physics/physics_world.h"

#include <limits>

#include "engine/physics/collider.h"
#include "engine/platform/memory.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

// Colliders must follow their objects before anything else updates.
constexpr int kFirstOfAll = std::numeric_limits<int>::min() / 2;

Collider* ColliderOf(void* owner) { return static_cast<Collider*>(owner); }

}  // namespace

Handle<PhysicsWorld> PhysicsWorld::instance;

void PhysicsWorld::Describe(Schema<PhysicsWorld>& schema) { schema.Priority(kFirstOfAll); }

PhysicsWorld* PhysicsWorld::Get() {
  World* world = World::Current();
  return world != nullptr ? Get(*world) : nullptr;
}

PhysicsWorld* PhysicsWorld::Find(World& world) {
  if (PhysicsWorld* kept = instance.Get(); kept && &kept->world() == &world) return kept;
  PhysicsWorld* found = world.persistent().FindComponent<PhysicsWorld>(true);
  if (found != nullptr) instance = found;
  return found;
}

PhysicsWorld* PhysicsWorld::Get(World& world) {
  if (PhysicsWorld* found = Find(world)) return found;
  if (world.persistent().tearing_down()) return nullptr;
  TypeRegistry::Global().Register<PhysicsWorld>("PhysicsWorld");
  SceneObject* holder = world.persistent().CreateObject("PhysicsWorld");
  PhysicsWorld* made = holder->AddComponent<PhysicsWorld>();
  instance = made;
  return made;
}

void PhysicsWorld::OnDestroy() {
  for (Collider* collider : colliders_) {
    collider->id_ = {};
    --collider->object().transform().watchers_;
  }
  colliders_.clear();
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.id_.IsValid()) return;
  std::optional<ColliderShape> shape = collider.Shape();
  collider.physics_ = this;
  if (!shape) return;
  ColliderDesc desc;
  desc.shape = *shape;
  desc.center = collider.center;
  desc.layer = collider.object().layer();
  desc.is_trigger = collider.is_trigger;
  desc.owner = &collider;
  collider.id_ = collision_.Add(desc, collider.pose());
  collider.synced_version_ = collider.object().transform().version();
  collider.synced_layer_ = desc.layer;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  // Placed just now, from a clean transform: its next move is noted.
  ++collider.object().transform().watchers_;
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.id_.IsValid()) return;
  events_.clear();
  collision_.Remove(collider.id_, &events_);
  collider.id_ = {};
  --collider.object().transform().watchers_;
  Collider* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
  // Nobody needs to hear of overlaps ending while the whole scene goes.
  if (collider.object().scene().tearing_down()) return;
  std::vector<TriggerEvent> exits = std::move(events_);
  RaiseAll(exits);
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (!collider.IsActiveAndEnabled()) return;
  std::optional<ColliderShape> shape = collider.Shape();
  if (!shape || !collider.id_.IsValid()) {
    Remove(collider);
    Add(collider);
    return;
  }
  collision_.SetShape(collider.id_, *shape, collider.center);
  collision_.SetTrigger(collider.id_, collider.is_trigger);
  Sync(collider);
}

void PhysicsWorld::Sync(Collider& collider) {
  const SceneObject& object = collider.object();
  unsigned version = object.transform().version();
  if (version != collider.synced_version_) {
    collision_.SetPose(collider.id_, collider.pose());
    collider.synced_version_ = version;
  }
  if (object.layer() != collider.synced_layer_) {
    collision_.SetLayer(collider.id_, object.layer());
    collider.synced_layer_ = object.layer();
  }
}

// Only the objects that moved or changed layer since the last sync are visited: the rest of the
// world's colliders stand where they were placed. Another world's objects wait for their own.
void PhysicsWorld::SyncTransforms() {
  std::vector<Transform*>& moved = Transform::Moved();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    // The moved lie about memory in no order: ask early for the ones a few steps on, then for
    // their objects' lookups, the collider those lookups name and its body in the collision
    // world, each once the memory that leads to it has come.
    constexpr std::size_t kAhead = 8;
    constexpr std::size_t kLookupsAhead = 5;
    constexpr std::size_t kCollidersAhead = 3;
    constexpr std::size_t kBodiesAhead = 1;
    if (i + kAhead < moved.size()) PrefetchLines(moved[i + kAhead], 3);
    if (i + kLookupsAhead < moved.size()) moved[i + kLookupsAhead]->owner_->PrefetchLookups();
    if (i + kCollidersAhead < moved.size()) {
      if (const Collider* ahead = moved[i + kCollidersAhead]->owner_->GetComponent<Collider>())
        __builtin_prefetch(&ahead->id_);
    }
    if (i + kBodiesAhead < moved.size()) {
      if (const Collider* ahead = moved[i + kBodiesAhead]->owner_->GetComponent<Collider>())
        collision_.Prefetch(ahead->id_);
    }
    Transform* transform = moved[i];
    SceneObject& object = *transform->owner_;
    if (&object.world() != &world()) {
      moved[kept++] = transform;
      continue;
    }
    transform->noted_ = false;
    auto ours = [this](const Collider* collider) {
      return collider && collider->id_.IsValid() && collider->physics_.Get() == this;
    };
    // Most objects carry one collider, found by the object's own kept lookup; only one with more
    // looks through all its components.
    if (Collider* first = object.GetComponent<Collider>();
        transform->watchers_ == 1 && ours(first)) {
      Sync(*first);
    } else {
      for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
        auto* collider = dynamic_cast<Collider*>(object.ComponentAt(c));
        if (ours(collider)) Sync(*collider);
      }
    }
    // Clean again, so that the next change to it or an ancestor reaches it.
    transform->LocalToWorld();
  }
  moved.resize(kept);
}

void PhysicsWorld::UpdateTriggers() {
  SyncTransforms();
  events_.clear();
  collision_.UpdateTriggers(events_);
  std::vector<TriggerEvent> events = std::move(events_);
  RaiseAll(events);
}

void PhysicsWorld::OnUpdate(float) { SyncTransforms(); }

void PhysicsWorld::OnLateUpdate(float) { UpdateTriggers(); }

// Every collider named in the events lives now; a handler may disable or destroy any of them, so
// each is held by a handle until its turn.
void PhysicsWorld::RaiseAll(const std::vector<TriggerEvent>& events) {
  struct Pending {
    bool enter;
    Handle<Collider> first;
    Handle<Collider> second;
  };
  std::vector<Pending> pending;
  pending.reserve(events.size());
  for (const TriggerEvent& event : events) {
    pending.push_back({event.kind == TriggerEvent::Kind::Enter, ColliderOf(event.first_owner),
                       ColliderOf(event.second_owner)});
  }
  for (const Pending& event : pending) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? event.first.Get() : event.second.Get();
      Collider* other = side == 0 ? event.second.Get() : event.first.Get();
      if (self == nullptr || other == nullptr) break;
      // The collider that was just taken out hears nothing itself.
      if (!event.enter && !self->IsInWorld()) continue;
      (event.enter ? self->onTriggerEnter : self->onTriggerExit).Raise(*other);
    }
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance, LayerMask mask,
                                                TriggerQuery triggers) const {
  std::optional<RayHit> hit = collision_.Raycast(origin, direction, max_distance, mask, triggers);
  if (!hit) return std::nullopt;
  return RaycastHit{ColliderOf(hit->owner), hit->point, hit->normal, hit->distance};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float max_distance,
                                                 LayerMask mask, TriggerQuery triggers) const {
  std::vector<RaycastHit> hits;
  for (const RayHit& hit : collision_.RaycastAll(origin, direction, max_distance, mask, triggers)) {
    hits.push_back({ColliderOf(hit.owner), hit.point, hit.normal, hit.distance});
  }
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   LayerMask mask, TriggerQuery triggers) const {
  std::vector<Collider*> found;
  for (ColliderId id : collision_.OverlapSphere(center, radius, mask, triggers)) {
    found.push_back(ColliderOf(collision_.Owner(id)));
  }
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center,
                                                const glm::vec3& half_extents,
                                                const glm::quat& rotation, LayerMask mask,
                                                TriggerQuery triggers) const {
  std::vector<Collider*> found;
  for (ColliderId id : collision_.OverlapBox(center, half_extents, rotation, mask, triggers)) {
    found.push_back(ColliderOf(collision_.Owner(id)));
  }
  return found;
}

std::optional<float> PhysicsWorld::TerrainHeight(float x, float z) const {
  return collision_.TerrainHeight(x, z);
}

}  // namespace Engine
