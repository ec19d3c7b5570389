#pragma once

namespace Engine {
struct Material;
}

namespace Vessaro {

/// How a lit surface is drawn: solid, with holes, fading as a whole, or see-through glass.
enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

/// Switches lit materials between the blend modes; the placement ghost fades buildings with it.
class MaterialTool {
 public:
  /// A material that exists and is lit: only those take the blend modes.
  static bool IsStandard(const Engine::Material* material);
  static bool HasColor(const Engine::Material* material);
  /// Sets the blending, depth writing and cut-out of a lit material; changes nothing otherwise.
  static void ChangeRenderMode(Engine::Material* standardShaderMaterial, BlendMode blendMode);
};

}  // namespace Vessaro
