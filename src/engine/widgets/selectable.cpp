/*
 * Turns pointer events and calls from code into the state of buttons, toggles and sliders, and
 * into the look their graphics show. The base keeps the hover and press flags and works out the
 * state from them on demand, while the derived controls check IsInteractable before they act on a
 * pointer. Parts such as graphics, checkmarks, groups and handles are named by path and found
 * through FindRelative. Setters change the value and the visible parts first and raise the event
 * last, and the variants without notify take the same route without the event.
 */
#include "engine/widgets/selectable.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace Engine {

SceneObject* FindRelative(SceneObject& from, std::string_view path) {
  SceneObject* at = &from;
  // Each pass takes one path part: "../Fill" goes to the parent, then to its child Fill. Empty
  // parts and "." stay in place, so "a//b" equals "a/b". A part that leads nowhere ends the walk
  // with null.
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (part == "..") {
      at = at->parent();
    } else if (!part.empty() && part != ".") {
      at = at->FindChild(part);
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at;
}

// ---------------------------------------------------------------------------------------------
// Selectable

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(object());
}

Selectable::State Selectable::state() const {
  // The order sets the priority: disabled hides a press, and a press hides hovering. The flags are
  // kept while the control is not interactable, so a pointer still resting on it shows as hover
  // once it reacts again.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Hover;
  return State::Normal;
}

std::string_view Selectable::StateName(State state) {
  switch (state) {
    case State::Normal: return "normal";
    case State::Hover: return "hover";
    case State::Pressed: return "pressed";
    case State::Disabled: return "disabled";
  }
  return "normal";
}

Look Selectable::CurrentLook() const {
  Look look;
  State now = state();
  if (transition == Transition::Tint) {
    switch (now) {
      case State::Normal: look.tint = normal_colour; break;
      case State::Hover: look.tint = hover_colour; break;
      case State::Pressed: look.tint = pressed_colour; break;
      case State::Disabled: look.tint = disabled_colour; break;
    }
  }
  if (transition == Transition::Pictures) look.state = StateName(now);
  return look;
}

void Selectable::OnEnable() { BindTarget(); }

void Selectable::OnFirstFrame() { BindTarget(); }

// Runs on enabling and again on the first frame, so a path set in between is picked up. The
// graphic is given this control as its look source, which ties its appearance to CurrentLook.
void Selectable::BindTarget() {
  SceneObject* holder = FindRelative(object(), target);
  Graphic* graphic = holder ? holder->GetComponent<Graphic>() : nullptr;
  target_graphic_ = graphic;
  if (graphic) graphic->SetLookSource(this);
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again does not start out hovered or pressed from before.
  hovered_ = false;
  pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEvent&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (event.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  if (event.button == PointerButton::Left) pressed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Button

void Button::Press() {
  if (IsInteractable()) Clicked();
}

void Button::Clicked() {
  // A listener of onClick may destroy this button; the handle then turns empty and on_click, a
  // member of the button, is not touched.
  Handle<Button> self(this);
  onClick.Raise();
  if (self && !on_click.empty()) on_click.Invoke(object());
}

void Button::OnPointerClick(const PointerEvent& event) {
  if (!IsInteractable()) return;
  if (event.button == PointerButton::Right) {
    // A right click raises only this event and does not run the calls in on_click.
    onRightClick.Raise();
  } else {
    Clicked();
  }
}

// ---------------------------------------------------------------------------------------------
// Toggle

void Toggle::OnFirstFrame() {
  Selectable::OnFirstFrame();
  JoinedGroup();
  ShowCheckmark();
}

ToggleGroup* Toggle::JoinedGroup() {
  // The lookup is repeated on later calls until a group is found, so a group that appears after
  // this toggle's first frame is joined at the next change of state.
  if (!group_ && !group.empty()) {
    SceneObject* holder = FindRelative(object(), group);
    if (auto* found = holder ? holder->GetComponent<ToggleGroup>() : nullptr) SetGroup(found);
  }
  return group_.Get();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* joined = group_.Get()) joined->Leave(this);
}

void Toggle::SetGroup(ToggleGroup* next) {
  if (ToggleGroup* joined = group_.Get()) joined->Leave(this);
  group_ = next;
  if (next) {
    next->Join(this);
    // A toggle that joins while on wins: the one that was on in the group is turned off and raises
    // its event.
    if (on_) next->TurnedOn(this, true);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == on_) return;
  ToggleGroup* joined = JoinedGroup();
  // The last toggle on in a group that needs one stays on.
  if (!on && joined && !joined->allow_switch_off && joined->ActiveToggle() == this) return;
  on_ = on;
  // on_ is already set here, so listeners of the toggles being turned off see the new one on. With
  // A on and B clicked, A raises false before B raises true.
  if (on && joined) joined->TurnedOn(this, notify);
  ShowCheckmark();
  if (notify) onValueChanged.Raise(on_);
}

void Toggle::ShowCheckmark() {
  if (checkmark.empty()) return;
  if (SceneObject* mark = FindRelative(object(), checkmark)) mark->SetActive(on_);
}

Look Toggle::CurrentLook() const {
  Look look = Selectable::CurrentLook();
  // Pictures show on or off whatever the transition; a disabled toggle shows that first.
  bool disabled = state() == State::Disabled && transition == Transition::Pictures;
  // "on" replaces the hover and pressed names as well; "off" fills in only where the base look
  // carries no state name.
  if (!disabled && on_) look.state = "on";
  if (look.state.empty()) look.state = "off";
  return look;
}

void Toggle::OnPointerClick(const PointerEvent& event) {
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!on_);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->isOn()) return toggle.Get();
  }
  return nullptr;
}

void ToggleGroup::SetAllOff() {
  bool keep = allow_switch_off;
  // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle that is on.
  // The loop runs over a copy because listeners may join or leave the group meanwhile.
  allow_switch_off = true;
  for (const auto& toggle : std::vector(toggles_)) {
    if (toggle) toggle->SetIsOn(false);
  }
  allow_switch_off = keep;
}

void ToggleGroup::Join(Toggle* toggle) {
  for (const auto& joined : toggles_) {
    if (joined == toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Leave(Toggle* toggle) {
  // Handles whose toggle is gone are dropped in the same pass.
  std::erase_if(toggles_,
                [toggle](const Handle<Toggle>& joined) { return !joined || joined == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* on, bool notify) {
  // Walks a copy, as listeners may change the membership. on_ is written directly because Set
  // could refuse: a toggle earlier in the list is still the ActiveToggle at this point, and a
  // group without allow_switch_off would keep it on.
  for (const auto& toggle : std::vector(toggles_)) {
    if (toggle && toggle.Get() != on && toggle->isOn()) {
      toggle->on_ = false;
      toggle->ShowCheckmark();
      if (notify) toggle->onValueChanged.Raise(false);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Slider

void Slider::OnFirstFrame() {
  Selectable::OnFirstFrame();
  PlaceParts();
}

float Slider::normalizedValue() const {
  if (max_value == min_value) return 0;
  // Also works with the bounds swapped: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(std::lerp(min_value, max_value, std::clamp(normalized, 0.0f, 1.0f)));
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // std::clamp needs its lower bound first, and min_value may be the larger one.
  float low = std::min(min_value, max_value), high = std::max(min_value, max_value);
  value = std::clamp(value, low, high);
  // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  if (whole_numbers) value = std::nearbyint(value);
  if (value == value_) {
    // The parts are placed even for an unchanged value, since the bounds or the direction may have
    // changed; no event is raised.
    PlaceParts();
    return;
  }
  value_ = value;
  PlaceParts();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::PlaceParts() {
  float n = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (SceneObject* part = fill.empty() ? nullptr : FindRelative(object(), fill)) {
    if (auto* rect = part->GetComponent<RectTransform>()) {
      glm::vec2 low{0, 0}, high{1, 1};
      // The fill spans its anchors, and one edge moves with the value. At n = 0.25, LeftToRight
      // sets high.x to 0.25, while RightToLeft sets low.x to 0.75, so the fill grows from the
      // right.
      if (vertical)
        (reversed ? low.y : high.y) = reversed ? 1 - n : n;
      else
        (reversed ? low.x : high.x) = reversed ? 1 - n : n;
      rect->SetAnchors(low, high);
      // With stretched anchors a size of zero means exactly the area between them.
      rect->SetSize({0, 0});
      rect->SetPosition({0, 0});
    }
  }
  if (SceneObject* part = handle.empty() ? nullptr : FindRelative(object(), handle)) {
    if (auto* rect = part->GetComponent<RectTransform>()) {
      float at = reversed ? 1 - n : n;
      glm::vec2 anchor = vertical ? glm::vec2(0.5f, at) : glm::vec2(at, 0.5f);
      // Both anchors meet in one point, so the handle keeps its own size and only its place
      // changes.
      rect->SetAnchors(anchor, anchor);
      rect->SetPosition({0, 0});
    }
  }
}

void Slider::FollowPointer(const PointerEvent& event) {
  const RectTransform* rect = GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !canvas) return;
  glm::vec2 point = canvas->ToCanvas(event.position);
  const Rect& area = rect->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float span = vertical ? area.height() : area.width();
  if (span <= 0) return;
  // On an area from x = 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed. Beyond the
  // ends SetNormalizedValue clamps, so dragging too far stays at the bound.
  float n = vertical ? (point.y - area.min.y) / span : (point.x - area.min.x) / span;
  SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  // The base goes first, so listeners of the value change already see the slider as pressed.
  Selectable::OnPointerDown(event);
  if (event.button == PointerButton::Left && IsInteractable()) FollowPointer(event);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event);
}

}  // namespace Engine
