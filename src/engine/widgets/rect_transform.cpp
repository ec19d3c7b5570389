/*
 * Works out a rectangle on demand from its parent's. Setters just mark it dirty; a read climbs to
 * the root, and each level is placed again only if it is dirty or what it last saw above has
 * changed. A stamp rises only when the resulting rectangle differs, so an unchanged level stops
 * the work from spreading.
 */
#include "engine/widgets/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"

namespace Engine {

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchor_min_ && max == anchor_max_) return;
  anchor_min_ = min;
  anchor_max_ = max;
  dirty_ = true;
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  dirty_ = true;
}

void RectTransform::SetPosition(glm::vec2 position) {
  if (position == position_) return;
  position_ = position;
  dirty_ = true;
}

void RectTransform::SetSize(glm::vec2 size) {
  if (size == size_) return;
  size_ = size;
  dirty_ = true;
}

// The size is negative because it is added to the full span: margins of 10 left and 30 right give
// a width of -40 and, about the centred pivot, a shift of -10.
void RectTransform::Stretch(glm::vec4 margins) {
  SetAnchors({0, 0}, {1, 1});
  SetPivot({0.5f, 0.5f});
  SetSize({-margins.x - margins.z, -margins.y - margins.w});
  SetPosition({(margins.x - margins.z) * 0.5f, (margins.w - margins.y) * 0.5f});
}

const RectTransform* RectTransform::ParentRect() const {
  const SceneObject* parent = object().parent();
  // Looked up again while the parent has no live rectangle, so that one added later is found.
  if (parent != parent_object_ || (parent && !parent_rect_)) {
    parent_object_ = parent;
    parent_rect_ = parent ? parent->GetComponent<RectTransform>() : nullptr;
  }
  return parent_rect_.Get();
}

Rect RectTransform::Place(const Rect& parent) const {
  glm::vec2 low = parent.min + anchor_min_ * parent.size();
  glm::vec2 high = parent.min + anchor_max_ * parent.size();
  glm::vec2 size = high - low + size_;
  // The pivot is used twice: on the anchors' span for the reference point, then on the final size
  // to find the corner.
  glm::vec2 reference = low + pivot_ * (high - low);
  glm::vec2 min = reference + position_ - pivot_ * size;
  return {min, min + size};
}

void RectTransform::Refresh() const {
  Rect placed;
  if (const RectTransform* parent = ParentRect()) {
    parent->Refresh();
    if (!dirty_ && seen_parent_ == parent && seen_stamp_ == parent->stamp_) return;
    seen_parent_ = parent;
    seen_stamp_ = parent->stamp_;
    placed = Place(parent->rect_);
  } else {
    // A root: a screen canvas covers the screen; anything else is placed about the origin.
    const Canvas* own = object().GetComponent<Canvas>();
    unsigned canvas_stamp = own ? own->stamp() : 0;
    if (!dirty_ && seen_parent_ == own && seen_stamp_ == canvas_stamp) return;
    seen_parent_ = own;
    seen_stamp_ = canvas_stamp;
    placed = own && own->space == Canvas::Space::Screen ? own->CanvasRect() : Place(Rect{});
  }
  dirty_ = false;
  // The first placement counts even if it equals the default rectangle, so a stamp of 0 means not
  // placed yet.
  if (placed != rect_ || stamp_ == 0) {
    rect_ = placed;
    ++stamp_;
  }
}

const Rect& RectTransform::rect() const {
  Refresh();
  return rect_;
}

unsigned RectTransform::stamp() const {
  Refresh();
  return stamp_;
}

Canvas* RectTransform::canvas() const {
  for (const SceneObject* at = &object(); at; at = at->parent()) {
    if (Canvas* found = at->GetComponent<Canvas>()) return found;
  }
  return nullptr;
}

}  // namespace Engine
