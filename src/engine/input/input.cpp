/*
 * Turns a stream of platform events into the state that the game reads during one frame. Held
 * keys, buttons and live touches carry over between frames, while presses, releases, movement and
 * committed text are cleared at the start of each. Mouse and fingers feed one another: a finger
 * can press the left button and move the pointer, and on a touch device the left button goes
 * through the finger path. Losing focus runs the ordinary release paths, so the game sees those
 * releases as usual.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsLive(const Touch& touch) {
  return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

}  // namespace

Input::Input(DeviceKind device, glm::ivec2 screen_size)
    : device_(device), screen_size_(screen_size) {}

// A key value beyond the bitset reads as not pressed.
bool Input::Test(const std::bitset<kKeyCount>& bits, Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < bits.size() && bits[index];
}

void Input::BeginFrame() {
  keys_down_.reset();
  keys_up_.reset();
  keys_repeated_.reset();
  buttons_down_.reset();
  buttons_up_.reset();
  wheel_ = glm::vec2(0);
  motion_ = glm::vec2(0);
  text_.clear();

  // Lifted fingers stayed listed for the frame in which they ended; they go now, before the
  // survivors are marked stationary.
  std::erase_if(touches_, [](const Touch& touch) { return !IsLive(touch); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = glm::vec2(0);
  }
  if (forget_pointer_) {
    pointer_.reset();
    forget_pointer_ = false;
  }
}

// The visitor needs an overload for every alternative of InputEvent, so a new event kind does not
// compile until it is handled here.
void Input::Push(const InputEvent& event) {
  struct Dispatch {
    Input& input;
    void operator()(const KeyEvent& e) { input.OnKey(e); }
    void operator()(const MouseButtonEvent& e) { input.OnMouseButton(e); }
    void operator()(const PointerMoveEvent& e) { input.OnPointerMove(e); }
    void operator()(const PointerLeaveEvent&) { input.OnPointerLeave(); }
    void operator()(const WheelEvent& e) { input.wheel_ += e.delta; }
    void operator()(const FingerEvent& e) { input.OnFinger(e); }
    void operator()(const TextEvent& e) { input.text_ += e.text; }
    void operator()(const CompositionEvent& e) { input.composition_ = e.composition; }
    void operator()(const FocusEvent& e) { input.OnFocus(e.focused); }
    void operator()(const ResizeEvent& e) { input.screen_size_ = e.size; }
  };
  std::visit(Dispatch{*this}, event);
}

bool Input::AnyKey() const { return keys_held_.any() || buttons_held_.any(); }
bool Input::AnyKeyDown() const { return keys_down_.any() || buttons_down_.any(); }

void Input::BeginTextEntry(const glm::vec4& caret) {
  text_entry_ = true;
  caret_ = caret;
}

void Input::EndTextEntry() {
  text_entry_ = false;
  composition_ = {};
}

void Input::OnKey(const KeyEvent& event) {
  const auto index = static_cast<std::size_t>(event.key);
  if (event.key == Key::None || index >= keys_held_.size()) return;
  if (event.down) {
    // Only a change from up to down counts as a press. A further down event for a held key marks a
    // repeat if flagged as one, and otherwise does nothing.
    if (!keys_held_[index]) {
      keys_held_[index] = true;
      keys_down_[index] = true;
    } else if (event.repeat) {
      keys_repeated_[index] = true;
    }
  } else if (keys_held_[index]) {
    // A release without a known press is ignored, so one that arrives after ReleaseEverything is
    // not reported twice.
    keys_held_[index] = false;
    keys_up_[index] = true;
  }
}

void Input::OnMouseButton(const MouseButtonEvent& event) {
  // The finger path sets the left button itself, and only if no other finger is playing it. Other
  // buttons on a touch device change state without moving the pointer.
  if (IsTouchDevice()) {
    if (event.button == MouseButton::Left) {
      if (event.down)
        FingerBegan(kMouseFingerId, event.position);
      else
        FingerEnded(kMouseFingerId, event.position, TouchPhase::Ended);
      return;
    }
  } else {
    pointer_ = event.position;
  }
  SetButton(event.button, event.down);
}

void Input::OnPointerMove(const PointerMoveEvent& event) {
  motion_ += event.motion;
  if (IsTouchDevice()) {
    // No hover on a touch screen: the mouse counts only while it plays a finger.
    FingerMoved(kMouseFingerId, event.position);
    return;
  }
  pointer_ = event.position;
}

void Input::OnPointerLeave() {
  // While a finger steers the pointer, the mouse leaving the window must not erase its position.
  if (IsTouchDevice() || pointer_finger_) return;
  pointer_.reset();
}

void Input::OnFinger(const FingerEvent& event) {
  switch (event.phase) {
    case TouchPhase::Began: FingerBegan(event.id, event.position); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: FingerMoved(event.id, event.position); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: FingerEnded(event.id, event.position, event.phase); break;
  }
}

void Input::OnFocus(bool focused) {
  focused_ = focused;
  // Keys and fingers lifted while another window has the focus never report their release.
  if (!focused) ReleaseEverything();
}

// Edges are recorded only on a change. A press and release in one frame leave both edge bits set
// and the held bit clear.
void Input::SetButton(MouseButton button, bool down) {
  const int index = Index(button);
  if (down && !buttons_held_[index]) {
    buttons_held_[index] = true;
    buttons_down_[index] = true;
  } else if (!down && buttons_held_[index]) {
    buttons_held_[index] = false;
    buttons_up_[index] = true;
  }
}

// Skips ended touches, so an id reused within the same frame starts a new entry. The result points
// into touches_ and is invalid once that vector grows.
Touch* Input::FindTouch(std::int64_t id) {
  auto found = std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& touch) { return touch.id == id && IsLive(touch); });
  return found == touches_.end() ? nullptr : &*found;
}

void Input::FingerBegan(std::int64_t id, glm::vec2 position) {
  // A second start for a finger already down is treated as movement, which keeps live ids unique.
  if (FindTouch(id)) {
    FingerMoved(id, position);
    return;
  }
  touches_.push_back(Touch{id, position, glm::vec2(0), TouchPhase::Began});
  // A new touch in the frame where the last finger lifted keeps the pointer known.
  forget_pointer_ = false;
  // A finger takes the pointer only when it lands while no other finger has it and the left button
  // is up. Fingers already down never inherit it later.
  if (!pointer_finger_ && !buttons_held_[Index(MouseButton::Left)]) {
    pointer_finger_ = id;
    pointer_ = position;
    SetButton(MouseButton::Left, true);
  }
}

void Input::FingerMoved(std::int64_t id, glm::vec2 position) {
  Touch* touch = FindTouch(id);
  if (!touch) return;
  // Adds up over the frame: moves from x = 10 to 12 and then to 15 give a delta of 5.
  touch->delta += position - touch->position;
  touch->position = position;
  // A finger that lands and moves in one frame still shows as Began, so its start is not missed.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  if (pointer_finger_ == id) pointer_ = position;
}

void Input::FingerEnded(std::int64_t id, glm::vec2 position, TouchPhase phase) {
  Touch* touch = FindTouch(id);
  if (!touch) return;
  touch->delta += position - touch->position;
  touch->position = position;
  touch->phase = phase;
  if (pointer_finger_ == id) {
    pointer_ = position;
    pointer_finger_.reset();
    SetButton(MouseButton::Left, false);
  }
  // The release must still be read where it happened, so the pointer stays for this frame.
  const bool none_left = std::none_of(touches_.begin(), touches_.end(), IsLive);
  if (IsTouchDevice() && none_left) forget_pointer_ = true;
}

void Input::ReleaseEverything() {
  // Going through OnKey records a release edge for each held key.
  for (std::size_t index = 0; index < keys_held_.size(); ++index) {
    if (keys_held_[index]) OnKey(KeyEvent{static_cast<Key>(index), false});
  }
  // FingerEnded changes entries but never removes them, so the loop's iterators stay valid.
  for (Touch& touch : touches_) {
    if (IsLive(touch)) FingerEnded(touch.id, touch.position, TouchPhase::Canceled);
  }
  // Releases buttons that no finger was playing; for those already up this does nothing.
  for (int index = 0; index < kMouseButtonCount; ++index)
    SetButton(static_cast<MouseButton>(index), false);
  composition_ = {};
}

}  // namespace Engine
