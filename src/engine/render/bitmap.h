#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// A picture in memory: 8-bit RGBA pixels, rows from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

  bool Empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 colour);

  /// Reads a PNG, JPEG or TGA file; an empty image and a logged line when it cannot.
  static Bitmap Load(const std::string& path);
  /// Decodes a picture held in memory (an embedded glTF image, for instance).
  static Bitmap Decode(const std::uint8_t* data, std::size_t size);
  /// Decodes only a picture no larger than `max_side` pixels a side, judged from its header
  /// before any pixel is unpacked; an empty image otherwise.
  static Bitmap DecodeBounded(const std::uint8_t* data, std::size_t size, int max_side);
  bool SavePng(const std::string& path) const;
  std::vector<std::uint8_t> EncodePng() const;
};

}  // namespace Engine
