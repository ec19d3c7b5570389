/*
 * Turns a string into placed glyphs, draws them, and sizes rectangles to fit such text. Layout is
 * lazy: a change raises a version number, and the next reader compares it, the pixel box and the
 * canvas scale with those of the cached layout. Layout works in pixels with y down from the top,
 * while rectangles are in canvas units with y up, so results are divided by the density and
 * flipped on the way out. The fitter watches the same version number and writes a new size into
 * the rectangle.
 */
#include "engine/widgets/label.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {
namespace {

constexpr float kDefaultSize = 19;

}  // namespace

Label::Label() { raycast_target = false; }

// An equal text leaves the version alone, so setting it every frame costs no new layout.
void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

float Label::Density() const {
  const RectTransform* rect = rectTransform();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? canvas->scale() : 1.0f;
}

// The family is settled in steps: empty or "body" becomes the theme's body face and "title" its
// title face. Without a theme both names are cleared, so that the library is not asked for a font
// called "body".
TextStyle Label::Style(float density) const {
  const Theme* theme = Theme::Current();
  FontLibrary& fonts = FontLibrary::Shared();
  TextStyle out;
  std::string family = font;
  if (theme && (family.empty() || family == "body")) family = theme->BodyFont();
  if (theme && family == "title") family = theme->TitleFont();
  if (family == "body" || family == "title") family.clear();
  out.font = fonts.Find(family);
  // The label's own size wins, then the theme's size for `style`, then the default. The default 19
  // at density 1.5 is 28.5, which rounds to 29 pixels; the floor of 1 below keeps tiny scales from
  // asking for a size of 0.
  float reference = size > 0 ? size : theme ? theme->FontSize(style, kDefaultSize) : kDefaultSize;
  out.pixel_size = std::max(1, static_cast<int>(std::lround(reference * density)));
  out.min_pixel_size = std::max(1, static_cast<int>(std::lround(min_size * density)));
  out.bold = bold;
  out.wrap = wrap;
  out.line_spacing = line_spacing;
  out.horizontal = align;
  out.vertical = vertical_align;
  out.overflow = overflow;
  // It holds `this`, so the style must not outlive the label. A missing picture counts as square.
  out.sprite_aspect = [this](int index) {
    const Theme* current = Theme::Current();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return 1.0f;
    const Sprite* sprite = current->FindSprite(sprites[index]);
    return sprite && sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
  };
  return out;
}

const TextLayout& Label::Layout() {
  float density = Density();
  const RectTransform* rect = rectTransform();
  glm::vec2 box = rect ? glm::round(rect->RectSize() * density) : glm::vec2(0);
  // The laid version starts at 0 and the text's at 1, so the first call lays out. Public fields
  // are not compared here, hence Restyle().
  if (laid_version_ == version_ && laid_box_ == box && laid_density_ == density) return layout_;
  layout_ = LayoutText(FontLibrary::Shared(), text_, rich, Style(density), box);
  laid_version_ = version_;
  laid_box_ = box;
  laid_density_ = density;
  return layout_;
}

glm::vec2 Label::PreferredSize(float max_width) {
  float density = Density();
  glm::vec2 pixels =
      MeasureText(FontLibrary::Shared(), text_, rich, Style(density), max_width * density);
  // Rounded up, so that the box is not a fraction too narrow: 101 pixels at density 2 are 50.5
  // units and give 51.
  return glm::ceil(pixels / density);
}

std::pair<glm::vec2, float> Label::CaretAt(std::size_t index) {
  const TextLayout& layout = Layout();
  float density = Density();
  const RectTransform* rect = rectTransform();
  glm::vec2 origin = rect ? glm::vec2(rect->rect().min.x, rect->rect().max.y) : glm::vec2(0);
  glm::vec2 pen{0, 0};
  if (index < layout.char_x.size()) {
    pen = {layout.char_x[index], layout.lines[layout.char_line[index]].top};
  } else if (!layout.lines.empty()) {
    const LaidLine& last = layout.lines.back();
    pen = {last.left + last.width, last.top};
  } else {
    // With no lines the caret stands where the first one would start: in a centred box 200 pixels
    // wide, at 100.
    float left = align == HorizontalAlign::Centre  ? laid_box_.x / 2
                 : align == HorizontalAlign::Right ? laid_box_.x
                                                   : 0;
    float top = vertical_align == VerticalAlign::Middle   ? (laid_box_.y - layout.line_height) / 2
                : vertical_align == VerticalAlign::Bottom ? laid_box_.y - layout.line_height
                                                          : 0;
    pen = {left, top};
  }
  float height = layout.line_height;
  if (height <= 0) height = std::round(Style(density).pixel_size * 1.2f);
  // The pen is the line's top measured downwards, so adding the height before negating gives the
  // caret's bottom point.
  return {origin + glm::vec2(pen.x, -(pen.y + height)) / density, height / density};
}

void Label::Draw(DrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect || text_.empty()) return;
  const TextLayout& layout = Layout();
  Look look = CurrentLook();
  Colour base = colour * look.tint;
  base.a *= context.alpha;
  if (base.a <= 0) return;
  const Rect& area = rect->rect();
  glm::vec2 top_left{area.min.x, area.max.y};
  // On screen the text starts on a whole pixel, so that its glyphs stay sharp.
  glm::vec2 origin = context.world ? top_left : glm::round(context.ToTarget(top_left));
  // World text is laid out in pixels but drawn in canvas units, so each pixel shrinks by the
  // density; on screen the target is in pixels already.
  float unit = context.world ? 1.0f / laid_density_ : 1.0f;
  const Theme* theme = Theme::Current();
  if (shadow.a > 0) {
    // A pixel of the screen around every glyph, and one more down and to the right.
    const float step = context.world ? unit : 1.0f;
    const glm::vec2 offsets[] = {{step, 0}, {-step, 0}, {0, step}, {0, -step}, {step, -step}};
    Colour dark = shadow;
    dark.a *= base.a;
    // The whole outline goes into the list before the glyphs, so that it does not cover a
    // neighbouring letter.
    for (const glm::vec2 offset : offsets) {
      for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.sprite >= 0 || glyph.source >= shown_bytes) continue;
        Rect position{origin + offset + glm::vec2(glyph.min.x, -glyph.max.y) * unit,
                      origin + offset + glm::vec2(glyph.max.x, -glyph.min.y) * unit};
        glm::vec2 size = glyph.max - glyph.min;
        Rect uv{glm::vec2(glyph.atlas_position), glm::vec2(glyph.atlas_position) + size};
        context.list.AddQuad(position, uv, kGlyphTexture, dark.Bytes());
      }
    }
  }
  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.source >= shown_bytes) continue;
    Colour shade = glyph.colour ? Colour::FromPacked(glyph.colour) : colour;
    shade = shade * look.tint;
    shade.a *= context.alpha;
    Rect position{origin + glm::vec2(glyph.min.x, -glyph.max.y) * unit,
                  origin + glm::vec2(glyph.max.x, -glyph.min.y) * unit};
    if (glyph.sprite >= 0) {
      const Sprite* picture = theme && static_cast<std::size_t>(glyph.sprite) < sprites.size()
                                  ? theme->FindSprite(sprites[glyph.sprite])
                                  : nullptr;
      if (!picture) continue;
      // Pictures keep their own colours unless a colour tag tints them.
      Colour tint = glyph.colour ? Colour::FromPacked(glyph.colour) : Colour::White();
      tint.a *= context.alpha;
      context.list.AddQuad(position, picture->uv, picture->texture, tint.Bytes());
      continue;
    }
    // Glyph texture coordinates are in atlas pixels, as the atlas may grow within a frame.
    glm::vec2 size = glyph.max - glyph.min;
    Rect uv{glm::vec2(glyph.atlas_position), glm::vec2(glyph.atlas_position) + size};
    context.list.AddQuad(position, uv, kGlyphTexture, shade.Bytes());
  }
}

bool TextFit::Refresh() {
  auto* label = GetComponent<Label>();
  auto* rect = GetComponent<RectTransform>();
  if (!label || !rect || !IsActiveAndEnabled()) return false;
  float width = rect->RectSize().x;
  // A fitted width is this method's own result, so only a fixed width counts as a change.
  if (label->version() == seen_version_ && (fit_width || width == seen_width_)) return false;
  // At least 1, because 0 means no wrapping: a width of 10 less a padding of 16 would give -6 and
  // measure the text as unwrapped.
  glm::vec2 wanted =
      label->PreferredSize(fit_width ? 0 : std::max(1.0f, width - padding.x)) + padding;
  glm::vec2 size = rect->size();
  glm::vec2 span = rect->RectSize() - size;  // what the anchors give
  // `size` is added to the anchors' span: with a span of 200 and 260 wanted, it becomes 60.
  if (fit_width) size.x = wanted.x - span.x;
  size.y = wanted.y - span.y;
  rect->SetSize(size);
  seen_version_ = label->version();
  seen_width_ = rect->RectSize().x;
  return true;
}

bool TextFit::RefreshAll(World& world) {
  bool changed = false;
  for (TextFit* fit : All()) {
    // Refresh() stands first, so that an earlier change does not short-circuit the remaining
    // labels.
    if (&fit->world() == &world) changed = fit->Refresh() || changed;
  }
  return changed;
}

}  // namespace Engine
