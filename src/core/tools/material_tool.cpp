#include "core/tools/material_tool.h"

#include "engine/render/material.h"

namespace Vessaro {

bool MaterialTool::IsStandard(const Engine::Material* material) {
  // Unlit surfaces (flames, markers) keep their own look.
  return material && !material->unlit;
}

bool MaterialTool::HasColor(const Engine::Material* material) { return material != nullptr; }

void MaterialTool::ChangeRenderMode(Engine::Material* standardShaderMaterial, BlendMode blendMode) {
  if (!IsStandard(standardShaderMaterial)) return;
  Engine::Material& material = *standardShaderMaterial;
  switch (blendMode) {
    case BlendMode::Opaque:
      material.blend = Engine::BlendMode::Opaque;
      material.depth_write = true;
      break;
    case BlendMode::Cutout:
      material.blend = Engine::BlendMode::Cutout;
      material.depth_write = true;
      break;
    case BlendMode::Fade:
    case BlendMode::Transparent:
      // The renderer blends by the surface's alpha in both; neither writes depth, so what stands
      // behind shows through.
      material.blend = Engine::BlendMode::Transparent;
      material.depth_write = false;
      break;
  }
}

}  // namespace Vessaro
