#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;

enum class LightType { Directional = 0, Ambient = 1 };

/// The sun, shining along its object's forward axis, or the light of the sky all round. The
/// first active one of each type lights the world.
class Light : public Component, public Registered<Light> {
 public:
  LightType type = LightType::Directional;
  /// The sun's colour, or for ambient light the colour from above.
  glm::vec3 colour{1.0f, 0.94f, 0.82f};
  /// Ambient light only: the colour bounced up from the ground.
  glm::vec3 ground_colour{0.36f, 0.30f, 0.24f};
  float intensity = 0.8f;
  bool shadows = true;
  float shadow_strength = 0.75f;

  static void Describe(Schema<Light>& schema);
};

/// The sky's colours and the haze that fades distant things into the horizon.
class Atmosphere : public Component, public Registered<Atmosphere> {
 public:
  glm::vec3 zenith{0.30f, 0.50f, 0.78f};
  glm::vec3 horizon{0.80f, 0.76f, 0.68f};
  glm::vec3 below{0.55f, 0.48f, 0.40f};
  bool fog = true;
  glm::vec3 fog_colour{0.80f, 0.76f, 0.68f};
  float fog_start = 60;
  float fog_end = 320;
  float fog_density = 0.85f;
  /// Dims the sky and haze with the ambient light, turning them towards `night_tint` as it falls
  /// to half, so that a scene whose light fades at night gets a night sky.
  bool follow_light = false;
  glm::vec3 night_tint{0.45f, 0.55f, 0.9f};

  static void Describe(Schema<Atmosphere>& schema);
};

}  // namespace Engine
