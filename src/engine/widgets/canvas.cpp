#include "engine/widgets/canvas.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {

void Canvas::SetScreenSize(glm::vec2 pixels) {
  glm::vec2 size = size_;
  float scale = 0;
  if (space == Space::World) {
    RectTransform* own = GetComponent<RectTransform>();
    size = own ? own->size() : reference_resolution;
    scale = world_pixel_density;
  } else {
    pixels = glm::max(pixels, glm::vec2(1));
    glm::vec2 reference = glm::max(reference_resolution, glm::vec2(1));
    glm::vec2 ratio = pixels / reference;
    switch (scale_mode) {
      case ScaleMode::Expand: scale = std::min(ratio.x, ratio.y); break;
      case ScaleMode::MatchWidthOrHeight: {
        // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
        float blend =
            std::lerp(std::log2(ratio.x), std::log2(ratio.y), std::clamp(match, 0.0f, 1.0f));
        scale = std::exp2(blend);
        break;
      }
      case ScaleMode::ConstantPixels: scale = 1; break;
      default: scale = scale_; break;  // a mode the content numbers wrongly keeps the scale it had
    }
    size = pixels / scale;
  }
  if (size == size_ && scale == scale_ && pixels == screen_) return;
  size_ = size;
  scale_ = scale;
  screen_ = pixels;
  ++stamp_;
}

namespace {

/// Calls `visit` with each enabled group from the object up, until it returns false or a group
/// ignores those above it.
template <typename Visit>
void VisitGroups(const SceneObject& object, Visit visit) {
  for (const SceneObject* at = &object; at; at = at->parent()) {
    for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(at->ComponentAt(i));
      if (!group || !group->enabled()) continue;
      if (!visit(*group) || group->ignore_parent_groups) return;
    }
  }
}

}  // namespace

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool interactable = true;
  VisitGroups(object, [&](const CanvasGroup& group) {
    interactable = group.interactable;
    return interactable;
  });
  return interactable;
}

}  // namespace Engine
