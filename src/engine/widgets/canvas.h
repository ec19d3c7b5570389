#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/registered.h"
#include "engine/widgets/geometry.h"

namespace Engine {

template <typename T>
class Schema;

/// The root of a tree of widgets. A screen canvas covers the screen and scales with it from a
/// reference resolution; canvases are drawn by sort order, then in creation order. A world-space
/// canvas stands in the scene at its object's transform (bars and names over heads).
class Canvas : public Component, public Registered<Canvas> {
 public:
  enum class Space { Screen, World };
  enum class ScaleMode {
    /// The whole reference area stays on screen; the longer side gains room.
    Expand,
    /// Follows the screen's width (0), height (1), or a blend (`match`).
    MatchWidthOrHeight,
    /// One canvas unit is one screen pixel.
    ConstantPixels,
  };

  Space space = Space::Screen;
  ScaleMode scale_mode = ScaleMode::Expand;
  glm::vec2 reference_resolution{1280, 720};
  float match = 0.5f;
  int sort_order = 0;
  /// World canvases: world units per canvas unit, pixels per canvas unit for their text, and
  /// whether they turn to face the camera.
  float world_scale = 0.01f;
  float world_pixel_density = 2.0f;
  bool face_camera = false;

  static void Describe(Schema<Canvas>& schema);

  /// Screen pixels (or, for a world canvas, text pixels) per canvas unit.
  float scale() const { return scale_; }
  /// The canvas's own rectangle, centred on the origin.
  Rect CanvasRect() const { return {-size_ * 0.5f, size_ * 0.5f}; }
  glm::vec2 screenSize() const { return screen_; }
  /// Follows the screen; a world canvas takes its size from its own rectangle.
  void SetScreenSize(glm::vec2 pixels);
  unsigned stamp() const { return stamp_; }

  glm::vec2 ToScreen(glm::vec2 canvas_point) const {
    return canvas_point * scale_ + screen_ * 0.5f;
  }
  glm::vec2 ToCanvas(glm::vec2 screen_point) const {
    return (screen_point - screen_ * 0.5f) / scale_;
  }
  Rect ToScreen(const Rect& rect) const { return {ToScreen(rect.min), ToScreen(rect.max)}; }

 private:
  glm::vec2 screen_{1280, 720};
  glm::vec2 size_{1280, 720};
  float scale_ = 1;
  unsigned stamp_ = 1;
};

/// Fades a subtree and decides whether it takes the pointer: `interactable` off greys out the
/// controls below, `blocks_raycasts` off lets the pointer through to what lies beneath. A faded
/// group still takes clicks.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
  /// Stops the groups above from reaching this subtree.
  bool ignore_parent_groups = false;

  static void Describe(Schema<CanvasGroup>& schema);

  /// False when some active group from the object up is not interactable.
  static bool InteractableAt(const SceneObject& object);
};

}  // namespace Engine
