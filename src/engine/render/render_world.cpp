/*
 * Simulates particles on the processor and projects world labels to screen points. Update steps
 * each emitter, hidden ones included: Simulate ages, moves and drops its particles, then turns
 * elapsed time into new ones. Burst and Simulate both create them through Spawn, so one cap holds
 * for both.
 */
#include "engine/render/render_world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

namespace Engine {
namespace {

/// A cheap spread of numbers for the look of particles; no game rule depends on it.
float NextUnit(std::uint32_t& state) {
  // A state of zero would stay zero, so seeds must be nonzero.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // 24 bits fit a float exactly, which keeps the result below 1.
  return (state & 0xffffff) / static_cast<float>(0x1000000);
}

float NextSigned(std::uint32_t& state) { return NextUnit(state) * 2 - 1; }

}  // namespace

void ParticleSystem::Burst(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles.size()) >= settings.max_particles) return;
  Particle particle;
  glm::vec3 offset{NextSigned(seed_), NextSigned(seed_), NextSigned(seed_)};
  particle.position = position + offset * settings.emit_radius;
  float speed = glm::length(settings.velocity);
  glm::vec3 jitter{NextSigned(seed_), NextSigned(seed_), NextSigned(seed_)};
  // The floor of 1 lets an emitter with no velocity still scatter its particles.
  particle.velocity = settings.velocity + jitter * settings.spread * std::max(speed, 1.0f);
  particle.age = 0;
  // The defaults, 1.5 and 0.3, give 1.05 to 1.95 seconds; the floor keeps the renderer's age /
  // lifetime from dividing by zero.
  particle.lifetime =
      std::max(0.05f, settings.lifetime * (1 + NextSigned(seed_) * settings.lifetime_jitter));
  particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds, float density) {
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity += settings.gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting) {
    carry_ = 0;
    return;
  }
  // Fractions carry over: rate 12 at 60 frames a second adds 0.2 a frame.
  carry_ += settings.rate * density * seconds;
  // A long stall must not release a flood at once.
  carry_ = std::min(carry_, static_cast<float>(settings.max_particles));
  // Drains even when Spawn refuses at the cap, so no backlog builds up.
  while (carry_ >= 1) {
    carry_ -= 1;
    Spawn();
  }
}

void RenderWorld::Update(float seconds, float particle_density) {
  time_ += seconds;
  emitters_.ForEach([&](ParticleSystem& emitter) { emitter.Simulate(seconds, particle_density); });
}

std::vector<ProjectedLabel> RenderWorld::ProjectLabels(const CameraView& camera,
                                                       float max_distance) const {
  std::vector<ProjectedLabel> out;
  labels_.ForEach([&](const LabelInstance& label) {
    if (!label.visible) return;
    glm::vec3 screen = camera.WorldToScreen(label.position);
    if (screen.z <= camera.near_plane || screen.z > max_distance) return;
    if (screen.x < 0 || screen.y < 0 || screen.x > camera.viewport.x ||
        screen.y > camera.viewport.y) {
      return;
    }
    // Points into the label's slot: adding a label may move the slots and leave this dangling.
    out.push_back({&label, glm::vec2(screen), screen.z});
  });
  std::stable_sort(out.begin(), out.end(), [](const ProjectedLabel& a, const ProjectedLabel& b) {
    return a.distance > b.distance;
  });
  return out;
}

}  // namespace Engine
