#pragma once

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/references.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_world.h"
#include "engine/scene/component.h"
#include "engine/scene/registered.h"

namespace Engine {

template <typename T>
class Schema;
struct Model;
class Animator;

/// An authored change to one material of a model; what it leaves out stays as the model has it.
struct MaterialOverride {
  int slot = 0;
  std::optional<glm::vec4> colour;
  TextureRef texture;
  std::optional<BlendMode> blend;
  std::optional<float> cutoff;
  std::optional<bool> depth_write;
  std::optional<bool> unlit;
  std::optional<bool> double_sided;

  static void Describe(Schema<MaterialOverride>& schema);
};

/// Shows a model at its scene object.
class MeshRenderer : public Component, public Registered<MeshRenderer> {
 public:
  ModelRef model;
  glm::vec4 tint{1, 1, 1, 1};
  bool cast_shadows = true;
  std::vector<MaterialOverride> materials;
  /// The nodes of the model to draw, such as "final" or one construction stage; empty draws those
  /// the model shows by default.
  std::vector<std::string> shown;

  static void Describe(Schema<MeshRenderer>& schema);
  /// Draws these nodes of the model from now on; empty goes back to the model's default.
  void ShowNodes(std::vector<std::string> nodes);

  /// Shows another model, by its path under the content folder.
  void SetModel(const std::string& path);
  /// The model shown, or null before it is loaded or when its file is missing.
  const Model* GetModel() const { return loaded_.get(); }

  void SetTint(const glm::vec4& tint);
  /// Draws an outline of that colour around the model; alpha 0 takes it away.
  void SetOutline(const glm::vec4& colour);
  /// Replaces one material of this renderer only: a fading ghost, a highlighted building.
  void SetMaterial(int slot, const Material& material);
  /// The material a slot shows now, with any override.
  Material GetMaterial(int slot) const;
  /// Back to the model's and the authored materials.
  void ResetMaterials();
  int MaterialCount() const;

  /// Where the model is in the world, from its bounds and the object's transform.
  BoundingBox WorldBounds() const;

  /// Called by the render system each frame; copies what changed into the render world.
  virtual void Sync(RenderWorld& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Load();
  MeshInstance* Instance();
  std::vector<bool> PartsShown() const;
  std::shared_ptr<const Model> loaded_;
  RenderHandle handle_;
  unsigned synced_version_ = ~0u;
  std::vector<std::shared_ptr<const Material>> runtime_materials_;
  std::vector<std::shared_ptr<const Material>> authored_materials_;
  glm::vec4 outline_{0};
  RenderWorld* world_ = nullptr;
  std::string tried_path_;
};

/// A mesh bent by the bones of an Animator on its object or above it.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static void Describe(Schema<SkinnedMeshRenderer>& schema);

  void Sync(RenderWorld& world) override;

  /// The animator that poses this mesh; null when there is none.
  Animator* GetAnimator() const;
};

}  // namespace Engine
