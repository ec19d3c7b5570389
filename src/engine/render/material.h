#pragma once

#include <glm/vec4.hpp>

#include <memory>

namespace Engine {

class Texture;

/// How a surface meets what is behind it. The values count up by one, as stored in content.
enum class BlendMode { Opaque = 0, Cutout = 1, Transparent = 2, Additive = 3 };

/// The look of a surface: colour times texture times tint, lit by the sun and the sky.
struct Material {
  glm::vec4 colour{1, 1, 1, 1};
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Opaque;
  /// Below this alpha a cutout surface leaves a hole.
  float cutoff = 0.5f;
  bool depth_write = true;
  bool double_sided = false;
  /// Unlit surfaces show their colour as it is: flames, markers.
  bool unlit = false;
};

}  // namespace Engine
