#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/call_list.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer.h"

namespace Engine {

template <typename T>
class Schema;
class RectTransform;
class ToggleGroup;

/// An object by a path from another: child names joined by "/", ".." for a parent; "" is the
/// object itself.
SceneObject* FindRelative(SceneObject& from, std::string_view path);

/// The base of every control: it can be turned off (`interactable`), follows the pointer over
/// and on it, and shows that on its graphic by tint or by the theme picture of its state.
/// Its own flag, its component's enabled flag, its object's activity and the canvas groups above
/// all have to allow it before it reacts.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };
  enum class Transition { Tint, Pictures, None };

  bool interactable = true;
  Transition transition = Transition::Tint;
  Colour normal_colour = Colour::White();
  Colour hover_colour{0.96f, 0.96f, 0.96f, 1};
  Colour pressed_colour{0.78f, 0.78f, 0.78f, 1};
  Colour disabled_colour{0.78f, 0.78f, 0.78f, 0.5f};
  /// The graphic that shows the state, by path below this object; "" for the object's own.
  std::string target;

  static void Describe(Schema<Selectable>& schema);

  bool IsInteractable() const;
  State state() const;
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  virtual Look CurrentLook() const;
  Graphic* targetGraphic() const { return target_graphic_.Get(); }

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  static std::string_view StateName(State state);
  /// Finds the target graphic again (the path may be set after the control was made).
  void BindTarget();

 private:
  Handle<Graphic> target_graphic_;
  bool hovered_ = false;
  bool pressed_ = false;
};

/// A push button: a click, or a right click, while it is interactable. A click raises onClick
/// for code and then runs the calls content bound to it.
class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  Event<> onRightClick;
  CallList on_click;

  static void Describe(Schema<Button>& schema);

  /// Presses the button from code, as a click would when it is interactable.
  void Press();
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void Clicked();
};

/// An on/off switch (a check box, or a tab with others in a group). Its checkmark is shown while
/// it is on; its picture state is "on" or "off".
class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// A child shown while on, by path below; empty for none.
  std::string checkmark;
  /// The object holding the group, by path (".." for the parent); empty for none.
  std::string group;
  Event<bool> onValueChanged;

  static void Describe(Schema<Toggle>& schema);

  bool isOn() const { return on_; }
  void SetIsOn(bool on);
  /// Sets the state without raising onValueChanged, here or in the toggles the group turns off.
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* toggleGroup() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  Look CurrentLook() const override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  /// Joins the group named by `group` once it can be found.
  ToggleGroup* JoinedGroup();
  void Set(bool on, bool notify);
  void ShowCheckmark();

  bool on_ = false;
  Handle<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on, and with `allow_switch_off` off, exactly one.
class ToggleGroup : public Component {
 public:
  bool allow_switch_off = false;

  static void Describe(Schema<ToggleGroup>& schema);

  Toggle* ActiveToggle() const;
  bool AnyOn() const { return ActiveToggle() != nullptr; }
  void SetAllOff();
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Join(Toggle* toggle);
  void Leave(Toggle* toggle);
  /// Turns the others off, raising their events unless the change is silent.
  void TurnedOn(Toggle* toggle, bool notify);

  std::vector<Handle<Toggle>> toggles_;
};

/// A value between two bounds, set by pressing or dragging along the slider. Its fill and handle
/// children follow the value.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  Direction direction = Direction::LeftToRight;
  /// Children by path below: the fill stretched to the value, the handle placed at it.
  std::string fill = "Fill";
  std::string handle = "Handle";
  Event<float> onValueChanged;

  static void Describe(Schema<Slider>& schema);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override {}

 protected:
  void OnFirstFrame() override;

 private:
  void Set(float value, bool notify);
  void FollowPointer(const PointerEvent& event);
  void PlaceParts();

  float value_ = 0;
};

}  // namespace Engine
