/*
 * Shows a model at a scene object by keeping one mesh instance in the render world. Load fetches
 * the model and prepares its material slots, OnEnable builds the instance from them, and Sync
 * moves it when the transform has changed. Setters store their value in the component first and
 * then update the instance if there is one, so a change made while disabled shows at the next
 * enable. A slot's material comes from the one set at run time, else the authored override, else
 * the model itself. The skinned kind also passes on its animator's palette.
 */
#include "engine/render/components/mesh_renderer.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/components/render_system.h"
#include "engine/render/model.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

/// The render world of the running render system, if it is still the one given.
RenderWorld* Live(RenderWorld* world) {
  // The stored pointer is only compared, so it may name a world that is already gone.
  RenderSystem* system = RenderSystem::Current();
  return system && &system->World() == world ? world : nullptr;
}

// Works on its own copy, so the model's material, which other renderers may share, stays as it is.
// Fields the override leaves unset keep the model's value.
Material Overridden(Material material, const MaterialOverride& change, RenderAssets& assets) {
  if (change.colour) material.colour = *change.colour;
  if (change.texture) material.texture = assets.GetTexture(change.texture.path);
  if (change.blend) material.blend = *change.blend;
  if (change.cutoff) material.cutoff = *change.cutoff;
  if (change.depth_write) material.depth_write = *change.depth_write;
  if (change.unlit) material.unlit = *change.unlit;
  if (change.double_sided) material.double_sided = *change.double_sided;
  return material;
}

}  // namespace

void MeshRenderer::Load() {
  RenderSystem* system = RenderSystem::Current();
  if (!system || !model) return;
  // Noted before the outcome is known: Sync compares against it, so a model that fails to load is
  // not tried again each frame.
  tried_path_ = model.path;
  loaded_ = system->Assets().GetModel(model.path);
  authored_materials_.clear();
  runtime_materials_.clear();
  if (!loaded_) return;
  // Both lists get one entry per slot of the model, and a null entry means nothing is set for that
  // slot.
  authored_materials_.resize(loaded_->materials.size());
  runtime_materials_.resize(loaded_->materials.size());
  for (const MaterialOverride& change : materials) {
    // Overrides for slots the model does not have are passed over. With two materials, slots 0 and
    // 1 count and slot 2 is ignored.
    if (change.slot < 0 || change.slot >= MaterialCount()) continue;
    authored_materials_[change.slot] = std::make_shared<const Material>(
        Overridden(loaded_->materials[change.slot], change, system->Assets()));
  }
}

int MeshRenderer::MaterialCount() const {
  return loaded_ ? static_cast<int>(loaded_->materials.size()) : 0;
}

MeshInstance* MeshRenderer::Instance() {
  RenderWorld* world = Live(world_);
  return world ? world->Mesh(handle_) : nullptr;
}

void MeshRenderer::OnEnable() {
  RenderSystem* system = RenderSystem::Current();
  if (!system) return;
  // A model already loaded is kept through a disable. Loading it again would clear the materials
  // set at run time.
  if (!loaded_) Load();
  if (!loaded_) return;
  world_ = &system->World();
  MeshInstance instance;
  instance.model = loaded_;
  instance.transform = object().transform().LocalToWorld();
  instance.tint = tint;
  instance.outline = outline_;
  instance.cast_shadows = cast_shadows;
  instance.parts_shown = PartsShown();
  // Materials set at run time outlive a disable, as the authored ones do.
  instance.material_overrides = authored_materials_;
  for (std::size_t slot = 0; slot < runtime_materials_.size(); ++slot) {
    // Laid over the authored list, so a slot set at run time wins and the others keep their
    // authored override.
    if (runtime_materials_[slot]) instance.material_overrides[slot] = runtime_materials_[slot];
  }
  handle_ = world_->AddMesh(std::move(instance));
  // The instance has just taken this transform, so the next Sync has nothing to copy unless the
  // object moves.
  synced_version_ = object().transform().version();
}

void MeshRenderer::OnDisable() {
  if (RenderWorld* world = Live(world_)) world->RemoveMesh(handle_);
  handle_ = {};
  world_ = nullptr;
}

// Harmless after an earlier disable: the world pointer is null by then and nothing is removed
// twice.
void MeshRenderer::OnDestroy() { OnDisable(); }

void MeshRenderer::SetModel(const std::string& path) {
  model.path = path;
  // Dropping the model makes OnEnable load the new one, which also discards the run-time
  // materials, as their slots belonged to the old model. While inactive, the load waits for the
  // next enable.
  loaded_.reset();
  if (!IsActiveAndEnabled()) return;
  OnDisable();
  OnEnable();
}

void MeshRenderer::ShowNodes(std::vector<std::string> nodes) {
  shown = std::move(nodes);
  if (MeshInstance* instance = Instance()) instance->parts_shown = PartsShown();
}

// One flag per model part, in the order of the parts. Showing "Body" of a model with parts "Body"
// and "Hat" gives {true, false}; with no names chosen the list stays empty.
std::vector<bool> MeshRenderer::PartsShown() const {
  std::vector<bool> out;
  if (shown.empty() || !loaded_) return out;
  for (const ModelPart& part : loaded_->parts) {
    out.push_back(std::find(shown.begin(), shown.end(), part.node) != shown.end());
  }
  return out;
}

void MeshRenderer::SetTint(const glm::vec4& colour) {
  tint = colour;
  if (MeshInstance* instance = Instance()) instance->tint = colour;
}

void MeshRenderer::SetOutline(const glm::vec4& colour) {
  outline_ = colour;
  if (MeshInstance* instance = Instance()) instance->outline = colour;
}

void MeshRenderer::SetMaterial(int slot, const Material& material) {
  // Before a model is loaded the count is 0, so every slot is refused and nothing is kept for
  // later.
  if (slot < 0 || slot >= MaterialCount()) return;
  runtime_materials_[slot] = std::make_shared<const Material>(material);
  if (MeshInstance* instance = Instance()) {
    instance->material_overrides.resize(runtime_materials_.size());
    // Component and instance share one constant copy, so changing the caller's material afterwards
    // has no effect; call again to change the slot.
    instance->material_overrides[slot] = runtime_materials_[slot];
  }
}

Material MeshRenderer::GetMaterial(int slot) const {
  if (slot < 0 || slot >= MaterialCount()) return Material{};
  if (runtime_materials_[slot]) return *runtime_materials_[slot];
  if (authored_materials_[slot]) return *authored_materials_[slot];
  return loaded_->materials[slot];
}

void MeshRenderer::ResetMaterials() {
  // Nulls the entries but keeps the list's length, which GetMaterial and SetMaterial rely on when
  // they index it.
  std::fill(runtime_materials_.begin(), runtime_materials_.end(), nullptr);
  if (MeshInstance* instance = Instance()) instance->material_overrides = authored_materials_;
}

BoundingBox MeshRenderer::WorldBounds() const {
  if (!loaded_) return {};
  return loaded_->bounds.Transformed(object().transform().LocalToWorld());
}

void MeshRenderer::Sync(RenderWorld& world) {
  // A model named after the renderer was enabled shows from the next frame.
  if (!handle_.Valid() && model && model.path != tried_path_) OnEnable();
  // Also stops a renderer that was not added to a world, as its world pointer is null.
  if (&world != world_) return;
  MeshInstance* instance = world.Mesh(handle_);
  if (!instance) return;
  unsigned version = object().transform().version();
  // Objects that stand still end here and skip the matrix copy.
  if (version == synced_version_) return;
  instance->transform = object().transform().LocalToWorld();
  synced_version_ = version;
}

Animator* SkinnedMeshRenderer::GetAnimator() const {
  return object().GetComponentInParent<Animator>();
}

void SkinnedMeshRenderer::Sync(RenderWorld& world) {
  // Must run first: it may enable the renderer and so give it the handle used next.
  MeshRenderer::Sync(world);
  MeshInstance* instance = world.Mesh(handle_);
  Animator* animator = GetAnimator();
  if (!instance || !animator) return;
  // Set at every Sync, apart from the transform's version check, since a pose can change while the
  // object stands still.
  instance->palette = animator->Palette();
}

}  // namespace Engine
