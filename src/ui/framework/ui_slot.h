#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/registered.h"
#include "engine/widgets/pointer.h"

namespace Engine {
template <typename T>
class Schema;
class RectTransform;
}  // namespace Engine

namespace Vessaro {

class UISlotPanel;

/// One cell of a panel that turns the pointer into clicks, right clicks, long and double
/// presses, hover and drag and drop. Clicks are decided when the button goes down.
class UISlot : public Engine::Component,
               public Engine::Registered<UISlot>,
               public Engine::PointerClickHandler,
               public Engine::PointerDownHandler,
               public Engine::PointerUpHandler,
               public Engine::PointerEnterHandler,
               public Engine::PointerExitHandler {
 public:
  /// Every live slot, in creation order.
  static inline Engine::Registry<UISlot>& slot_list = Engine::Registered<UISlot>::List();
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kDoublePressSeconds = 0.3f;
  static constexpr float kDropRange = 50;

  int index = -1;
  Engine::Event<UISlot*> onClick;
  Engine::Event<UISlot*> onClickRight;
  Engine::Event<UISlot*> onClickLong;
  Engine::Event<UISlot*> onClickDouble;
  Engine::Event<UISlot*> onMouseEnter;
  Engine::Event<UISlot*> onMouseExit;
  Engine::Event<UISlot*> onDragStart;
  Engine::Event<UISlot*> onDragEnd;
  Engine::Event<UISlot*, UISlot*> onDragTo;
  Engine::Handle<Engine::RectTransform> rect;
  Engine::Handle<UISlotPanel> parent;
  bool active = true;
  bool selected = false;
  bool key_hover = false;
  bool is_holding = false;
  bool can_drag = false;
  bool is_dragging = false;
  float holding_timer = 0;
  float double_timer = 0;

  static void Describe(Engine::Schema<UISlot>& schema);

  void Show();
  void Hide();
  void SelectSlot() { selected = true; }
  void UnselectSlot() { selected = false; }
  void SetSelected(bool sel) { selected = sel; }
  bool IsSelected() const { return selected; }
  bool IsDrag() const { return is_dragging; }
  Engine::RectTransform* GetRect() const;
  UISlotPanel* GetParent() const;
  bool IsVisible() const;

  /// The slot being dragged, if any.
  static UISlot* GetDrag();
  /// The active slot nearest to a canvas point, strictly inside the range; the first made wins
  /// a tie.
  static UISlot* GetNearestActive(glm::vec2 anchor_pos, float range);

  void OnPointerClick(const Engine::PointerEvent& event) override;
  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  void OnPointerEnter(const Engine::PointerEvent& event) override;
  void OnPointerExit(const Engine::PointerEvent& event) override;

  /// The press steps with a button number (0 left, 1 right, 2 middle) and the release with a
  /// canvas point, for input that does not come through the pointer events.
  void Press(int button);
  void Release(std::optional<glm::vec2> canvas_point);
  void Leave();

 protected:
  void OnCreate() override;
  void OnDestroy() override {}
  void OnFirstFrame() override {}
  void OnUpdate(float frame_time) override;

 private:
  /// Where the slot stands in its canvas's units.
  glm::vec2 CanvasPosition() const;
};

}  // namespace Vessaro
