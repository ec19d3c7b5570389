#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

#include "engine/content/references.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;

/// Smoke, dust, sparks or fire rising from its object. Velocity is along the object's axes.
class ParticleEmitter : public Component, public Registered<ParticleEmitter> {
 public:
  float rate = 12;
  int max_particles = 200;
  float lifetime = 1.5f;
  float lifetime_jitter = 0.3f;
  glm::vec3 velocity{0, 1, 0};
  float spread = 0.3f;
  glm::vec3 gravity{0};
  float emit_radius = 0.1f;
  float start_size = 0.3f;
  float end_size = 0.6f;
  glm::vec4 start_colour{1, 0.7f, 0.3f, 1};
  glm::vec4 end_colour{0.5f, 0.2f, 0.1f, 0};
  TextureRef texture;
  BlendMode blend = BlendMode::Additive;
  bool play_on_start = true;

  static void Describe(Schema<ParticleEmitter>& schema);

  void Play();
  void Stop();
  void Burst(int count);
  bool IsEmitting() const { return emitting_; }
  /// The particles alive now; none while no render system runs.
  std::size_t ParticleCount() const;

  void Sync();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleSystem* Instance() const;
  RenderHandle handle_;
  RenderWorld* world_ = nullptr;
  bool emitting_ = false;
  bool started_ = false;
  int pending_burst_ = 0;
};

/// A picture standing at its object: a marker, a flag, an icon over a head.
class WorldSprite : public Component, public Registered<WorldSprite> {
 public:
  TextureRef texture;
  glm::vec2 size{1, 1};
  glm::vec4 colour{1, 1, 1, 1};
  bool billboard = true;
  BlendMode blend = BlendMode::Transparent;

  static void Describe(Schema<WorldSprite>& schema);

  void Sync();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderHandle handle_;
  RenderWorld* world_ = nullptr;
};

/// A text at its object, drawn by the interface where the world's labels project to.
class WorldLabel : public Component, public Registered<WorldLabel> {
 public:
  std::string text;
  glm::vec4 colour{1, 1, 1, 1};
  float size = 1;

  static void Describe(Schema<WorldLabel>& schema);

  void Sync();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderHandle handle_;
  RenderWorld* world_ = nullptr;
};

}  // namespace Engine
