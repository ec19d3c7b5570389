/*
 * Paints a dim colour over the mask's rectangle and leaves a rectangular or round hole in it. Draw
 * reads colour, shape, centre and size from the material at the time of the call, so the hole
 * moves when named parameters are written there, without a call to the mask. Both shapes first dim
 * the bands around a rectangle; the round one then fills the corners between the circle and its
 * enclosing square.
 */
#include "ui/guide/guide_mask.h"

#include <array>
#include <cmath>

#include "engine/content/schema.h"
#include "engine/widgets/rect_transform.h"

namespace Vessaro {
namespace {

/// Segments of the round hole; a multiple of 8 puts the corners of its square on segment ends.
constexpr int kCircleSegments = 64;
constexpr float kPi = 3.14159265358979f;

Engine::UiVertex Vertex(Engine::DrawContext& context, glm::vec2 at, glm::u8vec4 colour) {
  Engine::UiVertex vertex;
  vertex.position = context.ToTarget(at);
  vertex.colour = colour;
  return vertex;
}

/// The four bands of the area around a rectangle: below, above, left and right of it.
void DrawAround(Engine::DrawContext& context, const Engine::Rect& area, const Engine::Rect& hole,
                glm::u8vec4 colour) {
  const Engine::Rect whole{{0, 0}, {1, 1}};
  // Clipping to the area keeps the bands from running outside it or turning inside out. When
  // nothing of the hole is left, the whole area is dimmed with one quad.
  Engine::Rect cut = hole.Intersect(area);
  if (cut.Empty()) {
    context.list.AddQuad(context.ToTarget(area), whole, Engine::kSolidTexture, colour);
    return;
  }
  // The lower and upper bands take the full width and the side bands just the height of the hole,
  // so no two overlap; a translucent colour would look darker where they did. With an area of 0 to
  // 100 both ways and a hole from (40, 30) to (60, 50), the side bands cover x 0 to 40 and 60 to
  // 100, both for y 30 to 50.
  const std::array<Engine::Rect, 4> bands = {
      Engine::Rect{area.min, {area.max.x, cut.min.y}},
      Engine::Rect{{area.min.x, cut.max.y}, area.max},
      Engine::Rect{{area.min.x, cut.min.y}, {cut.min.x, cut.max.y}},
      Engine::Rect{{cut.max.x, cut.min.y}, {area.max.x, cut.max.y}},
  };
  for (const Engine::Rect& band : bands) {
    // A hole that touches an edge of the area leaves a band without extent there.
    if (!band.Empty())
      context.list.AddQuad(context.ToTarget(band), whole, Engine::kSolidTexture, colour);
  }
}

}  // namespace

void GuideMaterial::Describe(Engine::Schema<GuideMaterial>& schema) {
  schema.Field("shape", &GuideMaterial::shape).Field("colour", &GuideMaterial::colour);
}

void GuideMaterial::SetVector(std::string_view name, const glm::vec4& value) {
  parameters_[std::string(name)] = value;
}

glm::vec4 GuideMaterial::GetVector(std::string_view name) const {
  // A name that was not written reads as zero and is not added to the map, so an unset size gives
  // a hole of no extent.
  auto found = parameters_.find(std::string(name));
  return found == parameters_.end() ? glm::vec4(0) : found->second;
}

void GuideMaterial::SetFloat(std::string_view name, float value) {
  // Floats share the map with vectors and live in x; writing one resets y, z and w of that name to
  // zero.
  SetVector(name, glm::vec4(value, 0, 0, 0));
}

float GuideMaterial::GetFloat(std::string_view name) const { return GetVector(name).x; }

void GuideMask::Describe(Engine::Schema<GuideMask>& schema) {
  schema.Base<Engine::Graphic>().Field("material", &GuideMask::material);
}

void GuideMask::Draw(Engine::DrawContext& context) {
  const Engine::RectTransform* transform = rectTransform();
  if (!transform || !material) return;
  const glm::vec4& dim = material->colour;
  glm::u8vec4 colour = FinalColour(context, Engine::Colour{dim.r, dim.g, dim.b, dim.a});
  Engine::Rect area = transform->rect();
  // The centre is used as it stands beside the transform's rectangle, so both must be in the same
  // space.
  glm::vec2 centre = glm::vec2(material->GetVector("_Center"));
  if (material->shape == GuideType::Circle) {
    DrawCircleHole(context, area, centre, material->GetFloat("_Slider"), colour);
  } else {
    glm::vec2 half{material->GetFloat("_SliderX"), material->GetFloat("_SliderY")};
    DrawRectHole(context, area, centre, half, colour);
  }
}

void GuideMask::DrawRectHole(Engine::DrawContext& context, const Engine::Rect& area,
                             glm::vec2 centre, glm::vec2 half, glm::u8vec4 colour) {
  // A negative half size would swap the corners of the hole.
  half = glm::abs(half);
  DrawAround(context, area, {centre - half, centre + half}, colour);
}

void GuideMask::DrawCircleHole(Engine::DrawContext& context, const Engine::Rect& area,
                               glm::vec2 centre, float radius, glm::u8vec4 colour) {
  radius = std::abs(radius);
  const Engine::Rect square{centre - glm::vec2(radius), centre + glm::vec2(radius)};
  DrawAround(context, area, square, colour);
  // Between the circle and its square: each segment of the circle joined to the square's edge
  // along the same rays from the centre.
  auto on_square = [&](float angle) {
    // The larger component of a unit direction is at least about 0.707, so the division below
    // cannot meet zero. For radius 10, an angle of 45 degrees gives a reach of about 14.14 and so
    // the corner (10, 10); an angle of 0 gives 10, where circle and square touch.
    glm::vec2 direction{std::cos(angle), std::sin(angle)};
    float reach = radius / std::max(std::abs(direction.x), std::abs(direction.y));
    return centre + direction * reach;
  };
  // Segment 8 starts at 2 * pi * 8 / 64, exactly 45 degrees. If a corner fell inside a segment,
  // the straight outer edge would cut it off and leave a bright gap.
  for (int segment = 0; segment < kCircleSegments; ++segment) {
    float from = 2 * kPi * static_cast<float>(segment) / kCircleSegments;
    float to = 2 * kPi * static_cast<float>(segment + 1) / kCircleSegments;
    glm::vec2 inner_from = centre + radius * glm::vec2(std::cos(from), std::sin(from));
    glm::vec2 inner_to = centre + radius * glm::vec2(std::cos(to), std::sin(to));
    Engine::UiVertex a = Vertex(context, inner_from, colour);
    Engine::UiVertex b = Vertex(context, on_square(from), colour);
    Engine::UiVertex c = Vertex(context, on_square(to), colour);
    Engine::UiVertex d = Vertex(context, inner_to, colour);
    // The four-sided piece is split along the line from a to c, both triangles keeping the same
    // winding.
    context.list.AddTriangle(a, b, c, Engine::kSolidTexture);
    context.list.AddTriangle(a, c, d, Engine::kSolidTexture);
  }
}

}  // namespace Vessaro
