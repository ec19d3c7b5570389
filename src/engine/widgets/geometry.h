/*
 * Supplies the rectangle and colour values that layout, hit tests and drawing pass around by
 * value. Neither type enforces its ranges when built, so a rectangle may be inverted and a channel
 * may leave 0 to 1; Empty and Bytes are where those cases are handled.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

/// An axis-aligned rectangle, y up.
struct Rect {
  glm::vec2 min{0};
  glm::vec2 max{0};

  static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) {
    return {position, position + size};
  }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(glm::vec2 point) const {
    // The min edges are inside and the max edges outside, so a point on the border between two
    // touching rectangles belongs to just one of them.
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  Rect Intersect(const Rect& other) const {
    Rect out{glm::max(min, other.min), glm::min(max, other.max)};
    // Rectangles that don't meet would give a max below min; raising it to min leaves a zero-sized
    // result that Empty reports.
    out.max = glm::max(out.max, out.min);
    return out;
  }
  Rect Inset(float left, float top, float right, float bottom) const {
    // Negative amounts grow the rectangle, as HoleMask does for its padding. Amounts larger than
    // the size leave it inverted, and so Empty.
    return {{min.x + left, min.y + bottom}, {max.x - right, max.y - top}};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

/// A colour with straight alpha, each channel 0 to 1.
struct Colour {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Colour White() { return {1, 1, 1, 1}; }
  static constexpr Colour Clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBBAA.
  static Colour FromPacked(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
  }
  /// Reads "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Colour> Parse(std::string_view text);

  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  glm::u8vec4 Bytes() const {
    auto byte = [](float v) {
      // Clamping comes before the conversion so that a tint above 1 stays at 255 instead of
      // wrapping. A value of 0.5 gives 127.5, which rounds to 128.
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
  }
  friend bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace Engine
