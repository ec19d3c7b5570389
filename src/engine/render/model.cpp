/*
 * Turns glTF files, or meshes built in memory, into models the engine can draw, and caches them by
 * path. Loading parses the document, then an importer walks it in a fixed order (parents,
 * materials, skeleton, nodes, clips), because later steps look up what earlier ones stored.
 * Geometry, transforms and animation keys are mirrored in x as they are read, so the finished
 * model is already in the world's left-handed space. Accessors are read through one bounds-checked
 * reader that turns invalid instead of failing loudly. Once the parts exist, their coarser
 * versions are linked by node name. Without upload the same data is imported, but no GPU meshes or
 * textures are made.
 */
#include "engine/render/model.h"

#include <cmath>

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/log/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"

namespace Engine {
namespace {

// glTF is right-handed with the front at +Z; the world is left-handed with the front at +Z.
// Mirroring x maps one onto the other and keeps up and front. A mirrored mesh seen through a
// left-handed camera shows the same triangles as the original seen through a right-handed one,
// so the winding stays as it is.
glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// The rotation axis keeps its x and loses the sign of y and z, because a mirror also reverses the
// sense of a turn. A quarter turn about y, (w 0.707, y 0.707), becomes (0.707, -0.707); a turn
// about x is unchanged.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
// The flip is its own inverse, so this is a change of basis: Mirror(a) * Mirror(b) equals Mirror(a
// * b). That is why nodes can be mirrored one by one and multiplied afterwards. A translation of
// (3, 4, 5) becomes (-3, 4, 5).
glm::mat4 Mirror(const glm::mat4& m) {
  const glm::mat4 flip = glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                                   glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
  return flip * m * flip;
}

/// Reads the elements of an accessor as floats, whatever their stored type.
class AccessorReader {
 public:
  // Each early return leaves data_ null, so Valid() tells callers whether the reader can be used.
  // The reader keeps pointers into the model, which must outlive it.
  AccessorReader(const tinygltf::Model& model, int index) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return;
    accessor_ = &model.accessors[index];
    if (accessor_->bufferView < 0) return;
    const tinygltf::BufferView& view = model.bufferViews[accessor_->bufferView];
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    components_ = tinygltf::GetNumComponentsInType(accessor_->type);
    int component_size = tinygltf::GetComponentSizeInBytes(accessor_->componentType);
    stride_ = accessor_->ByteStride(view);
    // Without a usable stride the elements are taken as tightly packed: three floats give 12
    // bytes.
    if (stride_ <= 0) stride_ = components_ * component_size;
    std::size_t start = view.byteOffset + accessor_->byteOffset;
    // The last element needs its own bytes but not a full stride, since interleaved data may end
    // right after it. Three elements of 12 bytes at stride 32 need 2 * 32 + 12 = 76 bytes, not 96.
    // A count of zero is handled apart, as subtracting one from it would wrap.
    std::size_t needed = accessor_->count
                             ? (accessor_->count - 1) * stride_ +
                                   static_cast<std::size_t>(components_) * component_size
                             : 0;
    if (start + needed > buffer.data.size()) return;
    data_ = buffer.data.data() + start;
    count_ = accessor_->count;
  }

  bool Valid() const { return data_ != nullptr; }
  std::size_t Count() const { return count_; }
  int Components() const { return components_; }

  // A component the accessor lacks reads as 0, but the element is not checked: callers keep it
  // below Count() and test Valid() first. The memcpy calls let a value sit at any address, aligned
  // or not.
  float Float(std::size_t element, int component) const {
    if (component >= components_) return 0;
    int size = tinygltf::GetComponentSizeInBytes(accessor_->componentType);
    const unsigned char* p =
        data_ + element * stride_ + static_cast<std::ptrdiff_t>(component) * size;
    bool normalized = accessor_->normalized;
    switch (accessor_->componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value;
        std::memcpy(&value, p, 4);
        return value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        auto value = static_cast<float>(static_cast<std::int8_t>(*p));
        // Signed bytes reach one step further down than up: -128 / 127 is about -1.008, so the
        // result is held at -1. The signed short below needs the same clamp.
        return normalized ? std::max(value / 127.0f, -1.0f) : value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value;
        std::memcpy(&value, p, 2);
        return normalized ? value / 65535.0f : value;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t value;
        std::memcpy(&value, p, 2);
        return normalized ? std::max(value / 32767.0f, -1.0f) : value;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t value;
        std::memcpy(&value, p, 4);
        return static_cast<float>(value);
      }
    }
    return 0;
  }

  // For indices and joint slots, which must stay exact: a float cannot hold every integer above
  // 16777216, so 16777217 would come back as 16777216 from Float(). The width alone picks the
  // read, and normalization is ignored.
  std::uint32_t Uint(std::size_t element, int component) const {
    if (component >= components_) return 0;
    int size = tinygltf::GetComponentSizeInBytes(accessor_->componentType);
    const unsigned char* p =
        data_ + element * stride_ + static_cast<std::ptrdiff_t>(component) * size;
    switch (size) {
      case 1: return *p;
      case 2: {
        std::uint16_t value;
        std::memcpy(&value, p, 2);
        return value;
      }
      default: {
        std::uint32_t value;
        std::memcpy(&value, p, 4);
        return value;
      }
    }
  }

  // Components the accessor lacks come from the fallback. With the default, an RGB colour gets
  // alpha 1; weights pass zeros instead, so a missing influence pulls on nothing. Elements wider
  // than four components are cut to their first four.
  glm::vec4 Vec(std::size_t element, glm::vec4 fallback = {0, 0, 0, 1}) const {
    glm::vec4 out = fallback;
    for (int c = 0; c < components_ && c < 4; ++c) out[c] = Float(element, c);
    return out;
  }

 private:
  const tinygltf::Accessor* accessor_ = nullptr;
  const unsigned char* data_ = nullptr;
  std::size_t count_ = 0;
  int stride_ = 0;
  int components_ = 0;
};

// Gives -1 for a missing attribute, which AccessorReader takes as an invalid index, so the result
// can be passed straight on.
int Attribute(const tinygltf::Primitive& primitive, const char* name) {
  auto found = primitive.attributes.find(name);
  return found == primitive.attributes.end() ? -1 : found->second;
}

glm::u8vec4 ToBytes(const glm::vec4& v) {
  // Adding a half before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp
  // keeps the top at 255.5, which still truncates to 255.
  glm::vec4 clamped = glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(clamped);
}

/// glTF vertex colours are linear; the renderer lights in display space, so they are encoded once
/// here. Alpha stays as it is.
glm::vec4 LinearToDisplay(const glm::vec4& linear) {
  glm::vec4 out = linear;
  for (int c = 0; c < 3; ++c) {
    const float v = glm::clamp(linear[c], 0.0f, 1.0f);
    // The sRGB curve: a straight line near black, where the power part would fall below zero, and
    // a power above it. Linear 0.5 becomes about 0.735, stored as byte 188.
    out[c] = v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  }
  return out;
}

// A node's full matrix wins over its separate translation, rotation and scale. The matrix is split
// into column lengths for scale and the normalized columns for rotation. Fields the node leaves
// out keep the defaults of JointTransform.
JointTransform NodeTransform(const tinygltf::Node& node) {
  JointTransform out;
  if (node.matrix.size() == 16) {
    glm::mat4 m = Mirror(glm::make_mat4(node.matrix.data()));
    out.translation = glm::vec3(m[3]);
    out.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                 glm::length(glm::vec3(m[2]))};
    glm::mat3 r(glm::vec3(m[0]) / out.scale.x, glm::vec3(m[1]) / out.scale.y,
                glm::vec3(m[2]) / out.scale.z);
    out.rotation = glm::quat_cast(r);
    return out;
  }
  if (node.translation.size() == 3) {
    out.translation =
        Mirror(glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (node.rotation.size() == 4) {
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence element 3
    // in front.
    out.rotation = Mirror(glm::normalize(
        glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
  }
  // Scale is not mirrored: the two flips cancel on a diagonal matrix.
  if (node.scale.size() == 3) out.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
  return out;
}

/// Turns a parsed glTF document into a model: the steps run in the order of the members.
class Importer {
 public:
  // Keeps references to both models, so they must outlive the importer.
  Importer(const tinygltf::Model& source, Model& target, bool upload)
      : source_(source), target_(target), upload_(upload) {}

  // The order matters. The skeleton needs the parents to sort its joints; meshes check their
  // material against the imported list and map their joints through the skeleton's tables; clips
  // look up joints by node. Linking comes last because it stores part indices and compares every
  // part's name.
  void Run() {
    FindParents();
    ImportMaterials();
    ImportSkeleton();
    ImportNodes();
    ImportClips();
    target_.LinkFarVersions();
  }

 private:
  void FindParents() {
    // -1 marks a node without a parent and ends the upward walks. Child indices outside the node
    // list are skipped.
    parents_.assign(source_.nodes.size(), -1);
    for (std::size_t i = 0; i < source_.nodes.size(); ++i) {
      for (int child : source_.nodes[i].children) {
        if (child >= 0 && child < static_cast<int>(parents_.size())) {
          parents_[child] = static_cast<int>(i);
        }
      }
    }
  }

  glm::mat4 NodeWorld(int node) const {
    glm::mat4 world{1};
    for (int at = node; at >= 0; at = parents_[at]) {
      // Each ancestor is multiplied on the left, so for a node C under B under A the result is A *
      // B * C, with the node's own transform included.
      world = NodeTransform(source_.nodes[at]).Matrix() * world;
    }
    return world;
  }

  void ImportMaterials() {
    // One material is pushed per source material, in order, so the indices in the file's
    // primitives stay valid for the target.
    for (const tinygltf::Material& source : source_.materials) {
      Material material;
      const auto& pbr = source.pbrMetallicRoughness;
      if (pbr.baseColorFactor.size() == 4) {
        material.colour = glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1],
                                    pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
      }
      if (pbr.baseColorTexture.index >= 0 && upload_) {
        material.texture = TextureFor(pbr.baseColorTexture.index);
      }
      if (source.alphaMode == "MASK") {
        material.blend = BlendMode::Cutout;
        material.cutoff = static_cast<float>(source.alphaCutoff);
      } else if (source.alphaMode == "BLEND") {
        material.blend = BlendMode::Transparent;
        // A blended surface that wrote depth would hide whatever is drawn behind it later, though
        // it should show through.
        material.depth_write = false;
      }
      material.double_sided = source.doubleSided;
      material.unlit = source.extensions.contains("KHR_materials_unlit");
      target_.materials.push_back(material);
    }
    // Guarantees that material 0 exists, the one ImportMesh falls back to.
    if (target_.materials.empty()) target_.materials.push_back(Material{});
  }

  // The cache is keyed by image, not by glTF texture, so several textures over one image share a
  // GPU copy. Null means a bad index or an image that cannot be used, and the material then has no
  // texture.
  std::shared_ptr<Texture> TextureFor(int index) {
    if (index < 0 || index >= static_cast<int>(source_.textures.size())) return nullptr;
    int image_index = source_.textures[index].source;
    if (image_index < 0 || image_index >= static_cast<int>(source_.images.size())) return nullptr;
    auto cached = textures_.find(image_index);
    if (cached != textures_.end()) return cached->second;
    const tinygltf::Image& source = source_.images[image_index];
    Bitmap image(source.width, source.height);
    // Takes 8-bit images of three or more channels whose data covers the whole picture. The bitmap
    // has four bytes per pixel: a 2x2 RGB image needs 16 / 4 * 3 = 12 source bytes.
    if (source.bits != 8 || source.component < 3 || image.Empty() ||
        source.image.size() < image.pixels.size() / 4 * source.component) {
      return nullptr;
    }
    // Widens RGB to RGBA with opaque alpha. For pixel 1 of an RGB image, source bytes 3 to 5 go to
    // 4 to 6, and byte 7 becomes 255.
    for (std::size_t i = 0; i < image.pixels.size() / 4; ++i) {
      for (int c = 0; c < 4; ++c) {
        image.pixels[i * 4 + c] =
            c < source.component ? source.image[i * source.component + c] : 255;
      }
    }
    std::shared_ptr<Texture> texture = Texture::FromImage(image);
    textures_[image_index] = texture;
    return texture;
  }

  // Imports the first skin and builds two lookups, since sorting renumbers the joints: node_joint_
  // goes from node to joint, joint_slot_ from position in the file's joint list to joint. With
  // joints [7, 3] and node 3 above node 7, the sorted order is [3, 7]; node_joint_ holds 3 -> 0
  // and 7 -> 1, and joint_slot_ is [1, 0].
  void ImportSkeleton() {
    if (source_.skins.empty()) return;
    const tinygltf::Skin& skin = source_.skins.front();
    std::vector<int> nodes = skin.joints;
    std::map<int, int> original_slot;
    for (std::size_t i = 0; i < nodes.size(); ++i) original_slot[nodes[i]] = static_cast<int>(i);

    // Parents first: order the joints by their depth below the skeleton's top.
    auto depth = [&](int node) {
      // Counts just the ancestors that are joints themselves; plain nodes in between add nothing.
      int d = 0;
      for (int at = parents_[node]; at >= 0; at = parents_[at]) {
        if (original_slot.contains(at)) ++d;
      }
      return d;
    };
    // A parent joint has a smaller depth than its child, so it gets the lower index and a pose can
    // be composed in one forward pass. The stable sort keeps the file's order among joints of
    // equal depth.
    std::stable_sort(nodes.begin(), nodes.end(), [&](int a, int b) { return depth(a) < depth(b); });

    AccessorReader inverse_binds(source_, skin.inverseBindMatrices);
    auto skeleton = std::make_shared<Skeleton>();
    joint_slot_.assign(skin.joints.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      node_joint_[nodes[i]] = static_cast<int>(i);
      joint_slot_[original_slot[nodes[i]]] = static_cast<int>(i);
    }
    for (int index : nodes) {
      const tinygltf::Node& node = source_.nodes[index];
      Skeleton::Joint joint;
      joint.name = node.name;
      joint.rest = NodeTransform(node);
      // Climbs past nodes that are not joints to the nearest joint above, or -1 at the top. This
      // needs node_joint_ complete, hence the separate loop before.
      int parent = parents_[index];
      while (parent >= 0 && !node_joint_.contains(parent)) parent = parents_[parent];
      joint.parent = parent >= 0 ? node_joint_[parent] : -1;
      int slot = original_slot[index];
      // The matrices follow the file's joint order, so they are read by the original slot, not by
      // the sorted index. A joint without one keeps its default.
      if (inverse_binds.Valid() && static_cast<std::size_t>(slot) < inverse_binds.Count()) {
        float values[16];
        for (int c = 0; c < 16; ++c) values[c] = inverse_binds.Float(slot, c);
        joint.inverse_bind = Mirror(glm::make_mat4(values));
      }
      skeleton->joints.push_back(joint);
    }
    // The nodes above the top joint (an armature with its own scale or turn) place it.
    int top_parent = parents_[nodes.front()];
    // NodeWorld starts at the parent, so the top joint's own transform, already in its rest pose,
    // is not applied twice.
    if (top_parent >= 0) skeleton->root_transform = NodeWorld(top_parent);
    target_.skeleton = skeleton;
  }

  // Starts from the default scene, else scene 0, else from the nodes without a parent when that
  // scene does not exist. Nodes outside the chosen scene give no parts.
  void ImportNodes() {
    std::vector<int> roots;
    int scene = source_.defaultScene >= 0 ? source_.defaultScene : 0;
    if (scene < static_cast<int>(source_.scenes.size())) {
      roots = source_.scenes[scene].nodes;
    } else {
      for (std::size_t i = 0; i < source_.nodes.size(); ++i) {
        if (parents_[i] < 0) roots.push_back(static_cast<int>(i));
      }
    }
    std::function<void(int, const glm::mat4&)> visit = [&](int index, const glm::mat4& parent) {
      const tinygltf::Node& node = source_.nodes[index];
      glm::mat4 world = parent * NodeTransform(node).Matrix();
      // Nameless nodes are left out of the list, as they could not be looked up, but their meshes
      // and children are still imported.
      if (!node.name.empty()) target_.nodes.push_back({node.name, world});
      if (node.mesh >= 0 && node.mesh < static_cast<int>(source_.meshes.size())) {
        ImportMesh(source_.meshes[node.mesh], node.name, world, node.skin >= 0 && target_.skeleton);
      }
      for (int child : node.children) visit(child, world);
    };
    for (int root : roots) visit(root, glm::mat4(1));
    // Runs after the walk because it sets a flag on parts that must already exist.
    HideUnlistedParts();
  }

  /// A node's `extras.shown` names the mesh nodes that start visible; the others start hidden.
  void HideUnlistedParts() {
    // The first node with such a list decides and the rest are ignored. With ["body", "hat"], a
    // part on node "sword" is hidden; an empty list hides every part. Without any list the parts
    // keep their default.
    for (const tinygltf::Node& node : source_.nodes) {
      if (!node.extras.IsObject() || !node.extras.Has("shown")) continue;
      const tinygltf::Value& shown = node.extras.Get("shown");
      if (!shown.IsArray()) continue;
      std::vector<std::string> names;
      for (std::size_t i = 0; i < shown.ArrayLen(); ++i) {
        if (shown.Get(static_cast<int>(i)).IsString()) {
          names.push_back(shown.Get(static_cast<int>(i)).Get<std::string>());
        }
      }
      for (ModelPart& part : target_.parts) {
        part.shown = std::find(names.begin(), names.end(), part.node) != names.end();
      }
      return;
    }
  }

  // Makes one part per readable triangle primitive. A mesh used by two nodes is read twice and
  // gives each node parts of its own.
  void ImportMesh(const tinygltf::Mesh& mesh, const std::string& node, const glm::mat4& world,
                  bool skinned) {
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
      // The parser uses -1 for a mode that was not set, which glTF defines as triangles.
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
      MeshData data;
      if (!ReadPrimitive(primitive, skinned, data)) continue;
      ModelPart part;
      part.name = mesh.name;
      part.node = node;
      if (upload_) part.mesh = std::make_shared<GpuMesh>(data);
      part.triangles = data.indices.size() / 3;
      part.material =
          primitive.material >= 0 && primitive.material < static_cast<int>(target_.materials.size())
              ? primitive.material
              : 0;
      part.skinned = skinned;
      // One zero test per vertex is enough, because ReadPrimitive sorts the weights heaviest
      // first: when the second is zero, so are the third and fourth.
      part.one_bone = skinned && data.OneBone();
      // In glTF the joints place a skinned mesh and its node's transform is ignored, so applying
      // it here would move the mesh twice. The bounds of a skinned part are therefore those of its
      // unposed vertices.
      part.transform = skinned ? glm::mat4(1) : world;
      part.bounds = data.Bounds().Transformed(part.transform);
      target_.bounds.Add(part.bounds);
      target_.parts.push_back(std::move(part));
    }
  }

  // Returns false when positions are missing, an index is out of range or no indices result. The
  // data may then be half filled, and the caller drops it.
  bool ReadPrimitive(const tinygltf::Primitive& primitive, bool skinned, MeshData& data) {
    AccessorReader positions(source_, Attribute(primitive, "POSITION"));
    if (!positions.Valid()) return false;
    AccessorReader normals(source_, Attribute(primitive, "NORMAL"));
    AccessorReader uvs(source_, Attribute(primitive, "TEXCOORD_0"));
    AccessorReader colours(source_, Attribute(primitive, "COLOR_0"));
    AccessorReader joints(source_, Attribute(primitive, "JOINTS_0"));
    AccessorReader weights(source_, Attribute(primitive, "WEIGHTS_0"));
    std::size_t count = positions.Count();
    // The positions set the vertex count. Where another attribute is absent or shorter, the vertex
    // keeps its defaults: normal up, uv zero, white.
    data.vertices.resize(count);
    data.skinned = skinned && joints.Valid() && weights.Valid();
    for (std::size_t i = 0; i < count; ++i) {
      Vertex& vertex = data.vertices[i];
      vertex.position = Mirror(glm::vec3(positions.Vec(i)));
      if (normals.Valid() && i < normals.Count()) {
        vertex.normal = Mirror(glm::vec3(normals.Vec(i)));
      }
      if (uvs.Valid() && i < uvs.Count()) vertex.uv = glm::vec2(uvs.Vec(i));
      if (colours.Valid() && i < colours.Count())
        vertex.colour = ToBytes(LinearToDisplay(colours.Vec(i)));
      if (data.skinned && i < joints.Count() && i < weights.Count()) {
        glm::vec4 w = weights.Vec(i, glm::vec4(0));
        float sum = w.x + w.y + w.z + w.w;
        // Scales the weights to a sum of 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). With no
        // weight at all, the first influence takes everything and nothing is divided by zero.
        w = sum > 0 ? w / sum : glm::vec4(1, 0, 0, 0);
        std::array<std::pair<float, std::uint8_t>, 4> influences;
        for (int c = 0; c < 4; ++c) {
          std::uint32_t slot = joints.Uint(i, c);
          // The file numbers joints by their place in the skin's list, so each is translated to
          // the sorted index. A slot beyond the list falls back to joint 0.
          influences[c] = {
              w[c], slot < joint_slot_.size() ? static_cast<std::uint8_t>(joint_slot_[slot]) : 0};
        }
        // Heaviest first: the skinning shader stops at the first bone of no weight.
        std::stable_sort(influences.begin(), influences.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int c = 0; c < 4; ++c) {
          w[c] = influences[c].first;
          vertex.joints[c] = influences[c].second;
        }
        vertex.weights = ToBytes(w);
      }
    }
    AccessorReader indices(source_, primitive.indices);
    if (indices.Valid()) {
      data.indices.resize(indices.Count());
      for (std::size_t i = 0; i < indices.Count(); ++i) {
        std::uint32_t index = indices.Uint(i, 0);
        // One bad index rejects the whole primitive: ComputeNormals uses the indices to address
        // vertices without a check of its own.
        if (index >= count) return false;
        data.indices[i] = index;
      }
    } else {
      // Without readable indices the vertices are taken in order, three to a triangle.
      data.indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) data.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Has to follow the indices, since the normals are built from the triangles. The positions are
    // mirrored by now, which is the handedness ComputeNormals expects.
    if (!normals.Valid()) data.ComputeNormals();
    return !data.indices.empty();
  }

  // Clips move joints alone: without a skeleton none are imported, and channels aimed at other
  // nodes or other paths, such as morph weights, are skipped. A clip left without channels is
  // still added, so it can be found by name.
  void ImportClips() {
    if (!target_.skeleton) return;
    for (const tinygltf::Animation& animation : source_.animations) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = animation.name;
      for (const tinygltf::AnimationChannel& source : animation.channels) {
        auto joint = node_joint_.find(source.target_node);
        if (joint == node_joint_.end()) continue;
        if (source.sampler < 0 || source.sampler >= static_cast<int>(animation.samplers.size())) {
          continue;
        }
        AnimationChannel channel;
        channel.joint = joint->second;
        if (source.target_path == "translation") {
          channel.path = AnimationChannel::Path::Translation;
        } else if (source.target_path == "rotation") {
          channel.path = AnimationChannel::Path::Rotation;
        } else if (source.target_path == "scale") {
          channel.path = AnimationChannel::Path::Scale;
        } else {
          continue;
        }
        const tinygltf::AnimationSampler& sampler = animation.samplers[source.sampler];
        if (ReadKeys(sampler, channel)) {
          // The clip lasts as long as its longest channel. The last time exists because ReadKeys
          // refuses an empty list, and it must be read before the channel is moved away.
          clip->length = std::max(clip->length, channel.times.back());
          clip->channels.push_back(std::move(channel));
        }
      }
      target_.clips.push_back(clip);
    }
  }

  // The channel's path must be set beforehand, as it decides how values are mirrored. The checks
  // come before the first key is stored, so a refused sampler adds no keys.
  bool ReadKeys(const tinygltf::AnimationSampler& sampler, AnimationChannel& channel) {
    AccessorReader times(source_, sampler.input);
    AccessorReader values(source_, sampler.output);
    if (!times.Valid() || !values.Valid() || times.Count() == 0) return false;
    channel.step = sampler.interpolation == "STEP";
    // Cubic keys store in-tangent, value, out-tangent; the value alone is kept.
    bool cubic = sampler.interpolation == "CUBICSPLINE";
    std::size_t per_key = cubic ? 3 : 1;
    // A cubic sampler needs three values per key; key 2 then has its value at 2 * 3 + 1 = 7.
    if (values.Count() < times.Count() * per_key) return false;
    for (std::size_t i = 0; i < times.Count(); ++i) {
      channel.times.push_back(times.Float(i, 0));
      glm::vec4 value = values.Vec(i * per_key + (cubic ? 1 : 0));
      if (channel.path == AnimationChannel::Path::Translation) {
        value = glm::vec4(Mirror(glm::vec3(value)), 0);
      } else if (channel.path == AnimationChannel::Path::Rotation) {
        // The keys are x, y, z, w in the file and are stored that way again after mirroring; glm's
        // constructor in between wants w first. Scale keys pass through unchanged.
        glm::quat q = Mirror(glm::quat(value.w, value.x, value.y, value.z));
        value = {q.x, q.y, q.z, q.w};
      }
      channel.values.push_back(value);
    }
    return true;
  }

  const tinygltf::Model& source_;
  Model& target_;
  bool upload_;
  // Parent of each node by node index, -1 at the top.
  std::vector<int> parents_;
  // From node index to sorted joint index; holds joints only, so it also answers whether a node is
  // a joint.
  std::map<int, int> node_joint_;
  // From a slot in the skin's joint list, as vertices store it, to the sorted joint index.
  std::vector<int> joint_slot_;
  std::map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace

// The first clip of that name wins; null when there is none. The model keeps ownership.
const AnimationClip* Model::FindClip(std::string_view name) const {
  for (const auto& clip : clips) {
    if (clip->name == name) return clip.get();
  }
  return nullptr;
}

// The pointer leads into the node vector, so it stops being valid once that vector grows or the
// model goes.
const ModelNode* Model::FindNode(std::string_view name) const {
  for (const ModelNode& node : nodes) {
    if (node.name == name) return &node;
  }
  return nullptr;
}

// Counts every part, including hidden ones and far versions, so it can exceed what is drawn at one
// time.
std::size_t Model::TriangleCount() const {
  std::size_t count = 0;
  for (const ModelPart& part : parts) count += part.triangles;
  return count;
}

namespace {

/// A node's name without its far-version ending, and which version it is: "body" 0, "body_far" 1,
/// "body_far2" 2.
std::pair<std::string_view, int> FarLevel(std::string_view node) {
  constexpr std::string_view kFar = "_far";
  std::size_t at = node.rfind(kFar);
  // A name that starts with its last "_far" has no stem to belong to and counts as a full version.
  if (at == std::string_view::npos || at == 0) return {node, 0};
  std::string_view number = node.substr(at + kFar.size());
  if (number.empty()) return {node.substr(0, at), 1};
  // Only a single digit from 2 to 9 counts as a version. "body_farm", "body_far1" and "body_far12"
  // are ordinary names at level 0.
  if (number.size() > 1 || number[0] < '2' || number[0] > '9') return {node, 0};
  return {node.substr(0, at), number[0] - '0'};
}

}  // namespace

// Chains the versions of a part through indices into parts. With "body", "body_far" and
// "body_far3" of one material as parts 0, 1 and 2, far runs 0 -> 1 -> 2 and near runs back.
// Adding, removing or reordering parts afterwards would break these links.
void Model::LinkFarVersions() {
  for (std::size_t index = 0; index < parts.size(); ++index) {
    auto [stem, level] = FarLevel(parts[index].node);
    // The next version further off of the same material, skipping numbers the model lacks.
    int best = -1, best_level = 0;
    for (std::size_t other = 0; other < parts.size(); ++other) {
      if (parts[other].material != parts[index].material) continue;
      auto [other_stem, other_level] = FarLevel(parts[other].node);
      if (other_stem != stem || other_level <= level) continue;
      // Keeps the lowest level above this one; on a tie the earlier part stays.
      if (best < 0 || other_level < best_level) {
        best = static_cast<int>(other);
        best_level = other_level;
      }
    }
    // A far version has one nearer part at most: when two parts share stem, level and material,
    // the first takes the link and the second gets none.
    if (best < 0 || parts[best].near >= 0) continue;
    parts[index].far = best;
    parts[best].near = static_cast<int>(index);
  }
}

// Gives null, after logging, when the file cannot be read or holds no usable triangles.
std::shared_ptr<Model> Model::Load(const std::string& path, bool upload) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model source;
  std::string error, warning;
  // The comparison is case-sensitive: a file ending in ".GLB" goes to the text loader.
  bool binary = std::filesystem::path(path).extension() == ".glb";
  bool read = binary ? loader.LoadBinaryFromFile(&source, &error, &warning, path)
                     : loader.LoadASCIIFromFile(&source, &error, &warning, path);
  if (!read) {
    Log::Error("{}: cannot read the model: {}", path, error.empty() ? "unknown error" : error);
    return nullptr;
  }
  if (!warning.empty()) Log::Warning("{}: {}", path, warning);
  auto model = std::make_shared<Model>();
  model->path = path;
  Importer(source, *model, upload).Run();
  if (model->parts.empty()) {
    Log::Error("{}: the model has no triangles", path);
    return nullptr;
  }
  return model;
}

// Wraps one mesh as a model of one part and one material, with no skeleton, nodes or clips. It
// creates the GPU mesh in every case, unlike Load, which can go without.
std::shared_ptr<Model> Model::FromMesh(const MeshData& mesh, const Material& material) {
  auto model = std::make_shared<Model>();
  ModelPart part;
  part.mesh = std::make_shared<GpuMesh>(mesh);
  part.triangles = mesh.indices.size() / 3;
  part.bounds = mesh.Bounds();
  part.skinned = mesh.skinned;
  part.one_bone = mesh.skinned && mesh.OneBone();
  model->bounds = part.bounds;
  model->parts.push_back(std::move(part));
  model->materials.push_back(material);
  return model;
}

// With the root "content", "a/b.glb" becomes "content/a/b.glb". Absolute paths, and all paths when
// the root is empty, pass unchanged.
std::string RenderAssets::Resolve(const std::string& path) const {
  if (root_.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(root_) / path).string();
}

std::shared_ptr<const Model> RenderAssets::GetModel(const std::string& path) {
  auto found = models_.find(path);
  if (found != models_.end()) return found->second;
  std::shared_ptr<const Model> model = Model::Load(Resolve(path), gpu_);
  // A failed load is stored too, as null, so a broken file is read and logged once rather than at
  // each request. The key is the path as asked for; two spellings of one file are loaded
  // separately.
  models_[path] = model;
  return model;
}

std::shared_ptr<Texture> RenderAssets::GetTexture(const std::string& path) {
  auto found = textures_.find(path);
  if (found != textures_.end()) return found->second;
  // Returns before anything is stored, so running without a GPU leaves no null entries behind.
  if (!gpu_) return nullptr;
  Bitmap image = Bitmap::Load(Resolve(path));
  std::shared_ptr<Texture> texture = image.Empty() ? nullptr : Texture::FromImage(image);
  textures_[path] = texture;
  return texture;
}

// Drops the cache's own references; models and textures still held elsewhere live on, and the next
// request loads a fresh copy. This also forgets failed loads, so they are tried again.
void RenderAssets::Clear() {
  models_.clear();
  textures_.clear();
}

}  // namespace Engine
