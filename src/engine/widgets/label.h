#pragma once

#include <string>
#include <vector>

#include "engine/scene/registered.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/graphic.h"

namespace Engine {

template <typename T>
class Schema;
class World;

/// Text in a rectangle, wrapped and aligned, in any language the fonts cover. Rich text takes
/// <color=#RRGGBB>, <b> and <sprite=N> tags (N indexes `sprites`, or the theme's text sprites).
/// The text is set again only when it, its look, its rectangle or the screen's scale changed.
class Label : public Graphic {
 public:
  /// A font family, or the theme's "title" or "body" face; empty for the body face.
  std::string font;
  /// In reference pixels; 0 takes the size the theme gives `style`.
  float size = 0;
  /// A type size of the theme: "title", "heading", "button", "body", "small" ...
  std::string style = "body";
  bool bold = false;
  bool wrap = true;
  bool rich = true;
  HorizontalAlign align = HorizontalAlign::Left;
  VerticalAlign vertical_align = VerticalAlign::Middle;
  TextOverflow overflow = TextOverflow::Overflow;
  /// The smallest size best fit may shrink to, in reference pixels.
  float min_size = 10;
  float line_spacing = 1.0f;
  /// Drawn as a thin outline under the text, so that it reads over pictures of any shade; none
  /// while clear.
  Colour shadow{0, 0, 0, 0};
  /// The pictures <sprite=N> shows, by theme name or content path.
  std::vector<std::string> sprites;
  /// Only characters that start before this byte of the text are drawn. The whole text is still
  /// laid out, so that text typed in letter by letter keeps its size and its line breaks.
  std::size_t shown_bytes = std::string::npos;

  Label();
  static void Describe(Schema<Label>& schema);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  /// Call after changing a public field from code, so that the text is set again.
  void Restyle() { ++version_; }
  /// Counts changes of the text and its look.
  unsigned version() const { return version_; }

  /// The size the text needs, in canvas units; wrapped at `max_width` when it is positive.
  glm::vec2 PreferredSize(float max_width = 0);
  /// The layout at the canvas's current scale, in pixels.
  const TextLayout& Layout();
  /// Where a caret before the character at `index` (in characters) stands: its bottom point in
  /// canvas units, and its height.
  std::pair<glm::vec2, float> CaretAt(std::size_t index);

  void Draw(DrawContext& context) override;

 private:
  TextStyle Style(float density) const;
  float Density() const;

  std::string text_;
  unsigned version_ = 1;
  TextLayout layout_;
  unsigned laid_version_ = 0;
  glm::vec2 laid_box_{-1};
  float laid_density_ = 0;
};

/// Keeps a label's rectangle as tall as its text at its width (or, with `fit_width`, as wide as
/// one line of it), so that notes of any length stack without being clipped.
class TextFit : public Component, public Registered<TextFit> {
 public:
  bool fit_width = false;
  /// Added around the text: width, height.
  glm::vec2 padding{0};

  static void Describe(Schema<TextFit>& schema);

  /// Sizes the label again if its text or width changed; true when the size changed.
  bool Refresh();
  static bool RefreshAll(World& world);

 private:
  unsigned seen_version_ = 0;
  float seen_width_ = -1;
};

}  // namespace Engine
