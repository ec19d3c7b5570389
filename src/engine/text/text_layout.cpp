/*
 * Turns UTF-8 text, with or without tags, into positioned glyphs and sprites inside a box.
 * ParseMarkup flattens it into styled characters, MeasureChars finds their glyphs and advances,
 * BreakLines cuts them into lines and Place sets the pen positions. LayoutText drives these steps,
 * repeating the measuring and breaking at smaller sizes for best fit, or shortening the text with
 * an ellipsis. Lines and the vectors in Measured refer to characters by index, so a step that
 * alters the list must alter them with it.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kObject = 0xFFFC;  // stands for an inline sprite
constexpr char32_t kEllipsis = 0x2026;

/// Decodes one UTF-8 sequence at `at`, moving past it; a malformed byte reads as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  // A stray continuation byte or a sequence that runs past the end costs one byte, as does a bad
  // continuation byte further down. Decoding therefore moves forward on any input and resumes at
  // the next byte: E4 41 gives U+FFFD and then "A".
  if (length == 0 || at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  // The mask strips the length bits from the lead byte. For E4 B8 AD the length is 3 and the mask
  // 0x0F, leaving 4; the next bytes add six bits each, giving 0x138 and then 0x4E2D.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Reads "#RRGGBB" or "#RRGGBBAA" as 0xRRGGBBAA.
bool ParseHexColour(std::string_view text, std::uint32_t& colour) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return false;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  // Six digits get full alpha: "#FF8000" becomes 0xFF8000FF.
  colour = text.size() == 7 ? (value << 8) | 0xFF : value;
  return true;
}

/// Tag state while parsing: the colour stack and bold depth.
struct MarkupState {
  std::vector<std::uint32_t> colours;
  int bold = 0;
};

/// Reads a tag at `at` (which holds '<'); false when it is not one we know.
bool ReadTag(std::string_view text, std::size_t& at, MarkupState& state, int& sprite) {
  std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return false;
  std::string_view tag = text.substr(at + 1, close - at - 1);
  sprite = -1;
  if (tag == "b") {
    ++state.bold;
  } else if (tag == "/b") {
    // A surplus closing tag is ignored; a negative depth would cancel the next opening one.
    state.bold = std::max(0, state.bold - 1);
  } else if (tag == "/color") {
    if (!state.colours.empty()) state.colours.pop_back();
  } else if (tag.starts_with("color=")) {
    std::uint32_t colour = 0;
    std::string_view value = tag.substr(6);
    // Quotes round the value are optional. The size check keeps a lone quote from counting as both
    // ends, which would make the length below wrap round.
    if (value.size() > 1 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (!ParseHexColour(value, colour)) return false;
    state.colours.push_back(colour);
  } else if (tag.starts_with("sprite=")) {
    std::string_view digits = tag.substr(7);
    // Six digits at most keep the number well inside an int.
    if (digits.empty() || digits.size() > 6) return false;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    sprite = value;
  } else {
    return false;
  }
  at = close + 1;
  return true;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters beside which a line may break without a space, as in Chinese text. The sprite
// placeholder counts as one, so a line can also break next to a sprite.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) || c == kObject;
}

/// Punctuation that may not begin a line.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：？！）」』》〉】〕…—·,.;:?!)]}%”’";
  return kClosing.find(c) != std::u32string_view::npos;
}

/// Punctuation that may not end a line.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『《〈【〔([{“‘";
  return kOpening.find(c) != std::u32string_view::npos;
}

/// May a line start at `at`?
bool CanBreakBefore(const std::vector<StyledChar>& chars, std::size_t at) {
  if (at == 0 || at >= chars.size()) return false;
  char32_t before = chars[at - 1].character;
  char32_t here = chars[at].character;
  // A space stays at the end of the line before, where BreakLines leaves it out of the width.
  if (IsSpace(here)) return false;
  // The prohibitions come before the permissions below, because fullwidth punctuation is also
  // wide: a break between two Chinese characters is allowed, but not between one and a following
  // "，".
  if (IsClosing(here) || IsOpening(before)) return false;
  if (IsSpace(before)) return true;
  return IsWide(before) || IsWide(here);
}

/// Per-character advances and glyphs at one size.
struct Measured {
  // The three vectors have one element per character. Sprites leave glyph and entry at their
  // defaults, and a newline leaves its advance at zero too.
  std::vector<float> advance;
  std::vector<FaceGlyph> glyph;
  std::vector<GlyphEntry> entry;
  LineMetrics metrics;
  float sprite_height = 0;
};

Measured MeasureChars(FontLibrary& fonts, const std::vector<StyledChar>& chars,
                      const TextStyle& style, int pixel_size) {
  Measured out;
  out.metrics = fonts.Metrics(style.font, style.bold, pixel_size);
  out.sprite_height = static_cast<float>(pixel_size) * 1.1f;
  out.advance.resize(chars.size());
  out.glyph.resize(chars.size());
  out.entry.resize(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    if (c.sprite >= 0) {
      float aspect = style.sprite_aspect ? style.sprite_aspect(c.sprite) : 1.0f;
      // The two extra pixels are the margins Place leaves, one on each side. At size 20 a square
      // sprite is 22 high and advances 24.
      out.advance[i] = std::round(out.sprite_height * aspect) + 2;
      continue;
    }
    if (c.character == '\n') continue;
    out.glyph[i] = fonts.Resolve(style.font, style.bold || c.bold, c.character);
    out.entry[i] = fonts.Glyph(out.glyph[i], pixel_size);
    // Whole advances from a whole starting point keep the pen on whole pixels throughout the line.
    out.advance[i] = std::round(out.entry[i].advance);
  }
  return out;
}

/// Breaks the characters into lines no wider than `width` (when wrapping).
std::vector<LaidLine> BreakLines(const std::vector<StyledChar>& chars, const Measured& measured,
                                 bool wrap, float width) {
  std::vector<LaidLine> lines;
  std::size_t start = 0;
  std::size_t last_break = 0;
  float x = 0;
  // Closes the line at `end` and starts the following one at `next`. The two are equal when
  // wrapping; after a newline `next` is one further, so the newline belongs to no line.
  auto end_line = [&](std::size_t end, std::size_t next) {
    LaidLine line;
    line.first_char = start;
    line.char_count = end - start;
    // Trailing spaces remain in the character count but not in the width, so they do not shift
    // centred or right-aligned text.
    std::size_t visible = end;
    while (visible > start && IsSpace(chars[visible - 1].character)) --visible;
    for (std::size_t i = start; i < visible; ++i) line.width += measured.advance[i];
    lines.push_back(line);
    start = last_break = next;
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].character == '\n') {
      end_line(i, i + 1);
      x = 0;
      continue;
    }
    if (CanBreakBefore(chars, i)) last_break = i;
    float advance = measured.advance[i];
    // Requiring i > start gives a line at least one character; one wider than the box would
    // otherwise be preceded by an empty line. A width of zero sets no limit.
    bool overflows = wrap && width > 0 && x + advance > width && i > start;
    if (overflows && !IsSpace(chars[i].character)) {
      // Breaks at the last allowed place, or inside the word when the line has none. With advances
      // of 10 and a width of 50, "aaa bbbb" overflows at the second "b", and the line ends before
      // the first.
      std::size_t at = last_break > start ? last_break : i;
      end_line(at, at);
      x = 0;
      // The characters between the break and this one have moved to the new line, so its width
      // starts with theirs.
      for (std::size_t j = start; j < i; ++j) x += measured.advance[j];
    }
    x += advance;
  }
  // Closes what remains. Empty text still yields one empty line, and so does a newline at the end,
  // which means the result has at least one line.
  end_line(chars.size(), chars.size());
  return lines;
}

/// Cuts the last kept line so that it ends in an ellipsis within the width.
void EndWithEllipsis(std::vector<StyledChar>& chars, std::vector<LaidLine>& lines, std::size_t keep,
                     FontLibrary& fonts, const TextStyle& style, int pixel_size, float width,
                     Measured& measured) {
  // `keep` must be at least 1, since the last line is read next; LayoutText sees to that.
  lines.resize(keep);
  LaidLine& last = lines.back();
  StyledChar ellipsis;
  ellipsis.character = kEllipsis;
  std::size_t end = last.first_char + last.char_count;
  if (end > 0 && end <= chars.size()) {
    ellipsis.colour = chars[end - 1].colour;
    ellipsis.source = chars[end - 1].source;
  }
  FaceGlyph glyph = fonts.Resolve(style.font, style.bold, kEllipsis);
  GlyphEntry entry = fonts.Glyph(glyph, pixel_size);
  // The ellipsis has its space reserved first. With a width of 50 and advances of 10, the room is
  // 40, four characters stay and the line is 50 wide. If not even one fits, the ellipsis stands
  // alone.
  float room = width - std::round(entry.advance);
  float used = 0;
  std::size_t fit = last.first_char;
  while (fit < end && used + measured.advance[fit] <= room) used += measured.advance[fit++];
  while (fit > last.first_char && IsSpace(chars[fit - 1].character))
    used -= measured.advance[--fit];
  // Everything after the cut goes, and the ellipsis takes its place in the characters and in all
  // three measured vectors, keeping the indices aligned. Earlier lines lie before the cut and stay
  // valid.
  chars.resize(fit);
  chars.push_back(ellipsis);
  measured.advance.resize(fit);
  measured.glyph.resize(fit);
  measured.entry.resize(fit);
  measured.advance.push_back(std::round(entry.advance));
  measured.glyph.push_back(glyph);
  measured.entry.push_back(entry);
  last.char_count = chars.size() - last.first_char;
  last.width = used + std::round(entry.advance);
}

/// Places lines and glyphs in the box.
void Place(const std::vector<StyledChar>& chars, const Measured& measured,
           std::vector<LaidLine>& lines, const TextStyle& style, glm::vec2 box,
           TextLayout& layout) {
  float natural = measured.metrics.Height();
  layout.line_height = std::round(natural * style.line_spacing);
  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, line.width);
  layout.size = {widest, layout.line_height * static_cast<float>(lines.size())};
  // Without a box width, lines align against the widest of them.
  float align_width = box.x > 0 ? box.x : widest;
  float top = 0;
  if (box.y > 0 && style.vertical == VerticalAlign::Middle) top = (box.y - layout.size.y) / 2;
  if (box.y > 0 && style.vertical == VerticalAlign::Bottom) top = box.y - layout.size.y;
  top = std::round(top);
  // Half of the extra line spacing goes above the text: a natural height of 20 spaced by 1.5 gives
  // lines of 30 with a lead of 5.
  float lead = std::round((layout.line_height - natural) / 2);

  // Newlines lie outside the lines and keep these zeros.
  layout.char_x.assign(chars.size(), 0);
  layout.char_line.assign(chars.size(), 0);
  layout.char_source.resize(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) layout.char_source[i] = chars[i].source;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    LaidLine& line = lines[n];
    float left = 0;
    if (style.horizontal == HorizontalAlign::Centre) left = (align_width - line.width) / 2;
    if (style.horizontal == HorizontalAlign::Right) left = align_width - line.width;
    line.left = std::round(left);
    line.top = top + layout.line_height * static_cast<float>(n);
    float baseline = line.top + lead + std::round(measured.metrics.ascent);
    float pen = line.left;
    for (std::size_t i = line.first_char; i < line.first_char + line.char_count; ++i) {
      layout.char_x[i] = pen;
      layout.char_line[i] = n;
      const StyledChar& c = chars[i];
      if (c.sprite >= 0) {
        PlacedGlyph sprite;
        // Sprites reach half the descent below the baseline.
        float bottom = baseline + std::round(measured.metrics.descent * 0.5f);
        sprite.min = {pen + 1, bottom - measured.sprite_height};
        sprite.max = {pen + measured.advance[i] - 1, bottom};
        sprite.sprite = c.sprite;
        sprite.colour = c.colour;
        sprite.source = c.source;
        layout.glyphs.push_back(sprite);
      } else if (measured.entry[i].size.x > 0) {
        const GlyphEntry& entry = measured.entry[i];
        PlacedGlyph glyph;
        // The bearing points up while y in the box runs down, hence the subtraction: a baseline at
        // 20 and a bearing of 12 put the top at 8.
        glyph.min = {pen + entry.bearing.x, baseline - entry.bearing.y};
        glyph.max = glyph.min + glm::vec2(entry.size);
        glyph.atlas_position = entry.atlas_position;
        glyph.colour = c.colour;
        glyph.source = c.source;
        layout.glyphs.push_back(glyph);
      }
      pen += measured.advance[i];
    }
  }
  layout.lines = std::move(lines);
}

}  // namespace

std::vector<StyledChar> ParseMarkup(std::string_view text, bool rich) {
  std::vector<StyledChar> chars;
  // Each character takes at least one byte, so this bound spares the vector any regrowth.
  chars.reserve(text.size());
  MarkupState state;
  std::size_t at = 0;
  while (at < text.size()) {
    // Both readers move `at`, so the offset is taken first; for a sprite it is that of the tag's
    // opening bracket.
    std::size_t start = at;
    int sprite = -1;
    if (rich && text[at] == '<' && ReadTag(text, at, state, sprite)) {
      if (sprite < 0) continue;
      chars.push_back({kObject, state.colours.empty() ? 0u : state.colours.back(), false, sprite,
                       static_cast<std::uint32_t>(start)});
      continue;
    }
    char32_t character = DecodeUtf8(text, at);
    // Dropping carriage returns makes CR LF a single line end.
    if (character == '\r') continue;
    chars.push_back({character, state.colours.empty() ? 0u : state.colours.back(), state.bold > 0,
                     -1, static_cast<std::uint32_t>(start)});
  }
  return chars;
}

std::string StripMarkup(std::string_view text) {
  std::string out;
  // The text passes through the decoder, so carriage returns vanish and malformed bytes come out
  // as U+FFFD even where there are no tags.
  for (const auto& c : ParseMarkup(text, true)) {
    if (c.sprite < 0) AppendUtf8(out, c.character);
  }
  return out;
}

// The reverse of DecodeUtf8: U+4E2D is split into 4, 0x38 and 0x2D and written as E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Counts the raw text: tags count character by character, carriage returns are included, and a
// malformed byte counts as one.
std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) DecodeUtf8(text, at);
  return count;
}

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, bool rich, const TextStyle& style,
                      glm::vec2 box) {
  std::vector<StyledChar> chars = ParseMarkup(text, rich);
  int size = std::max(1, style.pixel_size);
  // A minimum above the wanted size is lowered to it, in which case best fit has nothing to
  // shrink.
  const int smallest = std::clamp(style.min_pixel_size, 1, size);
  while (true) {
    Measured measured = MeasureChars(fonts, chars, style, size);
    std::vector<LaidLine> lines = BreakLines(chars, measured, style.wrap, box.x);
    float line_height = std::round(measured.metrics.Height() * style.line_spacing);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    // Half a pixel of tolerance absorbs fractional boxes and rounding; a box side of zero is
    // unbounded.
    bool too_tall = box.y > 0 && line_height * static_cast<float>(lines.size()) > box.y + 0.5f;
    bool too_wide = box.x > 0 && widest > box.x + 0.5f;
    bool fits = !too_tall && !too_wide;
    TextLayout layout;
    if (style.overflow == TextOverflow::BestFit && !fits && size > smallest) {
      // Steps down by a twelfth, but at least one pixel so that the loop ends: 36 goes to 33, 31
      // and 29, and below 24 it falls by one at a time.
      size = std::max(smallest, size - std::max(1, size / 12));
      continue;
    }
    if (style.overflow == TextOverflow::Ellipsis && !fits && !chars.empty()) {
      std::size_t keep = lines.size();
      // Only whole lines count: a box 50 high with lines of 20 keeps two. One line stays even when
      // the box is lower than that.
      if (too_tall) keep = std::max<std::size_t>(1, static_cast<std::size_t>(box.y / line_height));
      // Without wrapping, the first line that is too wide is where the text is cut.
      if (!too_tall && too_wide) {
        keep = 0;
        while (keep < lines.size() && lines[keep].width <= box.x + 0.5f) ++keep;
        keep = std::min(keep + 1, lines.size());
      }
      EndWithEllipsis(chars, lines, keep, fonts, style, size, box.x > 0 ? box.x : widest, measured);
      layout.truncated = true;
    } else {
      // No character has been removed here; the flag then only tells that the text exceeds its
      // box, as when best fit has reached its smallest size.
      layout.truncated = !fits && style.overflow != TextOverflow::Overflow;
    }
    layout.pixel_size = size;
    Place(chars, measured, lines, style, box, layout);
    return layout;
  }
}

glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, bool rich, const TextStyle& style,
                      float max_width) {
  TextStyle unbounded = style;
  // Overflow mode neither shrinks nor cuts, and the zero height below sets no limit, so the result
  // is the full extent at the style's own size. Wrapping follows `max_width` alone, whatever the
  // style says.
  unbounded.overflow = TextOverflow::Overflow;
  unbounded.wrap = max_width > 0;
  return LayoutText(fonts, text, rich, unbounded, {max_width, 0}).size;
}

}  // namespace Engine
