#pragma once

// Shared by the audio sources only; never included from a header.
#include <AL/al.h>

#include <glm/glm.hpp>

namespace Engine::AlHelpers {

/// The world is left-handed with z forward; the device's space is right-handed with -z forward.
inline glm::vec3 ToDevice(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

inline ALenum FormatOf(int channels) {
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace Engine::AlHelpers
