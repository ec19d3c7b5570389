#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Engine {

template <typename T>
class Schema;
class SceneObject;

enum class PointerButton { Left, Right };

/// What a pointer event knows: the button, where the pointer is (screen pixels, origin
/// bottom-left, y up), how far it moved this frame, where it went down, and what was pressed or
/// is being dragged.
struct PointerEvent {
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0};
  glm::vec2 delta{0};
  glm::vec2 press_position{0};
  /// 2 for the second click of a double click.
  int click_count = 1;
  /// The object that took the press, and for a drop the object being dragged.
  SceneObject* pressed = nullptr;
  SceneObject* dragged = nullptr;
};

// A component takes a kind of pointer event by deriving from its handler. An event goes to the
// first object, from the one hit up through its ancestors, with an enabled handler for it.
class PointerEnterHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler {
 public:
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};
class PointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};
/// Goes to the pressed object when the button is released, wherever the pointer is then.
class PointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};
/// Released over the pressed object without a drag; the right button makes a right click.
class PointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};
/// Held still for the long-press time; no click follows.
class LongPressHandler {
 public:
  virtual void OnLongPress(const PointerEvent& event) = 0;
  virtual bool TakesLongPress() const { return true; }
};
/// A second click on the same object within the double-click time (after its click).
class DoubleClickHandler {
 public:
  virtual void OnDoubleClick(const PointerEvent& event) = 0;
};
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
  virtual bool TakesDrag() const { return true; }
};
/// Something dragged was released over this object.
class DropHandler {
 public:
  virtual void OnDrop(const PointerEvent& event) = 0;
};
class ScrollHandler {
 public:
  /// `delta` is the wheel's movement; positive y scrolls up.
  virtual void OnScroll(const PointerEvent& event, glm::vec2 delta) = 0;
};

/// Raises an event for every kind of pointer event on its object, for panels that listen rather
/// than derive (slots that are dragged and dropped, lines that open on a long press).
class PointerEvents : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public LongPressHandler,
                      public DoubleClickHandler,
                      public DragHandler,
                      public DropHandler {
 public:
  /// Take drags; off, a drag goes on up to an ancestor (a scroll view).
  bool draggable = false;

  Event<const PointerEvent&> onEnter, onExit, onDown, onUp, onClick, onRightClick, onLongPress,
      onDoubleClick, onBeginDrag, onDrag, onEndDrag, onDrop;

  static void Describe(Schema<PointerEvents>& schema);

  void OnPointerEnter(const PointerEvent& event) override { onEnter.Raise(event); }
  void OnPointerExit(const PointerEvent& event) override { onExit.Raise(event); }
  void OnPointerDown(const PointerEvent& event) override { onDown.Raise(event); }
  void OnPointerUp(const PointerEvent& event) override { onUp.Raise(event); }
  void OnPointerClick(const PointerEvent& event) override {
    (event.button == PointerButton::Right ? onRightClick : onClick).Raise(event);
  }
  void OnLongPress(const PointerEvent& event) override { onLongPress.Raise(event); }
  bool TakesLongPress() const override { return !onLongPress.Empty(); }
  bool TakesDrag() const override { return draggable; }
  void OnDoubleClick(const PointerEvent& event) override { onDoubleClick.Raise(event); }
  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Raise(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag.Raise(event); }
  void OnDrop(const PointerEvent& event) override { onDrop.Raise(event); }
};

}  // namespace Engine
