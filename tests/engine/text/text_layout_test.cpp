/*
 * Checks the way from marked-up text to placed lines: finding glyphs, wrapping, overflow,
 * alignment, markup and the atlas that stores glyph bitmaps. Box widths are mostly measured from
 * sample text with the same font and style, so the wrapping tests do not depend on pixel widths
 * written by hand. The results are read back as text through the layout's map from characters to
 * source bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace {

using Engine::FontLibrary;
using Engine::TextStyle;

TextStyle Body(int pixel_size = 20) {
  TextStyle style;
  style.font = FontLibrary::Shared().Default();
  style.pixel_size = pixel_size;
  return style;
}

// Measured without rich text, as the layouts in these tests are, so a box made from this width
// fits exactly that sample.
float WidthOf(const std::string& text, const TextStyle& style = Body()) {
  return Engine::MeasureText(FontLibrary::Shared(), text, false, style).x;
}

/// The text of each laid-out line, trailing spaces dropped.
std::vector<std::string> Lines(const std::string& text, const Engine::TextLayout& layout) {
  std::vector<std::string> lines;
  for (const auto& line : layout.lines) {
    // An empty line has no first character to look up, yet it still adds an entry, so the number
    // of lines stays comparable.
    if (line.char_count == 0) {
      lines.emplace_back();
      continue;
    }
    // Lines count characters while substr needs bytes, and a Chinese character here takes three,
    // so char_source translates. A line's part runs to the byte where the character after it
    // starts, or to the end of the text for the last line.
    std::size_t first = layout.char_source[line.first_char];
    std::size_t last = line.first_char + line.char_count;
    std::size_t end = last < layout.char_source.size() ? layout.char_source[last] : text.size();
    std::string part = text.substr(first, end - first);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\n')) part.pop_back();
    lines.push_back(part);
  }
  return lines;
}

TEST(Fonts, EveryGlyphOfBothLanguagesIsFound) {
  FontLibrary& fonts = FontLibrary::Shared();
  ASSERT_TRUE(fonts.HasFaces());
  // The last name belongs to no face, so Find must still give an id from which glyphs can be
  // resolved.
  for (Engine::FontId font :
       {fonts.Default(), fonts.Find("DejaVu Serif"), fonts.Find("No Such Face")}) {
    for (char32_t c : std::u32string(U"Aé…€村庄粮食，。「」ñ")) {
      // Glyph 0 is the font's mark for a missing character, so any other index means a real glyph
      // was found.
      EXPECT_NE(fonts.Resolve(font, false, c).index, 0u) << static_cast<unsigned>(c);
      EXPECT_NE(fonts.Resolve(font, true, c).index, 0u) << static_cast<unsigned>(c);
    }
  }
}

// The expected lines carry no trailing spaces, since Lines strips them before the comparison.
struct WrapCase {
  std::string text;
  std::string fits;  // the box is exactly as wide as this
  std::vector<std::string> lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheLanguageAllows) {
  const WrapCase& c = GetParam();
  TextStyle style = Body();
  // The box height is 0, yet all the lines are expected back: with the style's default overflow,
  // only the width shapes the result.
  auto layout =
      Engine::LayoutText(FontLibrary::Shared(), c.text, false, style, {WidthOf(c.fits), 0});
  EXPECT_EQ(Lines(c.text, layout), c.lines);
  for (const auto& line : layout.lines) EXPECT_LE(line.width, WidthOf(c.fits) + 0.5f);
}

// In the case of seven Chinese characters and a box three wide, the lines hold three, three and
// one, as a break may fall between any two of them.
INSTANTIATE_TEST_SUITE_P(
    EnglishAndChinese, Wrapping,
    testing::Values(WrapCase{"bread and flour", "bread and", {"bread and", "flour"}},
                    WrapCase{"bread and flour", "bread and flour", {"bread and flour"}},
                    WrapCase{"wheat\nbread", "wheat bread", {"wheat", "bread"}},
                    // A word longer than the line breaks between letters.
                    WrapCase{"caravanserai", "caravan", {"caravan", "serai"}},
                    WrapCase{"我们的村庄很好", "我们的", {"我们的", "村庄很", "好"}},
                    // No line starts with a comma; the character before it moves down with it.
                    WrapCase{"你好，世界", "你好", {"你", "好，", "世界"}},
                    // Latin words inside Chinese text stay whole.
                    WrapCase{"建造 bakery 吧", "建造 bakery", {"建造 bakery", "吧"}}));

TEST(TextLayout, EllipsisEndsTheLastLineThatFits) {
  TextStyle style = Body();
  style.overflow = Engine::TextOverflow::Ellipsis;
  float width = WidthOf("olive oil and");
  // The box is 1.3 times the pixel size high, 26 pixels here, which leaves room for one line,
  // while the text is more than twice as long as the width allows.
  auto layout = Engine::LayoutText(FontLibrary::Shared(), "olive oil and dates and wine", false,
                                   style, {width, static_cast<float>(style.pixel_size) * 1.3f});
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.truncated);
  EXPECT_LE(layout.lines[0].width, width + 0.5f);
  // Only the first word is compared, because how many letters fit beside the ellipsis depends on
  // the font.
  EXPECT_EQ(Lines("olive oil and dates and wine", layout)[0].substr(0, 5), "olive");

  // Without wrapping, the height of 100 gives no second line: ten characters meet a width of four
  // and must be cut there.
  style.wrap = false;
  auto single = Engine::LayoutText(FontLibrary::Shared(), "一二三四五六七八九十", false, style,
                                   {WidthOf("一二三四"), 100});
  ASSERT_EQ(single.lines.size(), 1u);
  EXPECT_TRUE(single.truncated);
  EXPECT_LE(single.lines[0].width, WidthOf("一二三四") + 0.5f);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
  TextStyle style = Body(40);
  style.overflow = Engine::TextOverflow::BestFit;
  style.min_pixel_size = 8;
  const std::string text = "A long message about the harvest that will not fit at forty pixels";
  glm::vec2 box{300, 60};
  auto layout = Engine::LayoutText(FontLibrary::Shared(), text, false, style, box);
  // The size chosen is reported in the layout; the style still says 40.
  EXPECT_LT(layout.pixel_size, 40);
  EXPECT_FALSE(layout.truncated);
  EXPECT_LE(layout.size.y, box.y + 0.5f);

  // With the floor raised to 30 no allowed size fits this box, so the search ends with truncated
  // text, not with a size below the minimum.
  style.min_pixel_size = 30;
  EXPECT_TRUE(Engine::LayoutText(FontLibrary::Shared(), text, false, style, box).truncated);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  TextStyle style = Body();
  style.horizontal = Engine::HorizontalAlign::Right;
  style.vertical = Engine::VerticalAlign::Bottom;
  auto layout = Engine::LayoutText(FontLibrary::Shared(), "gold", false, style, {200, 100});
  ASSERT_EQ(layout.lines.size(), 1u);
  // The line's right edge is its left plus its width, and must meet the box edge at 200. Tops grow
  // downwards, so top plus line height must meet the bottom at 100.
  EXPECT_NEAR(layout.lines[0].left + layout.lines[0].width, 200, 1);
  EXPECT_NEAR(layout.lines[0].top + layout.line_height, 100, 1);
}

TEST(Markup, ReadsColoursBoldAndSpritesAndLeavesOtherTagsAsText) {
  auto chars = Engine::ParseMarkup("<color=#ff8000>5</color><b>x</b><sprite=12><i>", true);
  // The six are 5, x, the sprite, and the three characters of the unknown tag <i>.
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_EQ(chars[0].character, U'5');
  // The colour is packed as red, green, blue and alpha, with full alpha added to the six digits. A
  // character outside a colour tag has 0, as the x below shows.
  EXPECT_EQ(chars[0].colour, 0xff8000ffu);
  EXPECT_TRUE(chars[1].bold);
  EXPECT_EQ(chars[1].colour, 0u);
  EXPECT_EQ(chars[2].sprite, 12);
  EXPECT_EQ(chars[3].character, U'<');
  EXPECT_EQ(Engine::StripMarkup("<color=#00ff00>谷物</color> x3"), "谷物 x3");
  // Without rich text, tags are what the player typed.
  EXPECT_EQ(Engine::ParseMarkup("<b>", false).size(), 3u);
  // A broken byte does not stop the text.
  EXPECT_EQ(Engine::ParseMarkup("a\xff"
                                "b",
                                false)[1]
                .character,
            U'\uFFFD');
}

TEST(GlyphAtlas, GrowsAndKeepsWhatItHeld) {
  // Forty glyphs of 20 by 20 need 16,000 pixels, far more than the 4,096 of a 64 by 64 square, so
  // the atlas has to grow while it is being filled.
  Engine::GlyphAtlas atlas(64);
  std::vector<std::uint8_t> bitmap(std::size_t{20} * 20);
  Engine::GlyphEntry entry;
  entry.size = {20, 20};
  for (int i = 0; i < 40; ++i) {
    // Each glyph gets its own value, starting at 1 so that none matches an untouched zero. A glyph
    // lost, moved or overwritten during growth then shows a wrong number.
    std::fill(bitmap.begin(), bitmap.end(), static_cast<std::uint8_t>(i + 1));
    ASSERT_NE(atlas.Add(static_cast<Engine::GlyphAtlas::Key>(i), entry, bitmap.data(), 20),
              nullptr);
  }
  EXPECT_GT(atlas.height(), 64);
  for (int i = 0; i < 40; ++i) {
    const Engine::GlyphEntry* stored = atlas.Find(static_cast<Engine::GlyphAtlas::Key>(i));
    ASSERT_NE(stored, nullptr);
    // Looks at the middle of the stored square, well away from its neighbours. Positions are
    // looked up only after all the additions.
    glm::ivec2 at = stored->atlas_position + glm::ivec2(10);
    EXPECT_EQ(atlas.pixels()[at.y * atlas.width() + at.x], i + 1);
  }
}

}  // namespace
