#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/widgets/pointer.h"

namespace Engine {

template <typename T>
class Schema;
class RectTransform;

/// A clipped window onto content larger than itself, moved by the wheel or by dragging. The
/// content is a child pinned at the window's top-left corner; its size (often kept by a layout
/// group that fits its children) sets how far it scrolls.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  /// The content, by path below this object.
  std::string content = "Content";
  bool horizontal = false;
  bool vertical = true;
  /// Canvas units per notch of the wheel.
  float wheel_step = 60;
  Event<glm::vec2> onValueChanged;

  static void Describe(Schema<ScrollView>& schema);

  RectTransform* contentRect() const;
  /// 0 to 1 on each axis: x from the left edge, y from the top (0 shows the top).
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  /// Moves the content by canvas units (positive y shows what lies further down).
  void ScrollBy(glm::vec2 delta);
  /// How far the content can move on each axis.
  glm::vec2 Range() const;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}
  void OnScroll(const PointerEvent& event, glm::vec2 delta) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float frame_time) override;

 private:
  void PinContent() const;
  void Follow(glm::vec2 screen_delta);
  void Clamp(bool notify);
};

}  // namespace Engine
