#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"

namespace Engine {

struct Model;
class TerrainGrid;
class Texture;
struct CameraView;

/// Names one thing in a render world; reads as gone once that thing is removed.
struct RenderHandle {
  std::uint32_t index = ~0u;
  std::uint32_t generation = 0;

  bool Valid() const { return index != ~0u; }
  friend bool operator==(const RenderHandle&, const RenderHandle&) = default;
};

/// A model placed in the world.
struct MeshInstance {
  std::shared_ptr<const Model> model;
  glm::mat4 transform{1};
  glm::vec4 tint{1, 1, 1, 1};
  /// One entry per material of the model; a null entry keeps the model's own.
  std::vector<std::shared_ptr<const Material>> material_overrides;
  /// Drawn around the silhouette where alpha is above zero: selection.
  glm::vec4 outline{0};
  bool visible = true;
  /// One entry per part of the model; empty draws the parts the model shows by default.
  std::vector<bool> parts_shown;
  bool cast_shadows = true;
  /// Skinning matrices, one per joint of the model's skeleton; empty draws the bind pose.
  std::vector<glm::mat4> palette;
};

/// The sun: a directional light that casts the one shadow.
struct SunLight {
  /// The direction the light travels, from the sun to the ground.
  glm::vec3 direction{-0.4f, -0.8f, 0.45f};
  glm::vec3 colour{1.0f, 0.94f, 0.82f};
  float intensity = 0.8f;
  bool shadows = true;
  float shadow_strength = 0.75f;
};

/// Light from the sky above and bounced from the ground below.
struct AmbientLight {
  glm::vec3 sky{0.45f, 0.52f, 0.62f};
  glm::vec3 ground{0.36f, 0.30f, 0.24f};
  float intensity = 0.7f;
};

/// Distance haze that fades the world into the horizon colour.
struct Fog {
  bool enabled = true;
  glm::vec3 colour{0.80f, 0.76f, 0.68f};
  float start = 60;
  float end = 320;
  /// How much of the colour the farthest things lose.
  float density = 0.85f;
};

struct Sky {
  glm::vec3 zenith{0.30f, 0.50f, 0.78f};
  glm::vec3 horizon{0.80f, 0.76f, 0.68f};
  glm::vec3 below{0.55f, 0.48f, 0.40f};
  float sun_size = 0.9995f;
};

/// A flat sheet of water at one height, over a rectangle of the world.
struct WaterSurface {
  bool enabled = false;
  float height = 0;
  glm::vec2 min{-100, -100};
  glm::vec2 max{100, 100};
  glm::vec4 colour{0.16f, 0.42f, 0.48f, 0.78f};
  float wave_height = 0.05f;
  float wave_speed = 1;
};

/// A picture standing in the world: a marker, a flag, an icon over a head.
struct SpriteInstance {
  std::shared_ptr<Texture> texture;
  glm::vec3 position{0};
  glm::vec2 size{1, 1};
  glm::vec4 colour{1, 1, 1, 1};
  glm::vec4 uv{0, 0, 1, 1};
  BlendMode blend = BlendMode::Transparent;
  /// Turns to face the camera; otherwise it lies flat on the ground.
  bool billboard = true;
  bool visible = true;
};

/// A text anchored in the world; drawn by whoever draws text, at the place this projects to.
struct LabelInstance {
  std::string text;
  glm::vec3 position{0};
  glm::vec4 colour{1, 1, 1, 1};
  float size = 1;
  bool visible = true;
};

struct ProjectedLabel {
  const LabelInstance* label;
  glm::vec2 screen;
  float distance;
};

/// How a particle effect looks and moves.
struct ParticleSettings {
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
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Additive;
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float age;
  float lifetime;
};

/// A source of particles: smoke, dust, sparks, fire.
struct ParticleSystem {
  ParticleSettings settings;
  glm::vec3 position{0};
  bool emitting = true;
  bool visible = true;
  std::vector<Particle> particles;

  /// Emits some at once, whatever the rate.
  void Burst(int count);

 private:
  friend class RenderWorld;
  void Simulate(float seconds, float density);
  void Spawn();
  float carry_ = 0;
  std::uint32_t seed_ = 0x9e3779b9u;
};

/// Slots that keep their place while others come and go; a handle checks its generation.
template <typename T>
class RenderSlots {
 public:
  RenderHandle Add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.used = true;
    return {index, slot.generation};
  }
  void Remove(RenderHandle handle) {
    if (!Get(handle)) return;
    Slot& slot = slots_[handle.index];
    slot.value = T{};
    slot.used = false;
    ++slot.generation;
    free_.push_back(handle.index);
  }
  T* Get(RenderHandle handle) {
    if (handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    return slot.used && slot.generation == handle.generation ? &slot.value : nullptr;
  }
  const T* Get(RenderHandle handle) const { return const_cast<RenderSlots*>(this)->Get(handle); }
  template <typename F>
  void ForEach(F&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.used) visit(slot.value);
    }
  }
  template <typename F>
  void ForEach(F&& visit) {
    for (Slot& slot : slots_) {
      if (slot.used) visit(slot.value);
    }
  }
  std::size_t Count() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 0;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

/// Everything there is to draw, independent of the scene model: meshes, ground, water, light,
/// sky, sprites, labels and particles. The renderer reads it; nothing here touches the GPU.
class RenderWorld {
 public:
  RenderHandle AddMesh(MeshInstance instance) { return meshes_.Add(std::move(instance)); }
  void RemoveMesh(RenderHandle handle) { meshes_.Remove(handle); }
  MeshInstance* Mesh(RenderHandle handle) { return meshes_.Get(handle); }

  RenderHandle AddSprite(SpriteInstance sprite) { return sprites_.Add(std::move(sprite)); }
  void RemoveSprite(RenderHandle handle) { sprites_.Remove(handle); }
  SpriteInstance* Sprite(RenderHandle handle) { return sprites_.Get(handle); }

  RenderHandle AddLabel(LabelInstance label) { return labels_.Add(std::move(label)); }
  void RemoveLabel(RenderHandle handle) { labels_.Remove(handle); }
  LabelInstance* Label(RenderHandle handle) { return labels_.Get(handle); }

  RenderHandle AddEmitter(ParticleSystem emitter) { return emitters_.Add(std::move(emitter)); }
  void RemoveEmitter(RenderHandle handle) { emitters_.Remove(handle); }
  ParticleSystem* Emitter(RenderHandle handle) { return emitters_.Get(handle); }

  void SetTerrain(std::shared_ptr<const TerrainGrid> terrain) { terrain_ = std::move(terrain); }
  const std::shared_ptr<const TerrainGrid>& GetTerrain() const { return terrain_; }

  /// Moves particles and water; `particle_density` comes from the quality preset.
  void Update(float seconds, float particle_density = 1);
  float Time() const { return time_; }

  /// The labels in front of the camera, farthest first, with their screen points.
  std::vector<ProjectedLabel> ProjectLabels(const CameraView& camera, float max_distance) const;

  const RenderSlots<MeshInstance>& Meshes() const { return meshes_; }
  const RenderSlots<SpriteInstance>& Sprites() const { return sprites_; }
  const RenderSlots<ParticleSystem>& Emitters() const { return emitters_; }

  SunLight sun;
  AmbientLight ambient;
  Fog fog;
  Sky sky;
  WaterSurface water;
  Material terrain_material;
  /// Hills throw shadows too; off by default, since it costs a second drawing of the ground.
  bool terrain_casts_shadows = false;

 private:
  RenderSlots<MeshInstance> meshes_;
  RenderSlots<SpriteInstance> sprites_;
  RenderSlots<LabelInstance> labels_;
  RenderSlots<ParticleSystem> emitters_;
  std::shared_ptr<const TerrainGrid> terrain_;
  float time_ = 0;
};

}  // namespace Engine
