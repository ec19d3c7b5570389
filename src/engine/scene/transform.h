#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent. The world is
/// left-handed: y up, z forward, x right.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const glm::vec3& localPosition() const { return position_; }
  const glm::quat& localRotation() const { return rotation_; }
  const glm::vec3& localScale() const { return scale_; }
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);

  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  /// Turns so that forward points at the target, keeping the given up as well as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const { return rotation() * direction; }

  /// Changes with every change of this transform or an ancestor's, so that caches can tell it
  /// moved.
  unsigned version() const;

  /// Marks this transform as followed by a cache of places, and cleans it: from now on every
  /// change that moves it, its own or an ancestor's, counts in `Relocations()`.
  void Follow();
  /// Counts the moves of followed transforms, so that a cache built from their places can tell
  /// that one of them moved since.
  static std::uint64_t Relocations();

 private:
  friend class SceneObject;
  friend class PhysicsWorld;
  void MarkDirty();
  void MarkDescendantsDirty();
  void MarkChildrenDirty();
  /// Puts a watched transform on the list of those that moved, once until the list is read.
  void NoteMoved();
  /// The watched transforms that moved, or whose object changed layer, since their watcher last
  /// read the list; each leaves it when it is destroyed.
  static std::vector<Transform*>& Moved();

  SceneObject* owner_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  /// Every child is known to be dirty, so a change here need not visit them. A child that is
  /// cleaned clears it; a child joins dirty, made new or marked as it moves under this one.
  mutable bool children_dirty_ = false;
  /// When this transform itself last changed, on a clock shared by all transforms; its version is
  /// the latest of these along the line of its ancestors.
  std::uint64_t changed_ = 0;
  /// How many colliders on this object follow it in a physics world. A change of this transform
  /// or an ancestor's reaches a clean transform and its clean descendants (a dirty one's are all
  /// dirty), and every watched one is clean once its colliders are placed: so each change that
  /// moves a watched transform notes it, and the physics world reads only those.
  std::uint32_t watchers_ = 0;
  bool noted_ = false;
  bool followed_ = false;
};

}  // namespace Engine
