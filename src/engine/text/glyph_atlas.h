#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

/// Where a rasterised glyph sits in the atlas and how it is placed against the pen, in pixels.
struct GlyphEntry {
  /// Top-left corner and size in the atlas; a zero size for blank glyphs such as spaces.
  glm::ivec2 atlas_position{0};
  glm::ivec2 size{0};
  /// From the pen on the baseline to the bitmap's top-left corner, y up.
  glm::vec2 bearing{0};
  float advance = 0;
};

/// One greyscale texture holding every glyph drawn so far. Glyphs are packed on shelves; when it
/// is full it grows (doubling, up to a limit), keeping what it holds. The renderer uploads it
/// again whenever `version()` changes.
class GlyphAtlas {
 public:
  static constexpr int kMaxSide = 4096;

  explicit GlyphAtlas(int side = 512);

  using Key = std::uint64_t;
  const GlyphEntry* Find(Key key) const;
  /// Copies a coverage bitmap in (rows top to bottom, `pitch` bytes apart) and remembers it.
  /// Returns null when even the largest atlas has no room.
  const GlyphEntry* Add(Key key, GlyphEntry entry, const std::uint8_t* bitmap, int pitch);
  /// Forgets every glyph (they are rasterised again on use).
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint32_t version() const { return version_; }
  std::size_t GlyphCount() const { return entries_.size(); }

 private:
  struct Shelf {
    int y;
    int height;
    int used;
  };
  bool Place(glm::ivec2 size, glm::ivec2& at);
  bool Grow();

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Shelf> shelves_;
  std::unordered_map<Key, GlyphEntry> entries_;
  std::uint32_t version_ = 1;
};

}  // namespace Engine
