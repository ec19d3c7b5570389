#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/memory.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {

class Scene;
class World;
class TypeInfo;

/// A node of the scene tree: a name, tag, layer, transform, ordered children and components.
/// Its own active flag, its activity through its ancestors and each component's enabled flag are
/// three different things.
class SceneObject : public Object {
 public:
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // The colliders on the object take the new layer with the next sync.
    if (transform_.watchers_ != 0) transform_.NoteMoved();
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Scene& scene() const { return *scene_; }
  World& world() const;

  // Activity.
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  /// Activating runs the creation and enable hooks of every component that becomes active, at once.
  void SetActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  /// Moves the object under another parent (null: the scene root), by default keeping its world
  /// pose.
  void SetParent(SceneObject* parent, bool keep_world_pose = true);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  /// A direct child by name, or a path such as "Body/Hand" below this object.
  SceneObject* FindChild(std::string_view path) const;
  /// The first object of that name anywhere below, depth first.
  SceneObject* FindDescendant(std::string_view name) const;
  bool IsChildOf(const SceneObject* ancestor) const;
  /// This object's path from its scene root, such as "Town/Hall/Door".
  std::string Path() const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  /// Adds a component of a registered type by name; null when the type is unknown.
  Component* AddComponent(const TypeInfo& type);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  /// Self first, then each ancestor.
  template <typename T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  /// Asks early for the memory of the kept answers of `GetComponent<T>`, for a walk over many
  /// objects that will ask each for a component a few steps on.
  [[gnu::always_inline]] void PrefetchLookups() const {
    if (!found_.empty()) PrefetchLines(found_.data(), 1);
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

  // Lifetime.
  /// Destroys the object at the end of the frame, or after a delay in real seconds.
  void Destroy(float delay = 0);
  /// Destroys the object now: hooks run, handles read null, memory is freed.
  void DestroyImmediate();
  bool IsBeingDestroyed() const { return destroy_pending_; }
  /// Removes one component at the end of the frame.
  void RemoveComponent(Component* component);
  /// Keeps the object (a root) alive over scene loads.
  void KeepOverLoads();

 private:
  friend class Scene;
  friend class World;
  friend class Transform;

  SceneObject(Scene* scene, std::string name);
  void Attach(Component* component, std::unique_ptr<Component> owned);
  void RefreshActivity(bool parent_active);
  void CollectActivation(bool parent_active, std::vector<Component*>& woken,
                         std::vector<Component*>& slept);
  void SetSceneRecursive(Scene* scene);
  void RunDisable(Component& component);
  void Teardown();  // runs disable and destroy hooks below and including this object
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive, bool first_only) const;
  /// A component leaves the lookups for good: the destroy hooks that follow already miss it.
  void MarkDestroying(Component& component);

  /// One answer of `GetComponent<T>`, found or not, kept until the components change: the same
  /// lookups run every frame, and a cast that fails walks every component's class tree.
  struct Found {
    const void* key;
    void* component;
  };
  template <typename T>
  struct FoundKey {
    static inline const char key = 0;
  };

  // What a frame reads of every object comes first, then its place and children, its names last.
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroy_pending_ = false;
  bool torn_down_ = false;
  mutable std::vector<Found> found_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::string name_;
  std::string tag_ = "Untagged";
};

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  Attach(component, std::move(owned));
  return component;
}

template <typename T>
T* SceneObject::GetComponent() const {
  using Plain = std::remove_const_t<T>;
  const void* key = &FoundKey<Plain>::key;
  for (const Found& found : found_) {
    if (found.key == key) return static_cast<T*>(found.component);
  }
  T* match = nullptr;
  for (const auto& component : components_) {
    if (auto* found = ComponentAs<T>(component.get()); found && !component->destroying_) {
      match = found;
      break;
    }
  }
  found_.push_back({key, const_cast<Plain*>(match)});
  return match;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = ComponentAs<T>(component.get()); match && !component->destroying_)
      found.push_back(match);
  }
  return found;
}

template <typename T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool include_inactive,
                                    bool first_only) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& component : components_) {
    if (auto* match = ComponentAs<T>(component.get()); match && !component->destroying_) {
      out.push_back(match);
      if (first_only) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, include_inactive, first_only);
    if (first_only && !out.empty()) return;
  }
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool include_inactive) const {
  std::vector<T*> found;
  CollectInChildren(found, include_inactive, true);
  return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  CollectInChildren(found, include_inactive, false);
  return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* at = this; at; at = at->parent_) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace Engine
