#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A joint's place relative to its parent.
struct JointTransform {
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};

  glm::mat4 Matrix() const;
  static JointTransform Blend(const JointTransform& a, const JointTransform& b, float t);
};

/// One pose of a skeleton: a local transform per joint, in joint order.
using SkeletonPose = std::vector<JointTransform>;

/// The bones of a skinned model, parents before children.
struct Skeleton {
  struct Joint {
    std::string name;
    int parent = -1;
    glm::mat4 inverse_bind{1};
    JointTransform rest;
  };

  std::vector<Joint> joints;
  /// Where the root joints sit in the model.
  glm::mat4 root_transform{1};

  /// The joint of that name, or -1.
  int Find(std::string_view name) const;
  SkeletonPose RestPose() const;
  /// Each joint's transform in model space.
  void ModelMatrices(std::span<const JointTransform> pose, std::vector<glm::mat4>& out) const;
  /// The skinning matrices that move bind-pose vertices into the pose.
  void Palette(std::span<const glm::mat4> model_matrices, std::vector<glm::mat4>& out) const;
};

}  // namespace Engine
