/*
 * Carries the state of active scene components into a render world once a frame and draws that
 * world through the main camera. Sync lets mesh renderers write their own instances, then copies
 * lights, air, ground and water, then runs emitters, sprites and labels, and last advances the
 * world; Draw shows the result, so it belongs after Sync. The newest system is the current one,
 * and it hands that place back to its predecessor when destroyed.
 */
#include "engine/render/components/render_system.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/components/camera.h"
#include "engine/render/components/effects.h"
#include "engine/render/components/lighting.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/terrain.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain_grid.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

RenderSystem* current_system = nullptr;

// The first match in the order of T::All() wins and further ones are ignored, so a second active
// sun or sheet of water has no effect.
template <typename T, typename Test>
T* FirstActive(Test&& test) {
  for (T* item : T::All()) {
    if (item->IsActiveAndEnabled() && test(*item)) return item;
  }
  return nullptr;
}

void SyncLights(RenderWorld& world) {
  Light* sun = FirstActive<Light>([](Light& l) { return l.type == LightType::Directional; });
  // Values are written only when a component is found; without one the world keeps those it had.
  if (sun) {
    world.sun.direction = glm::normalize(sun->object().transform().forward());
    world.sun.colour = sun->colour;
    world.sun.intensity = sun->intensity;
    world.sun.shadows = sun->shadows;
    world.sun.shadow_strength = sun->shadow_strength;
  }
  Light* sky = FirstActive<Light>([](Light& l) { return l.type == LightType::Ambient; });
  if (sky) {
    world.ambient.sky = sky->colour;
    world.ambient.ground = sky->ground_colour;
    world.ambient.intensity = sky->intensity;
  }
  Atmosphere* air = FirstActive<Atmosphere>([](Atmosphere&) { return true; });
  if (air) {
    world.sky.zenith = air->zenith;
    world.sky.horizon = air->horizon;
    world.sky.below = air->below;
    world.fog.enabled = air->fog;
    world.fog.colour = air->fog_colour;
    world.fog.start = air->fog_start;
    world.fog.end = air->fog_end;
    world.fog.density = air->fog_density;
    // The colours were copied afresh just above, so the scaling does not build up from frame to
    // frame. At intensity 0.75, `light` is 0.75 and `day` is 0.5, giving 0.75 times a colour
    // halfway between the night tint and white; at 0.5 or less the tint applies in full.
    if (air->follow_light && sky) {
      float light = glm::clamp(sky->intensity, 0.0f, 1.0f);
      float day = glm::clamp((light - 0.5f) * 2.0f, 0.0f, 1.0f);
      glm::vec3 scale = light * glm::mix(air->night_tint, glm::vec3(1), day);
      world.sky.zenith *= scale;
      world.sky.horizon *= scale;
      world.sky.below *= scale;
      world.fog.colour *= scale;
    }
  }
}

void SyncGround(RenderWorld& world) {
  Terrain* terrain = FirstActive<Terrain>([](Terrain& t) { return t.Grid() != nullptr; });
  std::shared_ptr<const TerrainGrid> grid = terrain ? terrain->SharedGrid() : nullptr;
  // Grids are compared by pointer, so the terrain is set again only when another grid object takes
  // over or the ground goes away, not every frame.
  if (world.GetTerrain() != grid) world.SetTerrain(grid);

  Water* water = FirstActive<Water>([](Water&) { return true; });
  world.water.enabled = water != nullptr;
  if (!water) return;
  glm::vec3 centre = water->object().transform().position();
  world.water.height = centre.y;
  // `size` is the full width, so half goes to each side: 100 by 100 around (10, 20) spans (-40,
  // -30) to (60, 70).
  world.water.min = glm::vec2(centre.x, centre.z) - water->size * 0.5f;
  world.water.max = glm::vec2(centre.x, centre.z) + water->size * 0.5f;
  world.water.colour = water->colour;
  world.water.wave_height = water->wave_height;
  world.water.wave_speed = water->wave_speed;
}

}  // namespace

RenderSystem::RenderSystem(RenderAssets& assets, Renderer* renderer)
    : assets_(assets), renderer_(renderer), previous_(current_system) {
  // The pointer changes before the event is raised, so listeners that call Current() already get
  // the new system.
  current_system = this;
  CurrentChanged().Raise();
}

RenderSystem::~RenderSystem() {
  if (current_system != this) return;
  current_system = previous_;
  CurrentChanged().Raise();
}

RenderSystem* RenderSystem::Current() { return current_system; }

Event<>& RenderSystem::CurrentChanged() {
  static Event<> changed;
  return changed;
}

void RenderSystem::Sync(float frame_time) {
  for (MeshRenderer* renderer : MeshRenderer::All()) {
    if (renderer->IsActiveAndEnabled()) renderer->Sync(world_);
  }
  SyncLights(world_);
  SyncGround(world_);
  for (ParticleEmitter* emitter : ParticleEmitter::All()) {
    if (emitter->IsActiveAndEnabled()) emitter->Sync();
  }
  for (WorldSprite* sprite : WorldSprite::All()) {
    if (sprite->IsActiveAndEnabled()) sprite->Sync();
  }
  for (WorldLabel* label : WorldLabel::All()) {
    if (label->IsActiveAndEnabled()) label->Sync();
  }
  float density = renderer_ ? renderer_->Quality().particle_density : 1.0f;
  world_.Update(frame_time, density);
}

void RenderSystem::Draw() {
  if (!renderer_) return;
  Camera* camera = Camera::main();
  if (!camera) {
    // Without a camera the screen is cleared to opaque black, so no earlier picture stays visible.
    renderer_->Clear(screen_size_, {0, 0, 0, 1});
    return;
  }
  renderer_->Render(world_, camera->View(), screen_size_);
}

std::optional<glm::vec2> RenderSystem::ProjectForInterface(const glm::vec3& world) const {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  glm::vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= camera->near_plane) return std::nullopt;
  // Turns y over, since the camera counts from the top: on a screen 720 high, 100 becomes 620.
  return glm::vec2(screen.x, static_cast<float>(screen_size_.y) - screen.y);
}

}  // namespace Engine
