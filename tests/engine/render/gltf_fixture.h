/*
 * Builds small glTF models in code, so that a test can load geometry whose numbers it knows. Each
 * writer packs its arrays into one byte buffer, describes them with buffer views and accessors,
 * and embeds the bytes as a base64 data URI, so that a single file holds the whole model. The
 * offsets in the JSON must match the packing, and the buffer must be complete before it is
 * encoded. The caller chooses the path, and a file already there is overwritten.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {

/// A folder of the running test's own, ending in a slash, so that tests run side by side do not
/// write over each other's files.
inline std::string TestFolder() {
  // gtest gives null here while no test runs, so call this from a test body or a fixture's
  // members, not from a global's initialiser.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                 (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

/// The bytes as a base64 text, for a buffer inside a glTF file.
inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Three bytes make 24 bits, cut into four characters of six bits each. Bytes missing at the end
  // count as zero, and '=' replaces the characters they alone would fill: the single byte 0xFF
  // gives "/w==".
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t chunk = bytes[i] << 16;
    if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += kAlphabet[(chunk >> 18) & 63];
    out += kAlphabet[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  return out;
}

/// Writes a small skinned glTF file: a triangle hanging from the bone "hand", whose parent
/// "root" turns a quarter about +Y in the clip "wave" (right-handed, as glTF has it). The skin
/// lists its joints out of order, child first. A plain node "roof" stands at (2, 3, 4).
inline void WriteSkinnedGltf(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // Pads after each array so that the next starts at a multiple of four, as float data needs. The
  // indices take 6 bytes and 2 of padding; the view's length leaves the padding out.
  auto put = [&](const void* data, std::size_t size) {
    std::size_t at = bytes.size();
    bytes.resize(at + size);
    std::memcpy(&bytes[at], data, size);
    while (bytes.size() % 4) bytes.push_back(0);
    return at;
  };
  const float positions[] = {1, 0, 0, 1, 1, 0, 1.5f, 0, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  // These count within the skin's joint list, not the node list: 0 is hand.
  const std::uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const std::uint16_t indices[] = {0, 1, 2};
  // Skin order: hand, root, carry.
  const float inverse_binds[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1,    0, 0, 1,
                                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,     0, 0, 1,
                                 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1.5f, 0, 0, 1};
  const float times[] = {0, 1};
  const float s = std::sqrt(0.5f);
  // Quaternions in the order x, y, z, w: no turn at time 0, then 90 degrees about +Y at time 1, as
  // s is both sine and cosine of 45 degrees.
  const float rotations[] = {0, 0, 0, 1, 0, s, 0, s};

  using nlohmann::json;
  json views = json::array();
  json accessors = json::array();
  // Gives an array its own view and accessor and returns the accessor's index for use in the
  // document. The count is in elements, so the 36 bytes of positions are 3 of VEC3.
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
  // glTF requires bounds for positions and for key times. They are written by hand, so change them
  // together with the arrays.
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

  std::string base64 = Base64(bytes);

  // Nodes are referred to by their place in the list: 0 Armature, 1 root, 2 hand, 3 Body, 4 carry,
  // 5 roof. Inserting one shifts the scene's roots, the children, the skin's joints and the clip's
  // target. At rest carry stands at 1 + 0.5 = 1.5 along x, which the -1.5 in its inverse bind
  // matrix undoes.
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
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // caller loads it.
  std::ofstream(path) << document.dump();
}

/// Writes a glTF file of one grey box standing on the ground, with the given half sizes.
inline void WriteBoxGltf(const std::string& path, float hx, float hy, float hz) {
  std::vector<float> positions, normals;
  std::vector<std::uint16_t> indices;
  const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const float half[3] = {hx, hy, hz};
  // Faces share no corners, since each needs its own normal: 24 vertices and 36 indices in all.
  for (const auto& n : faces) {
    // Two axes across the face, u x v = n, so that the corners run counter-clockwise seen from
    // outside, as glTF has it.
    float u[3] = {0, 0, 0}, v[3];
    // Picks z for the top and bottom and y for the sides, so u is never parallel to n. For n = (1,
    // 0, 0), u is +y and v = n x u is +z.
    u[std::abs(n[1]) > 0.5f ? 2 : 1] = 1;
    v[0] = n[1] * u[2] - n[2] * u[1];
    v[1] = n[2] * u[0] - n[0] * u[2];
    v[2] = n[0] * u[1] - n[1] * u[0];
    auto base = static_cast<std::uint16_t>(positions.size() / 3);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      for (int axis = 0; axis < 3; ++axis) {
        // Scales a corner of the cube from -1 to 1. Only y is raised, so it runs from 0 to 2 * hy,
        // matching the accessor's bounds.
        float p = (n[axis] + u[axis] * c[0] + v[axis] * c[1]) * half[axis];
        positions.push_back(axis == 1 ? p + hy : p);
        normals.push_back(n[axis]);
      }
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
  }
  // Positions, normals, then indices: 288 + 288 + 72 = 648 bytes. With the two-byte indices last,
  // the floats stay aligned without padding.
  std::vector<std::uint8_t> bytes(positions.size() * 4 * 2 + indices.size() * 2);
  std::memcpy(bytes.data(), positions.data(), positions.size() * 4);
  std::memcpy(bytes.data() + positions.size() * 4, normals.data(), normals.size() * 4);
  std::memcpy(bytes.data() + positions.size() * 8, indices.data(), indices.size() * 2);
  std::string base64 = Base64(bytes);
  const std::size_t count = positions.size() / 3;
  using nlohmann::json;
  json document = {
      {"asset", {{"version", "2.0"}}},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Box"}, {"mesh", 0}}}},
      {"meshes",
       {{{"primitives",
          {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
      {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.7, 0.7, 0.7, 1}}}}}}},
      {"accessors",
       {{{"bufferView", 0},
         {"componentType", 5126},
         {"count", count},
         {"type", "VEC3"},
         {"min", {-hx, 0, -hz}},
         {"max", {hx, 2 * hy, hz}}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}},
        {{"bufferView", 2},
         {"componentType", 5123},
         {"count", indices.size()},
         {"type", "SCALAR"}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positions.size() * 4}},
        {{"buffer", 0}, {"byteOffset", positions.size() * 4}, {"byteLength", normals.size() * 4}},
        {{"buffer", 0}, {"byteOffset", positions.size() * 8}, {"byteLength", indices.size() * 2}}}},
      {"buffers",
       {{{"byteLength", bytes.size()},
         {"uri", "data:application/octet-stream;base64," + base64}}}}};
  std::ofstream(path) << document.dump();
}

}  // namespace Engine::Testing
