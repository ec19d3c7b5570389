#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/font.h"

namespace Engine {

/// One character of marked-up text, with the look its tags gave it.
struct StyledChar {
  char32_t character = 0;
  /// Colour from a <color> tag, as 0xRRGGBBAA; 0 keeps the text's own colour.
  std::uint32_t colour = 0;
  bool bold = false;
  /// An inline picture from <sprite=N>, or -1.
  int sprite = -1;
  /// Byte offset of the character in the source text.
  std::uint32_t source = 0;
};

/// Splits UTF-8 text into characters. With `rich`, <color=#RRGGBB[AA]>...</color>, <b>...</b> and
/// <sprite=N> are read as tags; anything else in angle brackets stays text.
std::vector<StyledChar> ParseMarkup(std::string_view text, bool rich);
/// Removes the tags, keeping only what is shown.
std::string StripMarkup(std::string_view text);
/// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t character);
/// The number of Unicode characters in UTF-8 text.
std::size_t CountCharacters(std::string_view text);

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
/// What a label does with text that does not fit its box.
enum class TextOverflow {
  /// Lines run on past the box.
  Overflow,
  /// The last line that fits ends in "…".
  Ellipsis,
  /// The size shrinks, down to the smallest size, until the text fits.
  BestFit,
};

struct TextStyle {
  FontId font = 0;
  /// Pixels per em.
  int pixel_size = 16;
  /// The smallest size BestFit may shrink to.
  int min_pixel_size = 8;
  bool bold = false;
  bool wrap = true;
  float line_spacing = 1.0f;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  TextOverflow overflow = TextOverflow::Overflow;
  /// Width over height of inline sprite N; null draws them square.
  std::function<float(int)> sprite_aspect;
};

/// A glyph or inline sprite placed in the box, in pixels, origin at the box's top-left, y down.
struct PlacedGlyph {
  glm::vec2 min{0};
  glm::vec2 max{0};
  /// Atlas rectangle of a glyph (unused for sprites).
  glm::ivec2 atlas_position{0};
  std::uint32_t colour = 0;
  int sprite = -1;
  /// The byte offset in the source of the character it shows.
  std::uint32_t source = 0;
};

/// A laid-out line: where its characters start and where it sits.
struct LaidLine {
  std::size_t first_char = 0;
  std::size_t char_count = 0;
  float left = 0;
  float top = 0;
  float width = 0;
};

/// Text set in a box: glyphs to draw, lines, and the pen position of every character (for
/// carets), all in pixels.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<LaidLine> lines;
  /// Left edge of each source character, on its line.
  std::vector<float> char_x;
  std::vector<std::size_t> char_line;
  /// The byte offset of each character in the source.
  std::vector<std::uint32_t> char_source;
  float line_height = 0;
  /// Extent of the text (widest line, all lines).
  glm::vec2 size{0};
  /// The size it was set at, after any shrinking.
  int pixel_size = 0;
  /// Some text was left out (ellipsis) or still does not fit (best fit at its smallest).
  bool truncated = false;
};

/// Sets marked-up text in a box of the given size in pixels. Latin wraps at spaces (a word too
/// long for a line breaks between letters); Chinese may break between any two characters, but
/// not before closing or after opening punctuation.
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, bool rich, const TextStyle& style,
                      glm::vec2 box);

/// The size the text needs: unbounded lines, or wrapped at `max_width` when it is positive.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, bool rich, const TextStyle& style,
                      float max_width = 0);

}  // namespace Engine
