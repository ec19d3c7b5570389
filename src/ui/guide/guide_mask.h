#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/widgets/graphic.h"

namespace Engine {
template <typename T>
class Schema;
}

namespace Vessaro {

/// Shape of the guide's hole.
enum class GuideType { Rect = 0, Circle = 1 };
/// Whether the hole jumps or slides to its next place.
enum class TranslateType { Direct = 0, Slow = 1 };

/// A look of the guide's mask: the dim colour and the shape of the hole it leaves, with the
/// parameters that place the hole: "_Center" (x, y in the canvas's units), "_Slider" (circle
/// radius), "_SliderX" and "_SliderY" (half width and half height of a rectangle). Like any
/// definition it is shared: whoever writes a parameter changes it for every mask using it.
class GuideMaterial : public Engine::Asset {
 public:
  GuideType shape = GuideType::Rect;
  /// Red, green, blue and alpha of the dim, each 0 to 1.
  glm::vec4 colour{0, 0, 0, 0.7f};

  static void Describe(Engine::Schema<GuideMaterial>& schema);

  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

 private:
  std::unordered_map<std::string, glm::vec4> parameters_;
};

/// The darkened screen of the guide, drawn through its material: everything but the hole.
class GuideMask : public Engine::Graphic {
 public:
  GuideMaterial* material = nullptr;

  static void Describe(Engine::Schema<GuideMask>& schema);

  void Draw(Engine::DrawContext& context) override;

 private:
  void DrawRectHole(Engine::DrawContext& context, const Engine::Rect& area, glm::vec2 centre,
                    glm::vec2 half, glm::u8vec4 colour);
  void DrawCircleHole(Engine::DrawContext& context, const Engine::Rect& area, glm::vec2 centre,
                      float radius, glm::u8vec4 colour);
};

}  // namespace Vessaro
