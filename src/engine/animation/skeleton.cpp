/*
 * Builds matrices from joint transforms in two stages: local poses are chained through their
 * parents into model space, then combined with the inverse bind matrices into the skinning
 * palette.
 */
#include "engine/animation/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

glm::mat4 JointTransform::Matrix() const {
  // Scaling the rotation's columns equals translation * rotation * scale, so scale acts first,
  // along the joint's own axes.
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(translation, 1);
  return m;
}

JointTransform JointTransform::Blend(const JointTransform& a, const JointTransform& b, float t) {
  JointTransform out;
  out.translation = glm::mix(a.translation, b.translation, t);
  out.rotation = glm::slerp(a.rotation, b.rotation, t);
  out.scale = glm::mix(a.scale, b.scale, t);
  return out;
}

int Skeleton::Find(std::string_view name) const {
  // With duplicate names, the lowest index wins.
  for (std::size_t i = 0; i < joints.size(); ++i) {
    if (joints[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

SkeletonPose Skeleton::RestPose() const {
  SkeletonPose pose;
  pose.reserve(joints.size());
  for (const Joint& joint : joints) pose.push_back(joint.rest);
  return pose;
}

void Skeleton::ModelMatrices(std::span<const JointTransform> pose,
                             std::vector<glm::mat4>& out) const {
  out.resize(joints.size());
  for (std::size_t i = 0; i < joints.size(); ++i) {
    // Joints beyond the end of a short pose take their rest transform.
    glm::mat4 local = i < pose.size() ? pose[i].Matrix() : joints[i].rest.Matrix();
    int parent = joints[i].parent;
    // The parent's entry must already be written in this pass, hence parents before children in
    // joint order.
    out[i] = (parent >= 0 ? out[parent] : root_transform) * local;
  }
}

void Skeleton::Palette(std::span<const glm::mat4> model_matrices,
                       std::vector<glm::mat4>& out) const {
  out.resize(joints.size());
  for (std::size_t i = 0; i < joints.size() && i < model_matrices.size(); ++i) {
    out[i] = model_matrices[i] * joints[i].inverse_bind;
  }
}

}  // namespace Engine
