#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/widgets/geometry.h"

namespace Engine {

template <typename T>
class Schema;
class Canvas;

/// Places a widget inside its parent's rectangle: anchors (fractions of the parent), a pivot
/// (a fraction of itself), a position of the pivot from the anchors, and a size added to the
/// anchors' span. Rectangles are in canvas units, origin at the canvas's centre, y up. They are
/// worked out only when something changed: this rectangle, the parent's, or the screen.
class RectTransform : public Component {
 public:
  static void Describe(Schema<RectTransform>& schema);

  glm::vec2 anchorMin() const { return anchor_min_; }
  glm::vec2 anchorMax() const { return anchor_max_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 position() const { return position_; }
  glm::vec2 size() const { return size_; }
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetPosition(glm::vec2 position);
  void SetSize(glm::vec2 size);
  /// Stretches over the whole parent, less the given margins (left, top, right, bottom).
  void Stretch(glm::vec4 margins = glm::vec4(0));

  /// The rectangle in its canvas's units.
  const Rect& rect() const;
  /// The rectangle's size as laid out (the anchors' span plus `size`).
  glm::vec2 RectSize() const { return rect().size(); }
  /// Counts changes of the laid-out rectangle, so that text and layouts can tell it moved.
  unsigned stamp() const;
  void MarkDirty() { dirty_ = true; }

  /// The nearest canvas above, or null.
  Canvas* canvas() const;

 private:
  void Refresh() const;
  const RectTransform* ParentRect() const;
  Rect Place(const Rect& parent) const;

  glm::vec2 anchor_min_{0.5f};
  glm::vec2 anchor_max_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 position_{0.0f};
  glm::vec2 size_{100.0f, 100.0f};

  mutable Rect rect_;
  mutable unsigned stamp_ = 0;
  mutable unsigned seen_stamp_ = ~0u;
  mutable const void* seen_parent_ = nullptr;
  mutable bool dirty_ = true;
  mutable const SceneObject* parent_object_ = nullptr;
  mutable Handle<RectTransform> parent_rect_;
};

}  // namespace Engine
