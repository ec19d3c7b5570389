/*
 * Mirrors emitters, sprites and labels from scene objects into the render world. Enabling a
 * component adds an entry there and keeps its handle, Sync copies the component's present state
 * into that entry, and disabling removes it. The stored world pointer may outlive the world it
 * names, so later uses go through Live first. A component enabled while no render system runs gets
 * no entry until it is enabled again.
 */
#include "engine/render/components/effects.h"

#include "engine/render/components/render_system.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// Compares addresses only and does not read through `world`, so a pointer left over from an
// earlier render system gives null.
RenderWorld* Live(RenderWorld* world) {
  RenderSystem* system = RenderSystem::Current();
  return system && &system->World() == world ? world : nullptr;
}

}  // namespace

void ParticleEmitter::OnEnable() {
  RenderSystem* system = RenderSystem::Current();
  // `play_on_start` counts at the first enable only. Later ones keep what Play or Stop last chose,
  // even across a disable.
  if (!started_) {
    emitting_ = play_on_start;
    started_ = true;
  }
  if (!system) return;
  world_ = &system->World();
  ParticleSystem particles;
  ParticleSettings& s = particles.settings;
  s.rate = rate;
  s.max_particles = max_particles;
  s.lifetime = lifetime;
  s.lifetime_jitter = lifetime_jitter;
  s.velocity = velocity;
  s.spread = spread;
  s.gravity = gravity;
  s.emit_radius = emit_radius;
  s.start_size = start_size;
  s.end_size = end_size;
  s.start_colour = start_colour;
  s.end_colour = end_colour;
  // The texture is looked up here and not in Sync, so a change to it shows after the next enable.
  // The same holds for the other settings Sync leaves alone, such as rate and colours.
  if (texture) s.texture = system->Assets().GetTexture(texture.path);
  s.blend = blend;
  particles.position = object().transform().position();
  particles.emitting = emitting_;
  handle_ = world_->AddEmitter(std::move(particles));
}

void ParticleEmitter::OnDisable() {
  if (RenderWorld* world = Live(world_)) world->RemoveEmitter(handle_);
  // Cleared together with the world, so that a later Sync finds no entry and returns.
  handle_ = {};
  world_ = nullptr;
}

ParticleSystem* ParticleEmitter::Instance() const {
  RenderWorld* world = Live(world_);
  return world ? world->Emitter(handle_) : nullptr;
}

void ParticleEmitter::Play() { emitting_ = true; }
void ParticleEmitter::Stop() { emitting_ = false; }
// Requests add up until Sync passes them on: Burst(5) and then Burst(3) release 8 together. A
// negative count adds nothing.
void ParticleEmitter::Burst(int count) { pending_burst_ += std::max(count, 0); }

std::size_t ParticleEmitter::ParticleCount() const {
  ParticleSystem* particles = Instance();
  return particles ? particles->particles.size() : 0;
}

void ParticleEmitter::Sync() {
  ParticleSystem* particles = Instance();
  // Returning here leaves a pending burst in place for when there is an emitter again.
  if (!particles) return;
  const Transform& transform = object().transform();
  particles->position = transform.position();
  // Turns the velocity from the object's axes to the world's. Gravity is not turned, so it pulls
  // the same way however the object is tilted.
  particles->settings.velocity = transform.rotation() * velocity;
  particles->emitting = emitting_;
  if (pending_burst_ > 0) {
    particles->Burst(pending_burst_);
    pending_burst_ = 0;
  }
}

void WorldSprite::OnEnable() {
  RenderSystem* system = RenderSystem::Current();
  if (!system) return;
  world_ = &system->World();
  // Only texture and position are set here; size, colour, billboard and blend arrive with the
  // first Sync.
  SpriteInstance sprite;
  if (texture) sprite.texture = system->Assets().GetTexture(texture.path);
  sprite.position = object().transform().position();
  handle_ = world_->AddSprite(std::move(sprite));
}

void WorldSprite::OnDisable() {
  if (RenderWorld* world = Live(world_)) world->RemoveSprite(handle_);
  handle_ = {};
  world_ = nullptr;
}

void WorldSprite::Sync() {
  RenderWorld* world = Live(world_);
  // The entry is looked up by handle at each Sync, and no pointer to it is kept between calls.
  SpriteInstance* sprite = world ? world->Sprite(handle_) : nullptr;
  if (!sprite) return;
  sprite->position = object().transform().position();
  sprite->size = size;
  sprite->colour = colour;
  sprite->billboard = billboard;
  sprite->blend = blend;
}

void WorldLabel::OnEnable() {
  RenderSystem* system = RenderSystem::Current();
  if (!system) return;
  world_ = &system->World();
  handle_ = world_->AddLabel({text, object().transform().position(), colour, size, true});
}

void WorldLabel::OnDisable() {
  if (RenderWorld* world = Live(world_)) world->RemoveLabel(handle_);
  handle_ = {};
  world_ = nullptr;
}

void WorldLabel::Sync() {
  RenderWorld* world = Live(world_);
  LabelInstance* label = world ? world->Label(handle_) : nullptr;
  if (!label) return;
  label->text = text;
  label->position = object().transform().position();
  label->colour = colour;
  label->size = size;
}

}  // namespace Engine
