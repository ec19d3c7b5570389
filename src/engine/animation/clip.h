#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <vector>

#include "engine/animation/skeleton.h"

namespace Engine {

/// Keyframes of one property of one joint.
struct AnimationChannel {
  enum class Path { Translation, Rotation, Scale };

  int joint = 0;
  Path path = Path::Translation;
  bool step = false;
  std::vector<float> times;
  /// xyz for translation and scale, a quaternion as xyzw for rotation.
  std::vector<glm::vec4> values;
};

/// A named motion of a skeleton, sampled on the CPU.
struct AnimationClip {
  std::string name;
  float length = 0;
  std::vector<AnimationChannel> channels;

  /// Writes the joints this clip moves; the others keep what the pose held.
  void Sample(float time, SkeletonPose& pose) const;
};

/// The same motion for another skeleton with bones of the same names; channels of bones the
/// other skeleton lacks are dropped.
AnimationClip RetargetClip(const AnimationClip& clip, const Skeleton& from, const Skeleton& to);

}  // namespace Engine
