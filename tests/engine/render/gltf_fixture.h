#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {

/// Writes a small skinned glTF file: a triangle hanging from the bone "hand", whose parent
/// "root" turns a quarter about +Y in the clip "wave" (right-handed, as glTF has it). The skin
/// lists its joints out of order, child first. A plain node "roof" stands at (2, 3, 4).
inline void WriteSkinnedGltf(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  auto put = [&](const void* data, std::size_t size) {
    std::size_t at = bytes.size();
    bytes.resize(at + size);
    std::memcpy(&bytes[at], data, size);
    while (bytes.size() % 4) bytes.push_back(0);
    return at;
  };
  const float positions[] = {1, 0, 0, 1, 1, 0, 1.5f, 0, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const std::uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::uint16_t indices[] = {0, 1, 2};
  // Skin order: hand, root, carry.
  const float inverse_binds[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1,    0, 0, 1,
                                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,     0, 0, 1,
                                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1.5f, 0, 0, 1};
  const float times[] = {0, 1};
  const float s = std::sqrt(0.5f);
  const float rotations[] = {0, 0, 0, 1, 0, s, 0, s};

  using nlohmann::json;
  json views = json::array();
  json accessors = json::array();
  auto add = [&](const void* data, std::size_t size, int component, int count, const char* type) {
    std::size_t offset = put(data, size);
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    accessors.push_back({{"bufferView", views.size() - 1},
                         {"componentType", component},
                         {"count", count},
                         {"type", type}});
    return static_cast<int>(accessors.size() - 1);
  };
  int position = add(positions, sizeof positions, 5126, 3, "VEC3");
  accessors[position]["min"] = {1, 0, 0};
  accessors[position]["max"] = {1.5, 1, 0};
  int normal = add(normals, sizeof normals, 5126, 3, "VEC3");
  int joint = add(joints, sizeof joints, 5121, 3, "VEC4");
  int weight = add(weights, sizeof weights, 5126, 3, "VEC4");
  int index = add(indices, sizeof indices, 5123, 3, "SCALAR");
  int inverse_bind = add(inverse_binds, sizeof inverse_binds, 5126, 3, "MAT4");
  int time = add(times, sizeof times, 5126, 2, "SCALAR");
  accessors[time]["min"] = {0};
  accessors[time]["max"] = {1};
  int rotation = add(rotations, sizeof rotations, 5126, 2, "VEC4");

  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t chunk = bytes[i] << 16;
    if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    base64 += kAlphabet[(chunk >> 18) & 63];
    base64 += kAlphabet[(chunk >> 12) & 63];
    base64 += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    base64 += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }

  json document = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0, 5}}}}},
      {"nodes",
       {{{"name", "Armature"}, {"children", {1, 3}}},
        {{"name", "root"}, {"children", {2}}},
        {{"name", "hand"}, {"translation", {1, 0, 0}}, {"children", {4}}},
        {{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
        {{"name", "carry"}, {"translation", {0.5, 0, 0}}},
        {{"name", "roof"}, {"translation", {2, 3, 4}}}}},
      {"meshes",
       {{{"name", "Body"},
         {"primitives",
          {{{"attributes",
             {{"POSITION", position},
              {"NORMAL", normal},
              {"JOINTS_0", joint},
              {"WEIGHTS_0", weight}}},
            {"indices", index},
            {"material", 0}}}}}}},
      {"materials",
       {{{"name", "Cloth"},
         {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}},
         {"alphaMode", "MASK"},
         {"alphaCutoff", 0.3},
         {"doubleSided", true}}}},
      {"skins", {{{"joints", {2, 1, 4}}, {"inverseBindMatrices", inverse_bind}}}},
      {"animations",
       {{{"name", "wave"},
         {"samplers", {{{"input", time}, {"output", rotation}, {"interpolation", "LINEAR"}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}}}},
      {"accessors", accessors},
      {"bufferViews", views},
      {"buffers",
       {{{"byteLength", bytes.size()},
         {"uri", "data:application/octet-stream;base64," + base64}}}}};
  std::ofstream(path) << document.dump();
}

}  // namespace Engine::Testing
