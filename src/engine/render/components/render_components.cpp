// The content listings of the drawing and animation components, apart from their behaviour so
// that using a component does not require the content reader.
#include "engine/animation/animator.h"
#include "engine/content/schema.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/effects.h"
#include "engine/render/components/lighting.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/components/terrain.h"

namespace Engine {

// Each string is the key under which content gives the value, and the pointer beside it says which
// member receives it. A member can be renamed freely while its string stays, but changing a string
// cuts off content already written with the old one.
void Camera::Describe(Schema<Camera>& schema) {
  schema.Field("field_of_view", &Camera::field_of_view)
      .Field("near_plane", &Camera::near_plane)
      .Field("far_plane", &Camera::far_plane);
}

// Apart from `slot`, `texture` and the optionals there is nothing to fill in: an optional missing
// from the content stays empty, which is how "not overridden" differs from an authored value such
// as false or 0.
void MaterialOverride::Describe(Schema<MaterialOverride>& schema) {
  // `slot` is a plain int starting at 0, so an override that leaves it out applies to the first
  // material.
  schema.Field("slot", &MaterialOverride::slot)
      .Field("colour", &MaterialOverride::colour)
      .Field("texture", &MaterialOverride::texture)
      .Field("blend", &MaterialOverride::blend)
      .Field("cutoff", &MaterialOverride::cutoff)
      .Field("depth_write", &MaterialOverride::depth_write)
      .Field("unlit", &MaterialOverride::unlit)
      .Field("double_sided", &MaterialOverride::double_sided);
}

// Only the authored state is listed. The outline, the materials set at run time and the loaded
// model are protected members without a key here, so they come from calls such as SetOutline and
// SetMaterial and not from content.
void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
  schema.Field("model", &MeshRenderer::model)
      .Field("tint", &MeshRenderer::tint)
      .Field("cast_shadows", &MeshRenderer::cast_shadows)
      .Field("materials", &MeshRenderer::materials)
      .Field("shown", &MeshRenderer::shown);
}

// The skinned renderer declares no authored member of its own, so naming its base is enough. A
// field added to MeshRenderer::Describe needs no second entry here.
void SkinnedMeshRenderer::Describe(Schema<SkinnedMeshRenderer>& schema) {
  schema.Base<MeshRenderer>();
}

// One listing serves every light type, though the render system reads different parts of it:
// direction, shadows and shadow strength for a directional light, `ground_colour` for an ambient
// one, and colour and intensity for both.
void Light::Describe(Schema<Light>& schema) {
  schema.Field("type", &Light::type)
      .Field("colour", &Light::colour)
      .Field("ground_colour", &Light::ground_colour)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadow_strength", &Light::shadow_strength);
}

// `night_tint` has an effect only when `follow_light` is set and an active ambient light exists,
// since the render system scales the sky and fog colours by that light's intensity.
void Atmosphere::Describe(Schema<Atmosphere>& schema) {
  schema.Field("zenith", &Atmosphere::zenith)
      .Field("horizon", &Atmosphere::horizon)
      .Field("below", &Atmosphere::below)
      .Field("fog", &Atmosphere::fog)
      .Field("fog_colour", &Atmosphere::fog_colour)
      .Field("fog_start", &Atmosphere::fog_start)
      .Field("fog_end", &Atmosphere::fog_end)
      .Field("fog_density", &Atmosphere::fog_density)
      .Field("follow_light", &Atmosphere::follow_light)
      .Field("night_tint", &Atmosphere::night_tint);
}

// Terrain::Build reads these values once, when the component is enabled without a grid, so
// changing them later does not reshape ground that is already built. `resolution` counts only
// without a height picture, and `height` only with one.
void Terrain::Describe(Schema<Terrain>& schema) {
  schema.Field("heightmap", &Terrain::heightmap)
      .Field("splatmap", &Terrain::splatmap)
      .Field("size", &Terrain::size)
      .Field("height", &Terrain::height)
      .Field("resolution", &Terrain::resolution)
      .Field("colours", &Terrain::colours);
}

// The level of the water is not a field: it comes from the y position of the object. The values
// listed here are copied to the render world every frame, so changes to them show at once.
void Water::Describe(Schema<Water>& schema) {
  schema.Field("size", &Water::size)
      .Field("colour", &Water::colour)
      .Field("wave_height", &Water::wave_height)
      .Field("wave_speed", &Water::wave_speed);
}

// Fields expose data, while the operations at the end expose methods under a name. Both kinds of
// name belong to the content format and need the same care when renamed.
void ParticleEmitter::Describe(Schema<ParticleEmitter>& schema) {
  schema.Field("rate", &ParticleEmitter::rate)
      .Field("max_particles", &ParticleEmitter::max_particles)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("lifetime_jitter", &ParticleEmitter::lifetime_jitter)
      .Field("velocity", &ParticleEmitter::velocity)
      .Field("spread", &ParticleEmitter::spread)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("emit_radius", &ParticleEmitter::emit_radius)
      .Field("start_size", &ParticleEmitter::start_size)
      .Field("end_size", &ParticleEmitter::end_size)
      .Field("start_colour", &ParticleEmitter::start_colour)
      .Field("end_colour", &ParticleEmitter::end_colour)
      .Field("texture", &ParticleEmitter::texture)
      .Field("blend", &ParticleEmitter::blend)
      .Field("play_on_start", &ParticleEmitter::play_on_start)
      .Operation("Play", &ParticleEmitter::Play)
      .Operation("Stop", &ParticleEmitter::Stop)
      .Operation("Burst", &ParticleEmitter::Burst);
}

void WorldSprite::Describe(Schema<WorldSprite>& schema) {
  schema.Field("texture", &WorldSprite::texture)
      .Field("size", &WorldSprite::size)
      .Field("colour", &WorldSprite::colour)
      .Field("billboard", &WorldSprite::billboard)
      .Field("blend", &WorldSprite::blend);
}

void WorldLabel::Describe(Schema<WorldLabel>& schema) {
  schema.Field("text", &WorldLabel::text)
      .Field("colour", &WorldLabel::colour)
      .Field("size", &WorldLabel::size);
}

// The key "default" is a reserved word in C++, so the member behind it has to be called
// `default_value`. It is the one field in these listings whose key and member differ.
void AnimatorParameter::Describe(Schema<AnimatorParameter>& schema) {
  schema.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("default", &AnimatorParameter::default_value);
}

void AnimatorCondition::Describe(Schema<AnimatorCondition>& schema) {
  schema.Field("parameter", &AnimatorCondition::parameter).Field("when", &AnimatorCondition::when);
}

// States, transitions and conditions have listings but no registered name of their own. They are
// parts nested in a layer or a transition, not components that an object can carry.
void AnimatorState::Describe(Schema<AnimatorState>& schema) {
  schema.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop);
}

void AnimatorTransition::Describe(Schema<AnimatorTransition>& schema) {
  schema.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("duration", &AnimatorTransition::duration)
      .Field("exit_time", &AnimatorTransition::exit_time);
}

void AnimationEventMarker::Describe(Schema<AnimationEventMarker>& schema) {
  schema.Field("clip", &AnimationEventMarker::clip)
      .Field("name", &AnimationEventMarker::name)
      .Field("time", &AnimationEventMarker::time);
}

void AnimatorLayer::Describe(Schema<AnimatorLayer>& schema) {
  schema.Field("name", &AnimatorLayer::name)
      .Field("weight", &AnimatorLayer::weight)
      .Field("mask", &AnimatorLayer::mask)
      .Field("default_state", &AnimatorLayer::default_state)
      .Field("states", &AnimatorLayer::states)
      .Field("transitions", &AnimatorLayer::transitions);
}

// The top of the nested animation data: a controller holds layers, a layer holds states and
// transitions, and a transition holds its conditions. A new level needs its own Describe as well
// as a field in its parent.
void AnimatorController::Describe(Schema<AnimatorController>& schema) {
  schema.Field("parameters", &AnimatorController::parameters)
      .Field("layers", &AnimatorController::layers)
      .Field("events", &AnimatorController::events);
}

// The operation is published as "SetTrigger" but bound to SetTriggerByName, so searching the code
// for the content name alone does not lead to the method that runs.
void Animator::Describe(Schema<Animator>& schema) {
  schema.Field("controller", &Animator::controller)
      .Field("model", &Animator::model)
      .Field("clips", &Animator::clips)
      .Field("speed", &Animator::speed)
      .Operation("SetTrigger", &Animator::SetTriggerByName);
}

void BoneAttachment::Describe(Schema<BoneAttachment>& schema) {
  schema.Field("bone", &BoneAttachment::bone)
      .Field("position", &BoneAttachment::position)
      .Field("rotation", &BoneAttachment::rotation);
}

// Gives each component the type name that content uses for it. A new component needs a line here
// besides its Describe. Value types such as MaterialOverride are left out because they appear only
// inside the fields of a component.
void RegisterRenderTypes() {
  TypeRegistry& types = TypeRegistry::Global();
  types.Register<Camera>("Camera");
  types.Register<MeshRenderer>("MeshRenderer");
  types.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  types.Register<Animator>("Animator");
  types.Register<BoneAttachment>("BoneAttachment");
  types.Register<Light>("Light");
  types.Register<Atmosphere>("Atmosphere");
  types.Register<Terrain>("Terrain");
  types.Register<Water>("Water");
  types.Register<ParticleEmitter>("ParticleEmitter");
  types.Register<WorldSprite>("WorldSprite");
  types.Register<WorldLabel>("WorldLabel");
}

}  // namespace Engine
