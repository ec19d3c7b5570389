#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace Engine {

/// One loaded face of a font file, by its index in the library.
using FaceId = std::uint16_t;

/// A font as the interface names it: the faces to try, in order, for regular and for bold text.
/// The chains end in the fallbacks, so that Latin, symbols and Chinese all find a glyph.
using FontId = std::uint16_t;

/// A glyph of one face, found for a character.
struct FaceGlyph {
  FaceId face = 0;
  std::uint32_t index = 0;
  /// Drawn by thickening a regular face, because the chain has no bold face for it.
  bool synthetic_bold = false;
};

/// Ascent, descent and advance figures at one pixel size.
struct LineMetrics {
  float ascent = 0;
  float descent = 0;
  float Height() const { return ascent + descent; }
};

/// The type faces the interface draws with. Families are found by name in the system's font
/// folders; every family is backed by the fallbacks (a Latin sans and a Chinese face), and the
/// glyphs are rasterised into one atlas at the pixel size the screen needs.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The process's fonts, made on first use.
  static FontLibrary& Shared();

  /// The font of a family such as "DejaVu Serif"; the default font when the family is not
  /// installed (logged once). An empty name is the default font.
  FontId Find(std::string_view family);
  /// A sans face for Latin and a Chinese face behind it.
  FontId Default();
  /// Puts a Chinese family first in the fallbacks (the theme's choice of Chinese face).
  void SetChineseFamily(std::string_view family);

  /// The first face in the font's chain that has the character; the first face's missing-glyph
  /// box when none has it.
  FaceGlyph Resolve(FontId font, bool bold, char32_t character);
  /// The largest ascent and descent over the font's chain, so that lines keep one height
  /// whichever script they hold.
  LineMetrics Metrics(FontId font, bool bold, int pixel_size);
  /// The glyph at a pixel size, rasterised into the atlas on first use.
  GlyphEntry Glyph(const FaceGlyph& glyph, int pixel_size);

  GlyphAtlas& atlas() { return atlas_; }
  /// True when some face was found at all; the interface draws no text without one.
  bool HasFaces();

 private:
  struct State;
  std::unique_ptr<State> state_;
  GlyphAtlas atlas_;
};

}  // namespace Engine
