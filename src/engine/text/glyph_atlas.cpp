#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr int kPadding = 1;  // keeps neighbours from bleeding in under linear filtering

}  // namespace

GlyphAtlas::GlyphAtlas(int side)
    : width_(side), height_(side), pixels_(static_cast<std::size_t>(side) * side, 0) {}

const GlyphEntry* GlyphAtlas::Find(Key key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

const GlyphEntry* GlyphAtlas::Add(Key key, GlyphEntry entry, const std::uint8_t* bitmap,
                                  int pitch) {
  if (entry.size.x > 0 && entry.size.y > 0) {
    glm::ivec2 at;
    while (!Place(entry.size, at)) {
      if (!Grow()) return nullptr;
    }
    for (int row = 0; row < entry.size.y; ++row) {
      std::memcpy(&pixels_[static_cast<std::size_t>(at.y + row) * width_ + at.x],
                  bitmap + static_cast<std::ptrdiff_t>(row) * pitch, entry.size.x);
    }
    entry.atlas_position = at;
    ++version_;
  }
  return &entries_.insert_or_assign(key, entry).first->second;
}

void GlyphAtlas::Clear() {
  entries_.clear();
  shelves_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++version_;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 padded = size + kPadding;
  // The lowest shelf that is tall enough and not much taller, so that shelves stay dense.
  Shelf* best = nullptr;
  for (auto& shelf : shelves_) {
    if (shelf.height < padded.y || shelf.used + padded.x > width_) continue;
    if (shelf.height > padded.y * 2 && padded.y > 4) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + padded.y > height_ || padded.x > width_) return false;
    shelves_.push_back({top, padded.y, 0});
    best = &shelves_.back();
  }
  at = {best->used, best->y};
  best->used += padded.x;
  return true;
}

bool GlyphAtlas::Grow() {
  if (height_ >= kMaxSide) return false;
  // Rows keep their place when only the height grows, so the stored positions stay right.
  height_ *= 2;
  pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
  ++version_;
  return true;
}

}  // namespace Engine
