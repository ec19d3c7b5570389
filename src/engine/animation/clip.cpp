/*
 * Evaluates keyframe channels into a pose and carries clips over to other skeletons. Each channel
 * yields one value for a time, blended from the keys around it, and overwrites one property of one
 * joint in the caller's pose. That pose must therefore be filled beforehand. Retargeting changes
 * joint indices alone, matching bones by name.
 */
#include "engine/animation/clip.h"

#include <algorithm>

namespace Engine {
namespace {

// The glm constructor takes w first, while keys store it last.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

glm::vec4 SampleChannel(const AnimationChannel& channel, float time) {
  const std::vector<float>& times = channel.times;
  if (times.size() == 1 || time <= times.front()) return channel.values.front();
  if (time >= times.back()) return channel.values.back();
  // This finds the first key strictly later than the time. The early returns above ensure a key on
  // both sides: with times 0, 1, 3, a time of 1.5 gives next 2, previous 1 and t 0.25.
  std::size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
  std::size_t previous = next - 1;
  if (channel.step) return channel.values[previous];
  float span = times[next] - times[previous];
  float t = span > 0 ? (time - times[previous]) / span : 0;
  const glm::vec4& a = channel.values[previous];
  const glm::vec4& b = channel.values[next];
  if (channel.path != AnimationChannel::Path::Rotation) return glm::mix(a, b, t);
  glm::quat q = glm::slerp(AsQuat(a), AsQuat(b), t);
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

void AnimationClip::Sample(float time, SkeletonPose& pose) const {
  for (const AnimationChannel& channel : channels) {
    if (channel.times.empty() || channel.joint < 0 ||
        channel.joint >= static_cast<int>(pose.size())) {
      continue;
    }
    glm::vec4 value = SampleChannel(channel, time);
    JointTransform& joint = pose[channel.joint];
    switch (channel.path) {
      case AnimationChannel::Path::Translation: joint.translation = glm::vec3(value); break;
      case AnimationChannel::Path::Rotation: joint.rotation = glm::normalize(AsQuat(value)); break;
      case AnimationChannel::Path::Scale: joint.scale = glm::vec3(value); break;
    }
  }
}

AnimationClip RetargetClip(const AnimationClip& clip, const Skeleton& from, const Skeleton& to) {
  AnimationClip out;
  out.name = clip.name;
  out.length = clip.length;
  for (const AnimationChannel& channel : clip.channels) {
    if (channel.joint < 0 || channel.joint >= static_cast<int>(from.joints.size())) continue;
    int joint = to.Find(from.joints[channel.joint].name);
    if (joint < 0) continue;
    // Keys are copied unscaled, so translations keep the source skeleton's distances.
    out.channels.push_back(channel);
    out.channels.back().joint = joint;
  }
  return out;
}

}  // namespace Engine
