/*
 * Turns encoded pictures into plain RGBA pixel vectors and back into PNG, with stb doing the codec
 * work. Each decoding path asks stb for four channels, whatever the source holds, and ends in
 * FromStb, which copies the pixels out and frees stb's buffer. The bounded path checks the header
 * first and then hands on to the plain decode. Rows are packed with no padding, so both writers
 * pass a stride of width * 4 bytes, and both refuse an empty picture.
 */
#include "engine/render/bitmap.h"

#include <cstdint>

#include "engine/log/log.h"

// The decoder and encoder are compiled into this file only, private to it.
#define STB_IMAGE_STATIC
// Its SIMD paths only serve JPEG, and do not build without optimisation.
#define STBI_NO_SIMD
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace Engine {

Bitmap::Bitmap(int width_, int height_, glm::u8vec4 fill) : width(width_), height(height_) {
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    std::memcpy(&pixels[i], &fill, 4);
  }
}

glm::u8vec4 Bitmap::At(int x, int y) const {
  // Neither this nor Set checks its arguments: x must be in 0..width-1 and y in 0..height-1. In a
  // picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, glm::u8vec4 colour) {
  std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], &colour, 4);
}

namespace {

// Takes over `data` and frees it. Null, stb's sign of failure, becomes an empty picture, so Decode
// fails without logging.
Bitmap FromStb(stbi_uc* data, int width, int height) {
  Bitmap image;
  if (!data) return image;
  image.width = width;
  image.height = height;
  image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace

Bitmap Bitmap::Load(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    Log::Error("Cannot read the picture {}: {}", path, stbi_failure_reason());
    return {};
  }
  return FromStb(data, width, height);
}

Bitmap Bitmap::Decode(const std::uint8_t* data, std::size_t size) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded =
      stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
  return FromStb(decoded, width, height);
}

Bitmap Bitmap::DecodeBounded(const std::uint8_t* data, std::size_t size, int max_side) {
  int width = 0, height = 0, channels = 0;
  // The size test must come first: stb takes the length as an int, and the cast would change a
  // larger value.
  if (size > static_cast<std::size_t>(INT32_MAX) ||
      !stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) ||
      width <= 0 || height <= 0 || width > max_side || height > max_side) {
    return {};
  }
  return Decode(data, size);
}

bool Bitmap::SavePng(const std::string& path) const {
  if (Empty()) return false;
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    Log::Error("Cannot write the picture {}", path);
    return false;
  }
  return true;
}

std::vector<std::uint8_t> Bitmap::EncodePng() const {
  std::vector<std::uint8_t> out;
  if (Empty()) return out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // stb takes a plain function pointer, so the lambda captures nothing and reaches `out`
        // through `context`. Appending keeps the bytes in order however many pieces arrive.
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
      },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace Engine
