/*
 * Turns widgets into quads and triangles in the frame's DrawList, and answers whether a point hits
 * them. Geometry is worked out in canvas units and goes through DrawContext::ToTarget just before
 * it is added to the list. UiImage picks its sprite and tint from the control set as look source,
 * then draws a plain, nine-sliced or radial shape, cutting partial fills with ClipQuad. HoleMask
 * draws a dim around a target and uses the same Hole result for drawing and for the pointer, so
 * the two agree.
 */
#include "engine/widgets/graphic.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace Engine {
namespace {

/// The part of a quad inside `keep`, with its texture coordinates cut to match.
bool ClipQuad(Rect& position, Rect& uv, const Rect& keep) {
  // With a position from 0 to 100 across, u from 0 to 1 and a keep that ends at 25, the quad ends
  // at 25 and u at 0.25. The picture is cut, not squeezed. When nothing is left, both arguments
  // stay as they were.
  Rect cut = position.Intersect(keep);
  if (cut.Empty()) return false;
  glm::vec2 size = position.size();
  auto u = [&](float x) {
    return uv.min.x + (x - position.min.x) / size.x * (uv.max.x - uv.min.x);
  };
  // Texture rows run down from the top while positions run up.
  auto v = [&](float y) {
    return uv.max.y + (y - position.min.y) / size.y * (uv.min.y - uv.max.y);
  };
  // The texture coordinates must be worked out before position is overwritten, because u and v
  // measure against the uncut rectangle.
  uv = {{u(cut.min.x), v(cut.max.y)}, {u(cut.max.x), v(cut.min.y)}};
  position = cut;
  return true;
}

/// The point where a ray from the centre at `angle` leaves the rectangle.
glm::vec2 EdgePoint(const Rect& area, float angle) {
  glm::vec2 half = area.size() * 0.5f;
  glm::vec2 direction{std::cos(angle), std::sin(angle)};
  // A ray nearly parallel to a pair of sides never reaches them, so its distance is set huge and
  // the other axis wins. For a 100 by 50 area at angle 0, tx is 50 and the point is the middle of
  // the right side.
  float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
  float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
  return area.centre() + direction * std::min(tx, ty);
}

Rect FitAspect(const Rect& area, glm::vec2 picture) {
  if (picture.x <= 0 || picture.y <= 0 || area.Empty()) return area;
  // The smaller ratio makes the whole picture fit: a 64 by 64 picture in a 200 by 100 area scales
  // by 1.5625 to 100 by 100, centred.
  float scale = std::min(area.width() / picture.x, area.height() / picture.y);
  glm::vec2 size = picture * scale;
  glm::vec2 min = area.centre() - size * 0.5f;
  return {min, min + size};
}

}  // namespace

Rect DrawContext::ToTarget(const Rect& rect) const {
  if (world) return rect;
  // Rounding the corners, rather than a corner and a size, puts an edge shared by two rectangles
  // on the same pixel, with no gap or overlap. Single points are left unrounded.
  return {glm::round(canvas.ToScreen(rect.min)), glm::round(canvas.ToScreen(rect.max))};
}

glm::vec2 DrawContext::ToTarget(glm::vec2 point) const {
  return world ? point : canvas.ToScreen(point);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Hit(glm::vec2 point) const {
  const RectTransform* rect = rectTransform();
  if (!rect || !rect->rect().Contains(point)) return false;
  return !hitFilter || hitFilter(point);
}

void Graphic::SetLookSource(Selectable* source) { look_source_ = source; }

Look Graphic::CurrentLook() const {
  // When the control is gone or disabled, the graphic falls back to a white tint and an empty
  // state.
  if (Selectable* source = look_source_.Get(); source && source->enabled())
    return source->CurrentLook();
  return {};
}

glm::u8vec4 Graphic::FinalColour(const DrawContext& context, const Colour& tint) const {
  Colour final = colour * tint;
  // The fade of the groups above scales alpha only, since colours use straight alpha.
  final.a *= context.alpha;
  return final.Bytes();
}

void UiImage::SetFillAmount(float amount) { fill_amount = std::clamp(amount, 0.0f, 1.0f); }

const Sprite* UiImage::CurrentSprite() const {
  const Theme* theme = Theme::Current();
  if (sprite.empty() || !theme) return nullptr;
  return theme->FindSprite(sprite, CurrentLook().state);
}

void UiImage::Draw(DrawContext& context) {
  const RectTransform* transform = rectTransform();
  if (!transform) return;
  Look look = CurrentLook();
  glm::u8vec4 bytes = FinalColour(context, look.tint);
  if (bytes.a == 0) return;
  const Sprite* picture = CurrentSprite();
  Rect area = transform->rect();
  // The fit comes before the fill, so a partial fill is measured along the fitted picture and not
  // the whole widget.
  if (preserve_aspect && picture) area = FitAspect(area, picture->size);
  // The field is public and can be set without SetFillAmount, so it is clamped again here.
  float amount = std::clamp(fill_amount, 0.0f, 1.0f);
  if (fill != Fill::None && amount <= 0) return;
  // A full radial fill takes the ordinary path below, which also lets a sliced picture keep its
  // corners.
  if (fill == Fill::Radial && amount < 1) {
    DrawRadial(context, area, picture, bytes);
    return;
  }
  // The fill limits what is kept of the area. At 200 wide and an amount of 0.25, origin 0 keeps
  // the left 50 units and origin 1 the right 50.
  Rect keep = area;
  if (fill == Fill::Horizontal) {
    float width = area.width() * amount;
    if (fill_origin == 1)
      keep.min.x = area.max.x - width;
    else
      keep.max.x = area.min.x + width;
  } else if (fill == Fill::Vertical) {
    float height = area.height() * amount;
    if (fill_origin == 1)
      keep.min.y = area.max.y - height;
    else
      keep.max.y = area.min.y + height;
  }
  if (picture && picture->Sliced()) {
    DrawSliced(context, area, *picture, bytes, keep);
    return;
  }
  Rect position = area;
  Rect uv = picture ? picture->uv : Rect{{0, 0}, {1, 1}};
  if (!ClipQuad(position, uv, keep)) return;
  context.list.AddQuad(context.ToTarget(position), uv, picture ? picture->texture : kSolidTexture,
                       bytes);
}

void UiImage::DrawSliced(DrawContext& context, const Rect& area, const Sprite& picture,
                         glm::u8vec4 colour, const Rect& keep) {
  // Corners keep their size; when the rectangle is smaller than two corners, they shrink alike.
  glm::vec4 insets = picture.insets;
  // Insets are left, top, right and bottom in x, y, z and w. Two corners of 20 in a width of 30
  // give a factor of 0.75, so each becomes 15; the smaller factor of the two axes is used for
  // both, to keep the corners in shape.
  float fit_x = insets.x + insets.z > area.width() ? area.width() / (insets.x + insets.z) : 1.0f;
  float fit_y = insets.y + insets.w > area.height() ? area.height() / (insets.y + insets.w) : 1.0f;
  float fit = std::min(fit_x, fit_y);
  insets *= fit;
  const std::array<float, 4> xs = {area.min.x, area.min.x + insets.x, area.max.x - insets.z,
                                   area.max.x};
  const std::array<float, 4> ys = {area.min.y, area.min.y + insets.w, area.max.y - insets.y,
                                   area.max.y};
  const Rect& uv = picture.uv;
  glm::vec2 span = uv.size();
  glm::vec2 size = glm::max(picture.size, glm::vec2(1e-3f));
  // The texture cuts use the unscaled insets, so a shrunken corner still shows its whole picture.
  // The floor on size prevents a division by zero.
  const std::array<float, 4> us = {uv.min.x, uv.min.x + picture.insets.x / size.x * span.x,
                                   uv.max.x - picture.insets.z / size.x * span.x, uv.max.x};
  // Row 0 is the bottom of the rectangle, which is the bottom (largest v) of the picture.
  const std::array<float, 4> vs = {uv.max.y, uv.max.y - picture.insets.w / size.y * span.y,
                                   uv.min.y + picture.insets.y / size.y * span.y, uv.min.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Rect position{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      if (position.Empty()) continue;
      Rect part{{us[column], vs[row + 1]}, {us[column + 1], vs[row]}};
      // Each of the nine parts is cut on its own, so a partial fill slides over the finished shape
      // without moving its borders.
      if (!ClipQuad(position, part, keep)) continue;
      context.list.AddQuad(context.ToTarget(position), part, picture.texture, colour);
    }
  }
}

void UiImage::DrawRadial(DrawContext& context, const Rect& area, const Sprite* picture,
                         glm::u8vec4 colour) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Origins 0, 1, 2 and 3 start at 90, 0, -90 and -180 degrees: top, right, bottom and left. A
  // clockwise sweep is negative, so a quarter fill is -90 degrees.
  const float start = kPi / 2 - static_cast<float>(fill_origin % 4) * (kPi / 2);
  const float sweep = (clockwise ? -2.0f : 2.0f) * kPi * std::clamp(fill_amount, 0.0f, 1.0f);
  // Break the sweep at the rectangle's corners, so that each triangle's outer edge lies on one
  // side of the rectangle.
  glm::vec2 half = area.size() * 0.5f;
  std::vector<float> angles{0.0f};
  const std::array<float, 4> corners = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                        std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  // Corner angles from atan2 cover one turn, while the sweep can run past either end of it, so
  // each corner is also tried one turn earlier and later. On a square, a clockwise quarter from
  // the top meets the corner at -45 degrees, giving angles 0, -45 and -90 and two triangles.
  for (int turn = -1; turn <= 1; ++turn) {
    for (float corner : corners) {
      float relative = corner + static_cast<float>(turn) * 2 * kPi - start;
      if (sweep < 0 ? (relative < 0 && relative > sweep) : (relative > 0 && relative < sweep))
        angles.push_back(relative);
    }
  }
  angles.push_back(sweep);
  // Sorting along the direction of the sweep makes each neighbouring pair of angles one slice of
  // the fan.
  std::sort(angles.begin(), angles.end(),
            [&](float a, float b) { return sweep < 0 ? a > b : a < b; });

  Rect uv = picture ? picture->uv : Rect{{0, 0}, {1, 1}};
  TextureId texture = picture ? picture->texture : kSolidTexture;
  auto vertex = [&](glm::vec2 at) {
    // The fraction across the area picks the texture coordinate, so the picture stays in place
    // while the fill turns.
    glm::vec2 t = (at - area.min) / glm::max(area.size(), glm::vec2(1e-6f));
    UiVertex out;
    out.position = context.ToTarget(at);
    out.uv = {std::lerp(uv.min.x, uv.max.x, t.x), std::lerp(uv.max.y, uv.min.y, t.y)};
    out.colour = colour;
    return out;
  };
  UiVertex centre = vertex(area.centre());
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    // A corner that falls on an end of the sweep would add a slice with no width.
    if (std::abs(angles[i + 1] - angles[i]) < 1e-6f) continue;
    context.list.AddTriangle(centre, vertex(EdgePoint(area, start + angles[i])),
                             vertex(EdgePoint(area, start + angles[i + 1])), texture);
  }
}

void HoleMask::OnCreate() {
  // The hole is worked out again at each test, so a target that moves, or a change to padding or
  // block_outside, takes effect without setting the filter again.
  hitFilter = [this](glm::vec2 point) {
    auto hole = Hole();
    if (hole && hole->Contains(point)) return false;
    return block_outside;
  };
}

void HoleMask::SetTarget(RectTransform* target) { target_ = target; }

void HoleMask::ClearHole() { target_.Reset(); }

std::optional<Rect> HoleMask::Hole() const {
  const RectTransform* target = target_.Get();
  // An inactive target counts as no hole, so the dim then covers the whole area.
  if (!target || !target->object().activeInHierarchy()) return std::nullopt;
  const Canvas* theirs = target->canvas();
  const RectTransform* own = rectTransform();
  const Canvas* ours = own ? own->canvas() : nullptr;
  if (!theirs || !ours) return std::nullopt;
  // The target may sit on another canvas: meet on the screen.
  Rect on_screen = theirs->ToScreen(target->rect());
  // If their scale is 2 and ours is 1, a target 100 units wide covers 200 pixels and 200 of our
  // units. Padding is added after the conversion, so 8 on each side makes 216 in our units
  // whatever the other canvas's scale.
  Rect hole{ours->ToCanvas(on_screen.min), ours->ToCanvas(on_screen.max)};
  return hole.Inset(-padding, -padding, -padding, -padding);
}

bool HoleMask::Hit(glm::vec2 point) const {
  const RectTransform* rect = rectTransform();
  if (!rect || !rect->rect().Contains(point)) return false;
  return hitFilter ? hitFilter(point) : true;
}

void HoleMask::Draw(DrawContext& context) {
  const RectTransform* transform = rectTransform();
  if (!transform) return;
  glm::u8vec4 bytes = FinalColour(context, Colour::White());
  Rect area = transform->rect();
  auto hole = Hole();
  const Rect whole{{0, 0}, {1, 1}};
  if (!hole) {
    context.list.AddQuad(context.ToTarget(area), whole, kSolidTexture, bytes);
    return;
  }
  Rect cut = hole->Intersect(area);
  // Four bands around the hole: below, above, left and right of it.
  const std::array<Rect, 4> bands = {
      Rect{area.min, {area.max.x, cut.min.y}},
      Rect{{area.min.x, cut.max.y}, area.max},
      Rect{{area.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
      Rect{{cut.max.x, cut.min.y}, {area.max.x, cut.max.y}},
  };
  // The bands below and above take the full width, and the side bands only the height of the hole.
  // They don't overlap, so a translucent dim is equally dark throughout. A hole that touches an
  // edge of the area leaves an empty band there, which is skipped.
  for (const Rect& band : bands) {
    if (!band.Empty()) context.list.AddQuad(context.ToTarget(band), whole, kSolidTexture, bytes);
  }
}

}  // namespace Engine
