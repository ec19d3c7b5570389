#pragma once

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace Engine {

class GpuMesh;
class Texture;

/// One drawable piece of a model: a mesh with one material.
struct ModelPart {
  std::string name;
  /// The node that carries the mesh: "final", "stage_1", "body_far"...
  std::string node;
  /// Whether the part draws unless its renderer says otherwise: the file lists the nodes that
  /// start visible (construction stages and spare pieces start hidden).
  bool shown = true;
  /// Null for a model loaded without a GPU, which keeps only its shape, bones and clips.
  std::shared_ptr<GpuMesh> mesh;
  int material = 0;
  /// Place in the model; skinned parts are placed by their joints instead.
  glm::mat4 transform{1};
  BoundingBox bounds;
  std::size_t triangles = 0;
  bool skinned = false;
  /// A skinned part whose every vertex follows one bone: its shader reads one bone, not four.
  bool one_bone = false;
  /// The part drawn in this one's place where the model is small on screen, and in its shadow:
  /// the one of the same material on the node named like this one's with "_far" after it, and so
  /// on further off ("body", "body_far", "body_far2"). -1 when there is none.
  int far = -1;
  /// For a far version, the part it stands in for nearer by; -1 otherwise.
  int near = -1;
};

/// A named place in a model that is not a bone: a muzzle, a roof top, a door.
struct ModelNode {
  std::string name;
  glm::mat4 transform{1};
};

/// A model loaded from a glTF file, converted to the world's left-handed axes.
struct Model {
  std::string path;
  std::vector<ModelPart> parts;
  std::vector<Material> materials;
  std::vector<ModelNode> nodes;
  std::shared_ptr<const Skeleton> skeleton;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  BoundingBox bounds;

  const AnimationClip* FindClip(std::string_view name) const;
  const ModelNode* FindNode(std::string_view name) const;
  std::size_t TriangleCount() const;
  /// Pairs each part with its far version, if the model has one: see `ModelPart::far`.
  void LinkFarVersions();

  /// Reads a .glb or .gltf file; null and a logged line naming the file when it cannot. Without
  /// `upload` nothing goes to the GPU: for a game that runs without a window.
  static std::shared_ptr<Model> Load(const std::string& path, bool upload = true);
  /// A model of one mesh and one material, for generated shapes.
  static std::shared_ptr<Model> FromMesh(const MeshData& mesh, const Material& material);
};

/// Loads models and pictures once, by path below a content folder.
class RenderAssets {
 public:
  /// Without `gpu`, models keep their bones, clips and bounds and pictures are not loaded.
  explicit RenderAssets(std::string root = {}, bool gpu = true)
      : root_(std::move(root)), gpu_(gpu) {}

  const std::string& Root() const { return root_; }
  bool HasGpu() const { return gpu_; }
  std::string Resolve(const std::string& path) const;
  std::shared_ptr<const Model> GetModel(const std::string& path);
  std::shared_ptr<Texture> GetTexture(const std::string& path);
  void Clear();

 private:
  std::string root_;
  bool gpu_;
  std::unordered_map<std::string, std::shared_ptr<const Model>> models_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace Engine
