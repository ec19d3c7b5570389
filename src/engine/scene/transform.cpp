#include "engine/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {

void Transform::SetLocalPosition(const glm::vec3& position) {
  position_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  rotation_ = glm::normalize(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  scale_ = scale;
  MarkDirty();
}

glm::vec3 Transform::position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::rotation() const {
  glm::quat result = rotation_;
  for (SceneObject* at = owner_->parent(); at; at = at->parent()) {
    result = at->transform().rotation_ * result;
  }
  return result;
}

void Transform::SetPosition(const glm::vec3& position) {
  SceneObject* parent = owner_->parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
  SceneObject* parent = owner_->parent();
  SetLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 direction = target - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  direction = glm::normalize(direction);
  glm::vec3 up_axis = up;
  if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up_axis = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(direction, up_axis));
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position
    // as the last column. The same numbers as the three matrices multiplied.
    glm::mat4 local = glm::mat4_cast(rotation_);
    local[0] *= scale_.x;
    local[1] *= scale_.y;
    local[2] *= scale_.z;
    local[3] = glm::vec4(position_, 1.0f);
    SceneObject* parent = owner_->parent();
    if (parent) {
      const Transform& above = parent->transform();
      above.children_dirty_ = false;
      world_ = above.LocalToWorld() * local;
    } else {
      world_ = local;
    }
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

namespace {

std::uint64_t change_clock = 0;
std::uint64_t relocations = 0;

}  // namespace

unsigned Transform::version() const {
  std::uint64_t latest = changed_;
  for (SceneObject* at = owner_->parent(); at; at = at->parent())
    latest = std::max(latest, at->transform().changed_);
  return static_cast<unsigned>(latest);
}

void Transform::Follow() {
  followed_ = true;
  // A change reaches a clean transform and its clean descendants only: one that followed
  // dirty would miss its ancestors' moves.
  LocalToWorld();
}

std::uint64_t Transform::Relocations() { return relocations; }

void Transform::MarkDirty() {
  changed_ = ++change_clock;
  if (watchers_ != 0) NoteMoved();
  if (followed_) ++relocations;
  if (dirty_) return;
  dirty_ = true;
  MarkChildrenDirty();
}

// A dirty transform's descendants are all dirty already: making one of them clean makes clean
// every ancestor of it first.
void Transform::MarkDescendantsDirty() {
  if (dirty_) return;
  dirty_ = true;
  if (watchers_ != 0) NoteMoved();
  if (followed_) ++relocations;
  MarkChildrenDirty();
}

// Children that stayed dirty since the last visit are not visited again: most frames a moving
// figure's children are read by nobody, and each would be a read of memory of its own.
void Transform::MarkChildrenDirty() {
  if (children_dirty_) return;
  for (const auto& child : owner_->Children()) child->transform_.MarkDescendantsDirty();
  children_dirty_ = true;
}

std::vector<Transform*>& Transform::Moved() {
  static std::vector<Transform*> moved;
  return moved;
}

void Transform::NoteMoved() {
  if (noted_) return;
  noted_ = true;
  Moved().push_back(this);
}

Transform::~Transform() {
  if (noted_) std::erase(Moved(), this);
}

}  // namespace Engine
